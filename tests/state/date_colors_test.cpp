/*
 * Gives single dates their own fore and back colours through the control's setters, takes them
 * away again, and reads the result from the grid's cells. Each test starts from OnMay2024, and the
 * cell helpers turn a day into a row and column that are right only while May 2024 is shown. A
 * setter paints the cell at once and also keeps an entry for later paints, so RepaintMay is called
 * where a test has to see the kept entry rather than the first painting. Whether an entry exists
 * is probed by resetting it, since a reset without one raises kNotInList.
 */
#include <gtest/gtest.h>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

// Only the fixed start of each description. The control appends the arguments of the failed call,
// so the tests do too, as in kNotInPages + "( 2030/01/05 , 255 )".
const std::string kNotInList = "(Velkoroｴﾗｰ)  値はﾘｽﾄに存在していません";
const std::string kNotInPages = "(Velkoroｴﾗｰ)  値はｶﾚﾝﾀﾞｰのﾍﾟｰｼﾞ内にはありません";
const std::string kBadValue = "(Velkoroｴﾗｰ)  引数の値に誤りがあります";

// Colours of the bag, all different, so that a cell shows which rule coloured it.
constexpr int32_t kWeekday = 0x111111, kSunday = 0x0000AA, kSaturday = 0xAA0000,
                  kUserDate = 0x00AA00, kCell = 0xEEEEEE;
// Neither value is among the bag's colours, so a cell showing one of them got it from a setter.
constexpr int32_t kOwn = 0x00FF00, kOther = 0x123456;

// A whole-day serial, midnight of that day. Tests add a fraction for a time: 0.5 is noon, 0.75 is
// 18:00.
double May2024(int day) {
  return ToSerial(DateKey(std::chrono::year{2024} / 5 / day));
}

class DateColorsTest : public ControlTest {
 protected:
  // Loaded on May 2024 (the fixed today) with the page list around it, 2019/05 to 2029/05.
  Velkoro& OnMay2024() {
    // The bag is filled before Loaded(), so that the control starts with these colours. A test
    // that needs more bag entries must likewise set them before calling OnMay2024.
    host.bag().Set(BagKey("FColorWeekDay"), kWeekday);
    host.bag().Set(BagKey("FColorSunday"), kSunday);
    host.bag().Set(BagKey("FColorSaturday"), kSaturday);
    host.bag().Set(BagKey("FColorUserDate"), kUserDate);
    host.bag().Set(BagKey("BColorCell"), kCell);
    return Loaded();
  }
  // 1 May 2024 is a Wednesday: day d sits at cell index 9 + d.
  static std::pair<int, int> CellOfMay(int day) { return {(9 + day) / 7, (9 + day) % 7}; }
  // Reads whatever month is on show. Day 15 gives index 24, so row 3, column 3; with June shown
  // that same cell would be 12 June.
  int32_t ForeOfMay(int day) {
    auto [row, col] = CellOfMay(day);
    return grid().CellForeColorAt(row, col);
  }
  int32_t BackOfMay(int day) {
    auto [row, col] = CellOfMay(day);
    return grid().CellBackColorAt(row, col);
  }
  // Away to June and back: a full repaint of May.
  void RepaintMay() {
    // The two moves must stay paired: the helpers read May's cells again only once the second has
    // brought May back.
    control->MoveNextCal();
    control->MovePrevCal();
  }
};

TEST_F(DateColorsTest, AnOwnForeColourShowsAtOnceBeatsTheHolidayAndSurvivesRepaints) {
  Velkoro& c = OnMay2024();
  c.SetDFColor(May2024(3), kOwn);  // 憲法記念日
  EXPECT_EQ(ForeOfMay(3), kOwn);
  EXPECT_EQ((std::pair{grid().Row(), grid().Col()}), CellOfMay(3));  // left current
  c.SetDFColor(May2024(15), kOther);
  RepaintMay();
  EXPECT_EQ(ForeOfMay(3), kOwn);
  EXPECT_EQ(ForeOfMay(15), kOther);
  EXPECT_EQ(ForeOfMay(4), kSunday);  // the holiday next door keeps the holiday colour
}

TEST_F(DateColorsTest, SettingADateTwiceKeepsOneEntryWithTheSecondColour) {
  Velkoro& c = OnMay2024();
  c.SetDFColor(May2024(15), kOwn);
  c.SetDFColor(May2024(15), kOther);
  c.SetDBColor(May2024(15), kOwn);
  c.SetDBColor(May2024(15), kOther);
  // After this the colours come from the kept entries, not from what the last setter call painted.
  RepaintMay();
  EXPECT_EQ(ForeOfMay(15), kOther);
  EXPECT_EQ(BackOfMay(15), kOther);
  c.ReSetDFColor(May2024(15));
  c.ReSetDBColor(May2024(15));
  // One reset removed the only entry of each.
  EXPECT_RAISES(c.ReSetDFColor(May2024(15)), ErrorCode::kNotInList, kNotInList + "( 2024/05/15 )");
  EXPECT_RAISES(c.ReSetDBColor(May2024(15)), ErrorCode::kNotInList, kNotInList + "( 2024/05/15 )");
}

