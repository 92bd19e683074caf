// The control's business days: the four properties and the definition file's [CLOSED] and
// [OPEN] together, the members hosts call, the refusals with the entry at fault, and the closed
// days painted in a colour of their own.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/control_fixture.h"
#include "platform/text_file.h"
#include "props/property_table.h"
#include "support/bag_key.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using test::BagKey;

double Serial(int y, unsigned m, unsigned d) {
  return ToSerial(DateKey(std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}));
}

class BusinessDaysTest : public test::ControlTest {
 protected:
  // A company on the national holidays by the law, closed over the year end by its property and
  // for its foundation day by the file, open on one Saturday by the file.
  Velkoro& Company(const std::string& file_text = "[CLOSED]\r\n06/01:創立記念日\r\n"
                                                  "[OPEN]\r\n2027/03/06:出勤日\r\n") {
    std::ofstream(folder.path() / "DateDef.TXT", std::ios::binary) << Utf8ToCp932(file_text);
    host.bag().Set(BagKey("HolidayLaw"), int16_t{1});
    host.bag().Set(BagKey("DateDefFile"), (folder.path() / "DateDef.TXT").string());
    host.bag().Set(BagKey("ClosedDays"), "12/29..01/03:年末年始");
    return Loaded();
  }
  const test::ScratchFolder folder{"velkoro-business"};
};

TEST_F(BusinessDaysTest, TheRulesOfPropertiesAndFileMakeTheWorkingCalendar) {
  Velkoro& c = Company();
  // The year end: closed from Tuesday 29 December; 1 January is named by its holiday.
  EXPECT_EQ(c.AddBusinessDays(Serial(2026, 12, 28), 1), Serial(2027, 1, 4));
  EXPECT_EQ(c.AddBusinessDays(Serial(2027, 1, 4), -1), Serial(2026, 12, 28));
  EXPECT_EQ(c.BusinessDaysBetween(Serial(2026, 12, 28), Serial(2027, 1, 4)), 2);
  EXPECT_EQ(c.BusinessDaysBetween(Serial(2027, 1, 4), Serial(2026, 12, 28)), -2);
  EXPECT_EQ(c.DateInfo(Serial(2026, 12, 30))->ClosedReason(), "年末年始");
  EXPECT_EQ(c.DateInfo(Serial(2027, 1, 1))->ClosedReason(), "元日");
  EXPECT_EQ(c.DateInfo(Serial(2027, 1, 9))->ClosedReason(), "週休日");
  EXPECT_TRUE(c.DateInfo(Serial(2027, 1, 8))->blnBusinessDay());
  EXPECT_EQ(c.DateInfo(Serial(2027, 1, 8))->ClosedReason(), "");
  // The file's closure and its working Saturday.
  EXPECT_FALSE(c.IsBusinessDay(Serial(2027, 6, 1)));
  EXPECT_EQ(c.DateInfo(Serial(2027, 6, 1))->ClosedReason(), "創立記念日");
  EXPECT_TRUE(c.IsBusinessDay(Serial(2027, 3, 6)));
  // 「25日、休日なら前営業日」: Sunday 25 April 2027 pays on Friday the 23rd.
  EXPECT_EQ(c.RollBusinessDay(Serial(2027, 4, 25), "preceding"), Serial(2027, 4, 23));
  EXPECT_EQ(c.RollBusinessDay(Serial(2027, 4, 26), "preceding"), Serial(2027, 4, 26));
  // 締め日: the last business day of January; the first is after the closure.
  EXPECT_EQ(c.NthBusinessDay(2027, 1, -1), Serial(2027, 1, 29));
  EXPECT_EQ(c.NthBusinessDay(2027, 1, 1), Serial(2027, 1, 4));

  // Rules set at run time apply at once: Saturdays worked, holidays worked.
  c.SetProperty("WeeklyOff", "0000001");
  EXPECT_TRUE(c.IsBusinessDay(Serial(2027, 1, 9)));
  c.SetProperty("BusinessHolidays", int16_t{0});
  EXPECT_TRUE(c.IsBusinessDay(Serial(2027, 1, 11)));  // 成人の日
  EXPECT_EQ(c.DateInfo(Serial(2027, 1, 1))->ClosedReason(), "年末年始");
}

