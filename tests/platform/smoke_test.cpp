/*
 * Checks that day serials count from 30 December 1899.
 */
#include <gtest/gtest.h>

#include "platform/ole_date.h"

namespace velkoro {
TEST(OleDate, EpochIsSerialZero) { EXPECT_EQ(DaySerial({1899, 12, 30}), 0); }
}  // namespace velkoro