// The cases pin the order of precedence: a user date beats a holiday, and a holiday beats the
// colour of its weekday, Saturdays included. 6 May is a holiday because 5 May 2024 falls on a
// Sunday.
TEST_F(DateColorsTest, ResettingAForeColourRestoresTheColourTheDayWouldHave) {
  host.bag().Set(BagKey("UserDate"), Variant("05/11:記念日,05/03:重なる日,05/20:月曜の日"));
  Velkoro& c = OnMay2024();
  struct Case {
    int day;
    int32_t restored;
    std::string_view why;
  };
  for (const Case& k :
       {Case{15, kWeekday, "a plain Wednesday"}, Case{18, kSaturday, "a plain Saturday"},
        Case{12, kSunday, "a plain Sunday"}, Case{6, kSunday, "a substitute holiday on a Monday"},
        Case{4, kSunday, "a holiday on a Saturday"},
        Case{11, kUserDate, "a user date on a Saturday"},
        Case{3, kUserDate, "a holiday that is also a user date"},
        Case{20, kUserDate, "a user date on a Monday"}}) {
    c.SetDFColor(May2024(k.day), kOwn);
    // Stops the test if the own colour never showed; the check after the reset would otherwise
    // pass on a cell that had never changed.
    ASSERT_EQ(ForeOfMay(k.day), kOwn) << k.why;
    c.ReSetDFColor(May2024(k.day));
    EXPECT_EQ(ForeOfMay(k.day), k.restored) << k.why;
    EXPECT_EQ((std::pair{grid().Row(), grid().Col()}), CellOfMay(k.day)) << k.why;
  }
}

TEST_F(DateColorsTest, AnOwnBackColourShowsUntilItIsResetToTheCellColour) {
  Velkoro& c = OnMay2024();
  c.SetDBColor(May2024(20), kOwn);
  EXPECT_EQ(BackOfMay(20), kOwn);
  RepaintMay();
  EXPECT_EQ(BackOfMay(20), kOwn);
  EXPECT_EQ(ForeOfMay(20), kWeekday);  // the back colour leaves the fore colour alone
  c.ReSetDBColor(May2024(20));
  EXPECT_EQ(BackOfMay(20), kCell);
  // Painting again shows that the reset dropped the entry as well as recolouring the cell.
  RepaintMay();
  EXPECT_EQ(BackOfMay(20), kCell);
}

TEST_F(DateColorsTest, ColoursOfAnotherPageWaitUntilThatPageIsPainted) {
  Velkoro& c = OnMay2024();
  const double june10 = ToSerial(DateKey(std::chrono::year{2024} / 6 / 10));
  // 10 June is index 22, row 3, column 1, a cell that holds 13 May while May is shown.
  c.SetDFColor(june10, kOwn);
  c.SetDBColor(june10, kOther);
  // 10 May sits where nothing of June may show.
  EXPECT_EQ(ForeOfMay(10), kWeekday);
  EXPECT_EQ(BackOfMay(10), kCell);
  c.MoveNextCal();
  // 1 June 2024 is a Saturday: day d sits at cell index 12 + d.
  EXPECT_EQ(grid().CellForeColorAt(22 / 7, 22 % 7), kOwn);
  EXPECT_EQ(grid().CellBackColorAt(22 / 7, 22 % 7), kOther);
}

// The setter finds the cell by the day, but a repaint looks for an entry under the whole day, and
// one kept under noon does not match.
TEST_F(DateColorsTest, AColourSetWithATimeOfDayShowsOnlyUntilTheNextRepaint) {
  Velkoro& c = OnMay2024();
  const double noon = May2024(15) + 0.5;
  c.SetDFColor(noon, kOwn);
  c.SetDBColor(noon, kOther);
  EXPECT_EQ(ForeOfMay(15), kOwn);
  EXPECT_EQ(BackOfMay(15), kOther);
  RepaintMay();
  EXPECT_EQ(ForeOfMay(15), kWeekday);
  EXPECT_EQ(BackOfMay(15), kCell);
  // The entries are kept under the date as passed, not under its day.
  EXPECT_RAISES(c.ReSetDFColor(May2024(15)), ErrorCode::kNotInList, kNotInList + "( 2024/05/15 )");
  // Resetting with the very same serial finds the entries; an exception here would fail the test.
  c.ReSetDFColor(noon);
  c.ReSetDBColor(noon);
}