TEST_F(BusinessDaysTest, FaultyRulesAreRefusedWithTheEntryAndTheRulesBeforeThemStay) {
  Velkoro& c = Company();
  EXPECT_RAISES(c.SetProperty("WeeklyOff", "1111111"), ErrorCode::kBadArgumentValue,
                ::testing::HasSubstr("WeeklyOff"));
  // A refused value stays stored, as every property's does, until a good one replaces it.
  c.SetProperty("WeeklyOff", "0000011");
  EXPECT_RAISES(c.SetProperty("ClosedDays", "08/13..08/15:お盆,13/01:x"), ErrorCode::kDefFileFormat,
                ::testing::EndsWith("(13/01:x)"));
  EXPECT_TRUE(c.IsBusinessDay(Serial(2027, 8, 13)));  // the rules before it are in effect
  // The file already closes 1 June.
  EXPECT_RAISES(c.SetProperty("ClosedDays", "6/1:記念日"), ErrorCode::kDefFileDuplicate,
                ::testing::EndsWith("(06/01:創立記念日)"));
  EXPECT_EQ(c.CalError()->Num(), 9013);
  EXPECT_FALSE(c.IsBusinessDay(Serial(2026, 12, 30)));
  EXPECT_EQ(c.CalError()->Num(), 0);

  EXPECT_RAISES(c.RollBusinessDay(Serial(2027, 4, 25), "nearest"), ErrorCode::kBadArgumentForm,
                ::testing::HasSubstr("nearest"));
  EXPECT_RAISES(c.AddBusinessDays(Serial(9999, 12, 31), 1), ErrorCode::kBadArgumentValue,
                ::testing::HasSubstr("9999/12/31"));
  EXPECT_RAISES(c.NthBusinessDay(2027, 13, 1), ErrorCode::kBadArgumentForm, ::testing::_);
  EXPECT_RAISES(c.NthBusinessDay(2027, 1, 30), ErrorCode::kBadArgumentForm, ::testing::_);
}

TEST_F(BusinessDaysTest, AFileLineThatIsNoClosureStopsTheLoadWithTheLineAsWritten) {
  std::ofstream(folder.path() / "DateDef.TXT", std::ios::binary)
      << Utf8ToCp932("[CLOSED]\r\n  12/29..01/03  \r\n");
  host.bag().Set(BagKey("DateDefFile"), (folder.path() / "DateDef.TXT").string());
  control = std::make_unique<Velkoro>(host);
  host.set_user_mode(HeadlessHost::UserMode::kRun);
  EXPECT_RAISES(control->Load(), ErrorCode::kDefFileFormat, ::testing::EndsWith("(  12/29..01/03  )"));
}

TEST_F(BusinessDaysTest, AClosureThatIsNoHolidayIsPaintedInItsOwnColours) {
  Velkoro& c = Company();
  c.MoveDirectCal(2026, 12);
  auto cell_of = [&](const std::string& day) {
    for (int row = 1; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        if (grid().TextMatrix(row, col) == day) return std::pair{row, col};
      }
    }
    return std::pair{0, 0};
  };
  const auto [row, col] = cell_of("30");  // Wednesday, closed for the year end
  EXPECT_EQ(grid().CellForeColorAt(row, col), defaults::kClosedDayColor);
  EXPECT_EQ(grid().CellBackColorAt(row, col), defaults::kClosedDayBackColor);
  const auto [open_row, open_col] = cell_of("28");
  EXPECT_EQ(grid().CellBackColorAt(open_row, open_col), c.GetProperty("BColorCell").ToI4());
  c.MoveDirectCal(2027, 1);
  const auto [sat_row, sat_col] = cell_of("2");  // a Saturday of the closure keeps its colour
  EXPECT_EQ(grid().CellForeColorAt(sat_row, sat_col), c.GetProperty("FColorSaturday").ToI4());
  EXPECT_EQ(grid().CellBackColorAt(sat_row, sat_col), c.GetProperty("BColorCell").ToI4());
  c.MoveDirectCal(2026, 12);
  c.SetProperty("FColorClosedDay", int32_t{0x0000FF});
  EXPECT_EQ(grid().CellForeColorAt(row, col), 0x0000FF);
}

}  // namespace
}  // namespace velkoro
