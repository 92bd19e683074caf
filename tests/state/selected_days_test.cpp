#include <gtest/gtest.h>

#include "state/selection.h"

namespace velkoro {
namespace {

TEST(Selection, ASortedListingLastsUntilTheNextChange) {
  Selection s;
  s.Add(30);
  s.Add(10, 255);
  s.Add(20);
  s.ListSorted("asc");
  EXPECT_EQ(s.listing().Keys(), (std::vector<DateKey>{10, 20, 30}));
  EXPECT_EQ(s.days().Keys(), (std::vector<DateKey>{30, 10, 20}));
  EXPECT_EQ(s.last(), Variant::Date(20));
  s.Remove(20);
  EXPECT_EQ(s.listing().Keys(), (std::vector<DateKey>{30, 10}));
  EXPECT_EQ(s.last(), Variant::Date(10));
}

TEST(Selection, OwnColoursBelongToSelectedDaysOnly) {
  Selection s;
  s.Add(10, 255);
  s.SetOwnColor(11, 65280);  // not selected: nothing to colour
  EXPECT_EQ(s.OwnColor(11), nullptr);
  ASSERT_NE(s.OwnColor(10), nullptr);
  EXPECT_EQ(*s.OwnColor(10), 255);
  s.Remove(10);
  s.Add(10);
  EXPECT_EQ(s.OwnColor(10), nullptr);  // a day selected again follows BColorOnDate
  s.Clear();
  EXPECT_TRUE(s.Empty());
  EXPECT_TRUE(s.last().IsNull());
}

}  // namespace
}  // namespace velkoro
