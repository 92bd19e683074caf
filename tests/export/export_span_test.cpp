#include "export/export_span.h"

#include <gtest/gtest.h>

namespace velkoro {
namespace {

// Before 1899-12-30 a serial's time of day counts away from zero: -1.25 is 29 December 06:00 and
// -1.75 the same day at 18:00, so the smaller number is the later time.
TEST(ExportSpan, DaysCountAtTheFirstDatesTimeOfDayOnBothSidesOfSerialZero) {
  EXPECT_TRUE(Later(-1.75, -1.25));
  EXPECT_FALSE(Later(-1.25, -1.75));
  EXPECT_EQ(DayCount(-2.25, 1.5), 4);    // 28 Dec 06:00 to 31 Dec 12:00: 28, 29, 30, 31
  EXPECT_EQ(DayCount(10.75, 12.25), 2);  // days 10 and 11 at 18:00; day 12 at 18:00 is too late
  EXPECT_DOUBLE_EQ(NthDay(-2.25, 3), 1.25);
}

}  // namespace
}  // namespace velkoro
