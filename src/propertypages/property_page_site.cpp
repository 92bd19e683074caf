/*
 * Looks up a selected control by index and refuses an index outside the selection.
 */
#include "propertypages/property_page_site.h"

#include "platform/errors.h"

namespace velkoro {

Velkoro& PropertyPageSite::Item(int index) const {
  if (index < 0 || index >= Count()) Raise(PlatformError::kSubscriptOutOfRange);
  return *selected_[static_cast<size_t>(index)];
}

}  // namespace velkoro
