/*
 * Tests the selection on its own: days keep the order they were added in, next to a separately
 * sorted listing, the last selected day and optional colours.
 */
#include <gtest/gtest.h>

#include "state/selection.h"

namespace velkoro {
namespace {

DateKey D(int32_t serial) {
  return DateKey::FromSerialDay(serial);
}

TEST(Selection, ASortedListingLastsUntilTheNextChange) {
  Selection s;
  s.Add(D(30));
  s.Add(D(10), 255);
  s.Add(D(20));
  s.ListSorted("asc");
  // Sorting changes the listing alone; days() keeps the order of adding, and last() stays with 20,
  // the day added last.
  EXPECT_EQ(s.listing().Keys(), (std::vector<DateKey>{D(10), D(20), D(30)}));
  EXPECT_EQ(s.days().Keys(), (std::vector<DateKey>{D(30), D(10), D(20)}));
  EXPECT_EQ(s.last(), Variant::Date(20));
  s.Remove(D(20));
  EXPECT_EQ(s.listing().Keys(), (std::vector<DateKey>{D(30), D(10)}));
  EXPECT_EQ(s.last(), Variant::Date(10));
}

TEST(Selection, OwnColoursBelongToSelectedDaysOnly) {
  Selection s;
  s.Add(D(10), 255);
  s.SetOwnColor(D(11), 65280);  // not selected: nothing to colour
  EXPECT_EQ(s.OwnColor(D(11)), nullptr);
  ASSERT_NE(s.OwnColor(D(10)), nullptr);
  EXPECT_EQ(*s.OwnColor(D(10)), 255);
  // Removing the day drops its colour along with it.
  s.Remove(D(10));
  s.Add(D(10));
  EXPECT_EQ(s.OwnColor(D(10)), nullptr);  // a day selected again follows BColorOnDate
  s.Clear();
  EXPECT_TRUE(s.Empty());
  EXPECT_TRUE(s.last().IsNull());
}

}  // namespace
}  // namespace velkoro
