/*
 * Loads the whole control in a headless host and reads the painted month back from the grid's
 * texts, colours and alignments. Settings go into the host's property bag first, then Loaded
 * creates or reloads the control with them, and RestrictPage or a move brings up the month to
 * inspect. Bag values stay until overwritten, so a test that loads twice has to reset what it no
 * longer wants. The holiday and user-date tables are checked next to the colours, as both follow
 * the shown month.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/control_fixture.h"
#include "platform/text_file.h"
#include "support/bag_key.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

// The red part sits in the lowest byte and the blue part in the third, so 255 is pure red and
// 0xFF0000 pure blue.
constexpr int32_t kRed = 255, kBlue = 0xFF0000, kBlack = 0, kWhite = 0xFFFFFF;

class PaintingTest : public ControlTest {
 protected:
  // Giving the same month as both ends of the page range leaves the control no other month to
  // show. Bag settings must be in place before this call, because it loads the control first.
  Velkoro& OnMonth(int16_t year, int16_t month) {
    Velkoro& c = Loaded();
    c.RestrictPage(year, month, year, month);
    return c;
  }
  std::string Text(int row, int col) { return grid().TextMatrix(row, col); }
  int32_t Fore(int row, int col) { return grid().CellForeColorAt(row, col); }
  int32_t Back(int row, int col) { return grid().CellBackColorAt(row, col); }
};

TEST_F(PaintingTest, DaysSitInTheColumnsOfTheirWeekdays) {
  struct Case {
    int16_t year, month, first_youbi;
    int first_row, first_col, last_row, last_col;
    std::string last;
  };
  // 1 March 2024 is a Friday: column 5 in a week from Sunday, so the 31st is 5 + 30 = 35 cells on,
  // in row 1 + 35 / 7 = 6, column 0. With Monday first, the 1st moves to column 4 and the 31st to
  // 34 cells on, row 5, column 6. February 2015 starts on a Sunday and fills exactly four rows.
  for (const Case& k : {Case{2024, 3, 0, 1, 5, 6, 0, "31"}, Case{2024, 3, 1, 1, 4, 5, 6, "31"},
                        Case{2024, 6, 0, 1, 6, 6, 0, "30"}, Case{2015, 2, 0, 1, 0, 4, 6, "28"}}) {
    host.bag().Set(BagKey("FirstYoubi"), k.first_youbi);
    OnMonth(k.year, k.month);
    EXPECT_EQ(Text(k.first_row, k.first_col), "1") << k.year << "/" << k.month;
    EXPECT_EQ(Text(k.last_row, k.last_col), k.last) << k.year << "/" << k.month;
  }
}

TEST_F(PaintingTest, TheHeaderFollowsTheFirstWeekday) {
  host.bag().Set(BagKey("FirstYoubi"), int16_t{1});
  OnMonth(2024, 3);
  EXPECT_EQ(Text(0, 0), "月");
  EXPECT_EQ(Text(0, 6), "日");
  // With Monday first, Sunday moves to column 6 and Saturday to column 5. The header colours must
  // go with the weekday, not stay with the column.
  EXPECT_EQ(Fore(0, 6), kRed);
  EXPECT_EQ(Fore(0, 5), kBlue);
  // Set back explicitly, since the bag still holds the 1 from above and the English names are
  // expected from Sunday on.
  host.bag().Set(BagKey("FirstYoubi"), int16_t{0});
  host.bag().Set(BagKey("Youbi"), int16_t{1});
  OnMonth(2024, 3);
  EXPECT_EQ(Text(0, 0), "Sun");
  EXPECT_EQ(Text(0, 6), "Sat");
}

TEST_F(PaintingTest, EmptyWeeksAreClearedToTheCellColour) {
  OnMonth(2024, 3);  // six week rows
  OnMonth(2015, 2);  // exactly four
  for (int row = 5; row <= 6; ++row) {
    for (int col = 0; col < 7; ++col) {
      EXPECT_EQ(Text(row, col), "");
      EXPECT_EQ(Back(row, col), kWhite);
    }
  }
}

TEST_F(PaintingTest, HolidaysWeekendsAndUserDatesGetTheirColours) {
  host.bag().Set(BagKey("UserDate"), Variant("09/21:記念日,09/28:予定"));
  Velkoro& c = OnMonth(2009, 9);
  // 1 Sep 2009 is a Tuesday: day d sits at index 8 + d.
  auto cell = [](int day) { return std::pair{(8 + day) / 7, (8 + day) % 7}; };
  auto [r21, c21] = cell(21);  // 敬老の日 and a user date: the user-date colour wins
  EXPECT_EQ(Fore(r21, c21), 0xFF80FF);
  auto [r22, c22] = cell(22);  // sandwiched holiday on a Tuesday
  EXPECT_EQ(Fore(r22, c22), kRed);
  auto [r26, c26] = cell(26);  // a plain Saturday
  EXPECT_EQ(Fore(r26, c26), kBlue);
  auto [r24, c24] = cell(24);
  EXPECT_EQ(Fore(r24, c24), kBlack);
  EXPECT_EQ(grid().CellAlignmentAt(r24, c24), 0);
  // The three are the 21st, the 22nd and the 23rd, the autumn equinox. The 22nd counts as a
  // holiday only because it lies between the other two, and it carries the Furikae mark.
  EXPECT_EQ(c.CurHolyDaysCount(), 3);
  EXPECT_EQ(c.CurHolyDays(1)->HolyDay(),
            ToSerial(DateKey(std::chrono::year{2009} / 9 / 22)));  // sorted by date
  EXPECT_TRUE(c.CurHolyDays(1)->Furikae());
  EXPECT_EQ(c.CurUserDaysCount(), 2);
}

// Painting finds the shown month's marks by their dates: the month's first and last days are
// painted, the neighbouring months' days are not, a date with a time of day gives no colour,
// and what is unmarked is painted plain again. December 1899 holds the serials around zero.
TEST_F(PaintingTest, OnlyTheShownMonthsMarksArePaintedAndUnmarkedDaysGoBack) {
  constexpr int32_t kGreen = 0x00FF00, kTeal = 0x808000;
  // Finds a day by its text instead of computing its place, starting at row 1 to skip the header.
  // ADD_FAILURE does not end the test, so the cell (0, 0) returned after it is only a placeholder
  // to let the code go on.
  auto cell_of = [&](int day) {
    for (int row = 1; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        if (Text(row, col) == std::to_string(day)) return std::pair{row, col};
      }
    }
    ADD_FAILURE() << "no cell for day " << day;
    return std::pair{0, 0};
  };
  struct Month {
    int16_t year, month;
  };
  // Both months have 31 days, which the fixed 31 below relies on. In December 1899 the serials run
  // from -29 on the 1st through 0 on the 30th to 1 on the 31st, so a lookup that treats zero or
  // negative numbers specially would fail here.
  for (Month m : {Month{2024, 3}, Month{1899, 12}}) {
    SCOPED_TRACE(m.year);
    host.bag().Set(BagKey("MultiSel"), int16_t{1});
    Velkoro& c = Loaded();
    const Month before = m.month == 3 ? Month{2024, 2} : Month{1899, 11};
    const Month after = m.month == 3 ? Month{2024, 4} : Month{1900, 1};
    // The range takes in the month on either side, so that the moves below can leave the month and
    // come back to it.
    c.RestrictPage(before.year, before.month, after.year, after.month);
    const double first = ToSerial(DateKey(std::chrono::year{m.year} / m.month / 1));
    const double last = ToSerial(DateKey(std::chrono::year{m.year} / m.month / 31));
    const int32_t disabled = c.GetProperty("FColorDisableDate").ToI4();
    for (double outside : {first - 1, last + 1}) {
      c.AddOnDate(outside, Variant(kGreen));
      c.AddDisableDate(outside);
    }
    c.SetDFColor(first - 1, kTeal);
    c.SetDFColor(last + 1, kTeal);
    // The quarter day makes this key differ from the serial of any whole day, so the 15th must
    // stay plain and can serve as the reference for unmarked colours.
    c.SetDFColor(ToSerial(DateKey(std::chrono::year{m.year} / m.month / 15)) + 0.25, kTeal);
    c.MoveDirectCal(m.year, m.month);
    const auto [r1, c1] = cell_of(1);
    const auto [r31, c31] = cell_of(31);
    const auto [r15, c15] = cell_of(15);
    const int32_t plain_back = Back(r15, c15), plain_fore = Fore(r15, c15);
    EXPECT_NE(plain_fore, kTeal);
    EXPECT_EQ(Back(r1, c1), plain_back);
    EXPECT_EQ(Back(r31, c31), plain_back);

    c.AddOnDate(first, Variant(kGreen));
    c.AddDisableDate(last);
    c.SetDFColor(first, kTeal);
    // Leaving the month and returning has it painted anew with the marks just set. The cell
    // positions found earlier still hold, because the same month has the same layout.
    c.MoveNextCal();
    c.MovePrevCal();
    EXPECT_EQ(Back(r1, c1), kGreen);
    EXPECT_EQ(Fore(r1, c1), kTeal);
    EXPECT_EQ(Fore(r31, c31), disabled);
    EXPECT_EQ(Back(r31, c31), plain_back);

    c.RemoveOnDate(first);
    c.RemoveDisableDate(last);
    c.ReSetDFColor(first);
    c.MoveNextCal();
    c.MovePrevCal();
    EXPECT_EQ(Back(r1, c1), plain_back);
    EXPECT_NE(Fore(r1, c1), kTeal);
    // Only a difference is asked for, not equality with plain_fore: the 31st is a Sunday in both
    // months, while plain_fore was taken from a Friday, so their unmarked text colours need not
    // agree.
    EXPECT_NE(Fore(r31, c31), disabled);
  }
}

TEST_F(PaintingTest, ASubstitutePushedOverFromTheMonthBeforeShowsOnItsOwnPage) {
  host.bag().Set(BagKey("HolyDay"), Variant("03/31:年度末"));
  Velkoro& c = Loaded();
  c.RestrictPage(2024, 3, 2024, 4);
  ASSERT_EQ(c.CurHolyDaysCount(), 2);  // 年度末 and 春分の日, and no April date
  // 31 March 2024 is a Sunday, so its substitute falls on Monday 1 April. March must list only the
  // holiday itself and leave the substitute to the April page.
  EXPECT_EQ(c.CurHolyDays(1)->HolyDay(), ToSerial(DateKey(std::chrono::year{2024} / 3 / 31)));
  c.MoveNextCal();
  ASSERT_EQ(c.CurHolyDaysCount(), 1);
  auto monday = c.CurHolyDays(0);
  EXPECT_EQ(monday->HolyDay(), ToSerial(DateKey(std::chrono::year{2024} / 4 / 1)));
  EXPECT_EQ(monday->HolyDayTag().DisplayText(), "振替休日");
  EXPECT_EQ(Fore(1, 1), kRed);  // 1 April 2024 is a Monday
}

TEST_F(PaintingTest, AnEquinoxDayOnAnotherHolidayIsReportedWhenItsMonthIsPainted) {
  const test::ScratchFolder folder("velkoro-painting");
  auto path = folder.path() / "DateDef.TXT";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the control reads it. Binary mode keeps the CP932 bytes and the line ends as written.
  std::ofstream(path, std::ios::binary) << Utf8ToCp932("[VERNALEX]\r\n2010/03/21\r\n");
  host.bag().Set(BagKey("DateDefFile"), Variant(path.string()));
  // Puts an ordinary holiday on the same day that the file names as the equinox, which is what
  // sets off the message.
  host.bag().Set(BagKey("HolyDay"), Variant("03/21:重複"));
  Velkoro& c = Loaded();
  c.RestrictPage(2010, 3, 2010, 3);
  ASSERT_FALSE(host.messages().empty());
  const auto& shown = host.messages().back();
  EXPECT_EQ(shown.text, "日付定義ﾌｧｲﾙの春分の日 '2010/03/21' は 他の祝祭日と重複しています。");
  EXPECT_EQ(shown.title, "Velkoroｺﾝﾄﾛｰﾙ");
  EXPECT_EQ(shown.icon, MessageIcon::kCritical);
  EXPECT_EQ(shown.buttons, MessageButtons::kOk);
  // 21 March 2010 is a Sunday, but the conflict stops the month before its substitute.
  EXPECT_EQ(c.CurHolyDaysCount(), 1);
}

TEST_F(PaintingTest, DesignModeWritesDayNumbersWithoutClearingOrColouringDays) {
  Velkoro& c = Loaded(HeadlessHost::UserMode::kDesign);
  EXPECT_FALSE(c.user_mode());
  EXPECT_EQ(Text(1, 3), "1");  // 1 May 2024 is a Wednesday
  EXPECT_EQ(grid().CellAlignmentAt(1, 3), 3);  // colour set-up alignment, never day alignment
  EXPECT_EQ(c.CurHolyDaysCount(), 4);          // the tables are filled in both modes

  // Unsorted at design time: sandwiched days follow in the order of the holidays before them.
  host.set_today(DateKey(std::chrono::year{2025} / 5 / 15));
  host.bag().Set(BagKey("HolyDay"), Variant("05/20:a,05/22:b,05/03:c,05/05:d"));
  Velkoro& d = Loaded(HeadlessHost::UserMode::kDesign);
  // Four listed days plus the 21st, between the 20th and 22nd, and the 4th, between the 3rd and
  // 5th. Sorting by date would put the 22nd at index 5, so finding the 4th there is what shows the
  // table unsorted.
  ASSERT_EQ(d.CurHolyDaysCount(), 6);
  EXPECT_EQ(d.CurHolyDays(4)->HolyDay(), ToSerial(DateKey(std::chrono::year{2025} / 5 / 21)));
  EXPECT_EQ(d.CurHolyDays(5)->HolyDay(), ToSerial(DateKey(std::chrono::year{2025} / 5 / 4)));
}

}  // namespace
}  // namespace velkoro
