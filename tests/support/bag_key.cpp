/*
 * Turns a property's public name into its stored key through the property table, and throws when
 * the table has no row for it.
 */
#include "support/bag_key.h"

#include <stdexcept>

#include "props/property_table.h"

namespace velkoro::test {

std::string BagKey(std::string_view property) {
  const PersistedProperty* row = FindPersistedProperty(property);
  if (row == nullptr) {
    throw std::invalid_argument("BagKey: '" + std::string(property) +
                                "' is not a persisted property's public name");
  }
  return std::string(row->bag_key);
}

}  // namespace velkoro::test
