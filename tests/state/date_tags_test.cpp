/*
 * Exercises date tags through a loaded control: registering, replacing, removing and clearing
 * them, and reading them back as cell text and through DateInfo. Tests put their settings in the
 * host's bag first, then load the control, call its methods and look at the fixture's grid. A tag
 * is stored under the exact date value and kept whole with its type, while the cell shows a
 * shortened text copy after the day number. The later tests check the other facts that DateInfo
 * and PeekDateInfo gather, and how both treat the last error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

// What SetDFColor raises for 5 January 2030 (no page of the fixture's list) and colour 255.
const std::string kOffThePages =
    "(Velkoroｴﾗｰ)  値はｶﾚﾝﾀﾞｰのﾍﾟｰｼﾞ内にはありません( 2030/01/05 , 255 )";

double Day(int year, int month, int day) {
  return ToSerial(DateKey(std::chrono::year{year} / month / day));
}
double May2024(int day) {
  return Day(2024, 5, day);
}

class DateTagsTest : public ControlTest {
 protected:
  // Loaded on May 2024 (the fixed today) with tags shown in the cells, cut to `length`.
  Velkoro& ShowingTags(int16_t length) {
    // The bag is filled before Loaded() because the settings are taken from it during loading.
    host.bag().Set(BagKey("DispTag"), int16_t{1});
    host.bag().Set(BagKey("DispTagLen"), length);
    return Loaded();
  }
  // 1 May 2024 is a Wednesday: day d sits at cell index 9 + d.
  std::string TextOfMay(int day) { return grid().TextMatrix((9 + day) / 7, (9 + day) % 7); }
};

TEST_F(DateTagsTest, ATagShowsInItsCellCutToTheTagLengthAndComesBackWhole) {
  Velkoro& c = ShowingTags(2);
  c.RegDateTag(May2024(5), Variant("ABCDE"));
  c.RegDateTag(May2024(15), Variant(int32_t{12345}));
  c.RegDateTag(May2024(20), Variant("祝日です"));  // cut by characters, not bytes
  EXPECT_EQ(TextOfMay(5), "5\rAB");
  EXPECT_EQ(TextOfMay(15), "15\r12");
  EXPECT_EQ(TextOfMay(20), "20\r祝日");
  EXPECT_EQ(TextOfMay(16), "16\r");  // no tag: the separator all the same
  EXPECT_EQ(c.DateInfo(May2024(5))->Tag(), Variant("ABCDE"));
  EXPECT_EQ(c.DateInfo(May2024(15))->Tag(), Variant(int32_t{12345}));  // the number itself

  c.RegDateTag(May2024(5), Variant("XYZ"));
  EXPECT_EQ(TextOfMay(5), "5\rXY");
  EXPECT_EQ(c.DateInfo(May2024(5))->Tag(), Variant("XYZ"));
  // Leaving May and returning paints the page again, so these texts come from the stored tags and
  // not from what was left in the cells.
  c.MoveNextCal();
  c.MovePrevCal();
  EXPECT_EQ(TextOfMay(5), "5\rXY");
  EXPECT_EQ(TextOfMay(20), "20\r祝日");
}

TEST_F(DateTagsTest, ADateTagShowsInThePlatformsTextFormOfADate) {
  Velkoro& c = ShowingTags(20);
  c.RegDateTag(May2024(5), Variant::Date(0.375));  // on 1899-12-30: the time alone
  // The value lies about 0.09 seconds before midnight, so rounding carries it into the next day,
  // 47619, and a time of midnight is left out of the text.
  c.RegDateTag(May2024(6), Variant::Date(47618.999999));  // rounded to the second
  EXPECT_EQ(TextOfMay(5), "5\r9:00:00");
  EXPECT_EQ(TextOfMay(6), "6\r2030/05/16");
}

TEST_F(DateTagsTest, NullEmptyAndTheEmptyTextRemoveATagAndNothingElseDoes) {
  Velkoro& c = ShowingTags(3);
  // The tag is set anew in each pass, so the later checks depend on this remover alone. A removed
  // tag reads back as an empty text, not as null.
  for (const Variant& remover : {Variant(""), Variant::Null(), Variant()}) {
    c.RegDateTag(May2024(5), Variant("ABC"));
    c.RegDateTag(May2024(5), remover);
    EXPECT_EQ(TextOfMay(5), "5\r");
    EXPECT_EQ(c.DateInfo(May2024(5))->Tag(), Variant(""));
    c.RegDateTag(May2024(5), remover);  // no tag to remove: no error
  }
  // Values that only look empty are tags.
  c.RegDateTag(May2024(6), Variant(int32_t{0}));
  c.RegDateTag(May2024(7), Variant(" "));
  c.RegDateTag(May2024(8), Variant(false));
  EXPECT_EQ(TextOfMay(6), "6\r0");
  EXPECT_EQ(TextOfMay(7), "7\r ");
  EXPECT_EQ(TextOfMay(8), "8\rFal");
  EXPECT_EQ(c.DateInfo(May2024(8))->Tag(), Variant(false));
}

// Without DispTag in the bag the cell has neither tag nor separator, but the tag is stored all the
// same and can be read back.
TEST_F(DateTagsTest, WithTagsOffTheCellKeepsItsDayNumber) {
  Velkoro& c = Loaded();
  c.RegDateTag(May2024(5), Variant("ABC"));
  EXPECT_EQ(TextOfMay(5), "5");
  EXPECT_EQ(c.DateInfo(May2024(5))->Tag(), Variant("ABC"));
}

TEST_F(DateTagsTest, ATagOfAnotherMonthWaitsForItsPageButIsKnownAtOnce) {
  Velkoro& c = ShowingTags(4);
  c.RegDateTag(Day(2024, 6, 10), Variant("June"));
  c.RegDateTag(Day(2040, 1, 1), Variant("far"));  // no page needed
  // 10 May shares its day number with the tagged 10 June, so a tag matched by day number alone
  // would show up here.
  EXPECT_EQ(TextOfMay(10), "10\r");
  EXPECT_EQ(c.DateInfo(Day(2024, 6, 10))->Tag(), Variant("June"));
  EXPECT_EQ(c.DateInfo(Day(2040, 1, 1))->Tag(), Variant("far"));
  c.MoveNextCal();
  // 1 June 2024 is a Saturday: day d sits at cell index 12 + d.
  EXPECT_EQ(grid().TextMatrix(22 / 7, 22 % 7), "10\rJune");
}

TEST_F(DateTagsTest, ATagWithATimeOfDayIsFoundOnlyForThatExactTime) {
  Velkoro& c = ShowingTags(4);
  // 6:00 on the 15th is a different key from the 15th at midnight, and a cell looks up its tag by
  // the midnight value. The two tags therefore live side by side without replacing one another.
  const double morning = May2024(15) + 0.25;
  c.RegDateTag(morning, Variant("time"));
  EXPECT_EQ(TextOfMay(15), "15\r");
  EXPECT_EQ(c.DateInfo(May2024(15))->Tag(), Variant(""));
  EXPECT_EQ(c.DateInfo(morning)->Tag(), Variant("time"));
  c.RegDateTag(May2024(15), Variant("day"));
  c.RegDateTag(morning, Variant("again"));  // the cell shows the day's own tag
  EXPECT_EQ(TextOfMay(15), "15\rday");
}

TEST_F(DateTagsTest, ClearingRemovesEveryTagAndRewritesTheDayTexts) {
  Velkoro& c = ShowingTags(4);
  c.RegDateTag(May2024(5), Variant("ABC"));
  c.RegDateTag(Day(2024, 6, 10), Variant("June"));
  c.ClearDateTag();
  EXPECT_EQ(TextOfMay(5), "5\r");
  EXPECT_EQ(c.DateInfo(May2024(5))->Tag(), Variant(""));
  EXPECT_EQ(c.DateInfo(Day(2024, 6, 10))->Tag(), Variant(""));
}

TEST_F(DateTagsTest, TagMethodsLeaveTheErrorStateAlone) {
  Velkoro& c = ShowingTags(2);
  // The failing call plants error 9004 as a marker: if a tag method reset the error state, the
  // number would no longer be there afterwards.
  EXPECT_RAISES(c.SetDFColor(Day(2030, 1, 5), 255), ErrorCode::kNotInPages, kOffThePages);
  ASSERT_EQ(c.CalError()->Num(), 9004);
  c.RegDateTag(May2024(5), Variant("ABC"));
  c.RegDateTag(May2024(5), Variant(""));
  c.ClearDateTag();
  EXPECT_EQ(c.CalError()->Num(), 9004);
  c.DateInfo(May2024(5));  // DateInfo clears it
  EXPECT_EQ(c.CalError()->Num(), 0);
}

TEST_F(DateTagsTest, PeekDateInfoAnswersAsDateInfoAndKeepsTheLastError) {
  host.bag().Set(BagKey("UserDate"), Variant("05/08:結婚記念日"));
  Velkoro& c = Loaded();
  c.RegDateTag(May2024(8), Variant("tag"));
  c.AddOnDate(May2024(8));
  EXPECT_RAISES(c.SetDFColor(Day(2030, 1, 5), 255), ErrorCode::kNotInPages, kOffThePages);
  ASSERT_EQ(c.CalError()->Num(), 9004);
  // The three dates cover a holiday, a day that has a tag, a user date and a selection at once,
  // and a day outside the pages.
  for (double date : {May2024(3), May2024(8), Day(2030, 1, 7)}) {
    auto peeked = c.PeekDateInfo(date);
    ASSERT_NE(peeked, nullptr);
    EXPECT_EQ(c.CalError()->Num(), 9004) << "the peek cleared the error";
    // DateInfo clears the error that the peek left standing, so the failing call at the end of the
    // pass sets it again for the next date.
    auto info = c.DateInfo(date);
    EXPECT_EQ(peeked->Properties(), info->Properties()) << ShortDateText(date);
    EXPECT_RAISES(c.SetDFColor(Day(2030, 1, 5), 255), ErrorCode::kNotInPages, kOffThePages);
  }
  // PeekDateInfo answers null for a date out of range, where DateInfo raises an overflow.
  EXPECT_EQ(c.PeekDateInfo(1e12), nullptr);
  EXPECT_EQ(c.CalError()->Num(), 9004);
}

TEST_F(DateTagsTest, DateInfoGathersHolidaysUserDatesAndRokuyouOfAnyMonth) {
  host.bag().Set(BagKey("UserDate"), Variant("05/08:結婚記念日,09/22:ｾｰﾙ"));
  Velkoro& c = Loaded();
  c.RegDateTag(May2024(3), Variant("tag"));
  struct Case {
    double date;
    Variant tag;
    bool holiday, furikae, user_date;
    std::string holiday_name, user_date_name;
    int16_t rokuyou;
    std::string rokuyou_name;
  };
  // Rokuyou from the lunar month starts 2024/04/09 (month 3), 2024/05/08 (4), 2009/09/19 (8).
  for (const Case& k : {
           // 3 May is day 25 of lunar month 3, and (3 + 25 - 2) mod 6 + 1 gives 3, the expected
           // number. 6 May is day 28, which gives 6.
           Case{May2024(3), Variant("tag"), true, false, false, "憲法記念日", "", 3, "先負"},
           Case{May2024(6), Variant(""), true, true, false, "振替休日", "", 6, "赤口"},
           Case{May2024(8), Variant(""), false, false, true, "", "結婚記念日", 4, "仏滅"},
           // Sandwiched between 敬老の日 and 秋分の日, years before the first page.
           Case{Day(2009, 9, 22), Variant(""), true, true, true, "休日", "ｾｰﾙ", 5, "大安"},
           // Past the lunar table: no Rokuyou.
           Case{Day(2030, 1, 7), Variant(""), false, false, false, "", "", 0, ""},
           // Lookups take the date as passed: a time of day finds no holiday.
           Case{May2024(6) + 0.5, Variant(""), false, false, false, "", "", 6, "赤口"},
       }) {
    auto info = c.DateInfo(k.date);
    const std::string what = ShortDateText(k.date);
    EXPECT_EQ(info->InfoDate(), k.date) << what;
    EXPECT_EQ(info->Tag(), k.tag) << what;
    EXPECT_FALSE(info->blnOnDate()) << what;
    EXPECT_EQ(info->blnHolyDay(), k.holiday) << what;
    EXPECT_EQ(info->blnFurikae(), k.furikae) << what;
    EXPECT_EQ(info->TagHolyDay(), Variant(k.holiday_name)) << what;
    EXPECT_EQ(info->blnUserDate(), k.user_date) << what;
    EXPECT_EQ(info->TagUserDate(), Variant(k.user_date_name)) << what;
    EXPECT_FALSE(info->blnDisableDate()) << what;
    EXPECT_EQ(info->intRokuyou(), k.rokuyou) << what;
    EXPECT_EQ(info->RokuyouName(), k.rokuyou_name) << what;
  }
  // The painted tables still describe the page.
  EXPECT_EQ(c.CurHolyDaysCount(), 4);
  EXPECT_EQ(c.CurPageInfo()->Month(), 5);
}

// Values outside the date range and NaN raise the platform's own overflow error, not one of the
// control's ErrorCode values.
TEST_F(DateTagsTest, ADateTheDateTypeCannotHoldIsRefusedAsAnOverflow) {
  Velkoro& c = Loaded();
  const PlatformError overflow = PlatformError::kOverflow;
  EXPECT_RAISES(c.DateInfo(1e12), overflow, Description(overflow));
  EXPECT_RAISES(c.RegDateTag(-1e9, Variant("x")), overflow, Description(overflow));
  EXPECT_RAISES(c.SetDFColor(std::nan(""), 255), overflow, Description(overflow));
}

}  // namespace
}  // namespace velkoro
