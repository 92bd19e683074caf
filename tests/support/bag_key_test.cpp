/*
 * Checks BagKey against a few known rows, with keys that differ from the public name and one that
 * equals it, and then against names it must refuse.
 */
#include "support/bag_key.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velkoro::test {
namespace {

TEST(BagKey, IsTheTablesKeyOfAPublicNameAndRefusesOneThatIsNotPersisted) {
  EXPECT_EQ(BagKey("FColorSaturday"), "SatudayColor");
  EXPECT_EQ(BagKey("BColorControl"), "BackColor");
  EXPECT_EQ(BagKey("CalFont"), "Font");
  EXPECT_EQ(BagKey("UserDate"), "UserDate");
  // The first name is itself a stored key, which shows that the lookup does not accept keys.
  for (const char* name : {"SatudayColor", "CalError", ""}) {
    try {
      BagKey(name);
      ADD_FAILURE() << "a key for '" << name << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()),
                "BagKey: '" + std::string(name) + "' is not a persisted property's public name");
    }
  }
}

}  // namespace
}  // namespace velkoro::test