TEST_F(DateColorsTest, ColourSettersRefuseAMonthOffThePagesBeforeABadColour) {
  Velkoro& c = OnMay2024();
  struct Case {
    double date;
    int32_t color;
    ErrorCode code;
    std::string description;
  };
  // The last page is 2029/05, so January 2030 is off the list. Paired with -5, it shows that the
  // page is checked before the colour.
  const double off_pages = ToSerial(DateKey(std::chrono::year{2030} / 1 / 5));
  const double evening = May2024(20) + 0.75;
  for (const Case& k :
       {Case{off_pages, 255, ErrorCode::kNotInPages, kNotInPages + "( 2030/01/05 , 255 )"},
        Case{off_pages, -5, ErrorCode::kNotInPages, kNotInPages + "( 2030/01/05 , -5 )"},
        Case{May2024(20), -5, ErrorCode::kBadArgumentValue, kBadValue + "( 2024/05/20 , -5 )"},
        // System colour 32 does not exist.
        Case{evening, static_cast<int32_t>(0x80000020), ErrorCode::kBadArgumentValue,
             kBadValue + "( 2024/05/20 18:00:00 , -2147483616 )"}}) {
    // Both setters share one signature, so a member pointer runs the same refusals through each.
    for (auto set : {&Velkoro::SetDFColor, &Velkoro::SetDBColor}) {
      EXPECT_RAISES((c.*set)(k.date, k.color), k.code, k.description);
      // Read before the resets below, which raise errors of their own.
      EXPECT_EQ(c.CalError()->Num(), static_cast<int16_t>(k.code));
      EXPECT_EQ(c.CalError()->Description(), k.description);
    }
    EXPECT_EQ(ForeOfMay(20), kWeekday);
    EXPECT_EQ(BackOfMay(20), kCell);
    // Nothing was stored.
    EXPECT_RAISES(c.ReSetDFColor(k.date), ErrorCode::kNotInList,
                  kNotInList + "( " + ShortDateText(k.date) + " )");
    EXPECT_RAISES(c.ReSetDBColor(k.date), ErrorCode::kNotInList,
                  kNotInList + "( " + ShortDateText(k.date) + " )");
  }
}

TEST_F(DateColorsTest, ASystemColourIsAcceptedAndASuccessClearsTheLastError) {
  Velkoro& c = OnMay2024();
  EXPECT_RAISES(c.SetDFColor(ToSerial(DateKey(std::chrono::year{2030} / 1 / 5)), 255),
                ErrorCode::kNotInPages, kNotInPages + "( 2030/01/05 , 255 )");
  // An error has to be standing first, or the zero after the next call would prove nothing. It
  // comes from the fore colour setter and is cleared by the back colour setter, so the two share
  // one error state.
  ASSERT_EQ(c.CalError()->Num(), 9004);
  c.SetDBColor(May2024(21), kButtonFace);
  EXPECT_EQ(BackOfMay(21), kButtonFace);
  EXPECT_EQ(c.CalError()->Num(), 0);
  EXPECT_EQ(c.CalError()->Description(), "");
}

TEST_F(DateColorsTest, ResetRefusesADateWithoutAnOwnColour) {
  Velkoro& c = OnMay2024();
  c.SetDFColor(May2024(20), kOwn);  // a fore colour is no back colour
  // February 2040 is beyond the pages, yet the reset raises kNotInList and not kNotInPages: it
  // looks only for an entry.
  for (double date : {May2024(20), ToSerial(DateKey(std::chrono::year{2040} / 2 / 29))}) {
    EXPECT_RAISES(c.ReSetDBColor(date), ErrorCode::kNotInList,
                  kNotInList + "( " + ShortDateText(date) + " )");
    EXPECT_EQ(c.CalError()->Num(), 9002);
  }
  EXPECT_RAISES(c.ReSetDFColor(May2024(21)), ErrorCode::kNotInList, kNotInList + "( 2024/05/21 )");
  EXPECT_EQ(ForeOfMay(20), kOwn);
}

TEST_F(DateColorsTest, ResetAllDropsEveryOwnColourAndRepaints) {
  Velkoro& c = OnMay2024();
  const double june10 = ToSerial(DateKey(std::chrono::year{2024} / 6 / 10));
  for (double date : {May2024(3), May2024(20), june10}) {
    c.SetDFColor(date, kOwn);
    c.SetDBColor(date, kOther);
  }
  c.ReSetAllDFColor();
  // No page move comes between, so the call itself must have repainted May. 3 May returns to the
  // holiday colour, not the weekday one.
  EXPECT_EQ(ForeOfMay(3), kSunday);
  EXPECT_EQ(ForeOfMay(20), kWeekday);
  EXPECT_EQ(BackOfMay(20), kOther);  // back colours are the other family's
  c.ReSetAllDBColor();
  EXPECT_EQ(BackOfMay(20), kCell);
  for (double date : {May2024(3), May2024(20), june10}) {
    EXPECT_RAISES(c.ReSetDFColor(date), ErrorCode::kNotInList,
                  kNotInList + "( " + ShortDateText(date) + " )");
    EXPECT_RAISES(c.ReSetDBColor(date), ErrorCode::kNotInList,
                  kNotInList + "( " + ShortDateText(date) + " )");
  }
  c.MoveNextCal();
  // Row 3, column 1 is 10 June again, now painted without its entries.
  EXPECT_EQ(grid().CellForeColorAt(3, 1), kWeekday);
  EXPECT_EQ(grid().CellBackColorAt(3, 1), kCell);
}

}  // namespace
}  // namespace velkoro
