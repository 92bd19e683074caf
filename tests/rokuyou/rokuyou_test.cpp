#include "rokuyou/rokuyou.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/ole_date.h"

namespace velkoro {
namespace {

class RokuyouTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLunarTable(table_); }
  int16_t Of(std::chrono::year_month_day date) const {
    return RokuyouOfDate(ToSerial(DateKey(date)), table_);
  }
  int16_t Of(int year, int month, int day) const {
    return Of(std::chrono::year{year} / month / day);
  }
  LunarTable table_;
};

TEST_F(RokuyouTest, TableSpansTheBuiltInYearsAndRefillsFromEmpty) {
  ASSERT_EQ(table_.size(), 359u);
  EXPECT_EQ(table_.front().first_day, DateKey(std::chrono::year{1997} / 1 / 9));
  EXPECT_EQ(table_.front().month, 12);
  EXPECT_EQ(table_.back().first_day, DateKey(std::chrono::year{2025} / 12 / 20));
  EXPECT_EQ(table_.back().month, 11);

  table_.push_back({DateKey(std::chrono::year{2030} / 1 / 1), 1});
  SetLunarTable(table_);
  EXPECT_EQ(table_.size(), 359u);
}

TEST_F(RokuyouTest, ThirdLunarMonthOf2019StartsOnItsNewMoon) {
  auto starts_on = [&](std::chrono::year_month_day d) {
    for (const auto& e : table_) {
      if (e.first_day == DateKey(d)) return e.month;
    }
    return int16_t{0};
  };
  EXPECT_EQ(starts_on(std::chrono::year{2019} / 4 / 5), 3);
  EXPECT_EQ(starts_on(std::chrono::year{2019} / 4 / 7), 0);
}

struct DayCase {
  std::chrono::year_month_day date;
  int16_t rokuyou;
};

// Each expectation worked out by hand from the lunar month and day: day 1 of month m is
// ((m - 1) mod 6) + 1, then the names run on one a day.
TEST_F(RokuyouTest, DaysAcrossTheTable) {
  const DayCase cases[] = {
      {std::chrono::year{1997} / 1 / 9, 6},   // month 12 day 1, the first entry
      {std::chrono::year{1997} / 1 / 10, 1},  // month 12 day 2 wraps to 先勝
      {std::chrono::year{1997} / 2 / 8, 1},   // month 1 day 1
      {std::chrono::year{1997} / 3 / 9, 2},   // month 2 day 1
      {std::chrono::year{1998} / 5 / 26, 5},  // month 5 day 1
      {std::chrono::year{1998} / 6 / 24, 5},  // intercalary month 5 day 1, same as month 5
      {std::chrono::year{1998} / 6 / 25, 6},  // intercalary month 5 day 2
      {std::chrono::year{2019} / 4 / 4, 6},  // month 2 day 29, the last day before the mended start
      {std::chrono::year{2019} / 4 / 5, 3},  // month 3 day 1
      {std::chrono::year{2019} / 4 / 6, 4},  // month 3 day 2
      {std::chrono::year{2019} / 4 / 7, 5},  // month 3 day 3
      {std::chrono::year{2019} / 5 / 4, 2},  // month 3 day 30
      {std::chrono::year{2019} / 5 / 5, 4},  // month 4 day 1
      {std::chrono::year{2025} / 12 / 20, 5},  // month 11 day 1, the last entry
      {std::chrono::year{2025} / 12 / 31, 4},  // after the last entry but in its month: month 11
                                               // day 12
      {std::chrono::year{1997} / 1 / 8, 0},    // 1997 before the first entry
      {std::chrono::year{1997} / 1 / 5, 0},
      {std::chrono::year{1996} / 12 / 31, 0},
      {std::chrono::year{2026} / 1 / 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Of(c.date), c.rokuyou) << ::testing::PrintToString(c.date);
  }
}

TEST_F(RokuyouTest, EveryDayFromTheFirstEntryToTheEndOf2025HasOne) {
  for (DateKey day = DateKey(std::chrono::year{1997} / 1 / 9);
       day <= DateKey(std::chrono::year{2025} / 12 / 31); ++day) {
    int16_t r = RokuyouOfDate(ToSerial(day), table_);
    ASSERT_GE(r, 1) << ShortDateText(ToSerial(day));
    ASSERT_LE(r, 6) << ShortDateText(ToSerial(day));
  }
}

TEST_F(RokuyouTest, TimeOfDayIsIgnored) {
  EXPECT_EQ(RokuyouOfDate(ToSerial(DateKey(std::chrono::year{1997} / 1 / 9)) + 0.75, table_), 6);
}

TEST_F(RokuyouTest, SerialsOutsideTheDateRangeHaveNone) {
  for (double serial : {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
    EXPECT_EQ(RokuyouOfDate(serial, table_), 0) << serial;
  }
}

TEST(Rokuyou, EmptyTableAnswersNone) {
  LunarTable empty;
  EXPECT_EQ(RokuyouOfDate(ToSerial(DateKey(std::chrono::year{2010} / 6 / 15)), empty), 0);
}

TEST(Rokuyou, Names) {
  constexpr std::array<std::string_view, 7> expected = {"",     "先勝", "友引", "先負",
                                                        "仏滅", "大安", "赤口"};
  int n = 0;
  for (std::string_view name : expected) EXPECT_EQ(RokuyouNameOf(n++), name) << name;
  EXPECT_EQ(RokuyouNameOf(7), "");
  EXPECT_EQ(RokuyouNameOf(-1), "");
}

}  // namespace
}  // namespace velkoro
