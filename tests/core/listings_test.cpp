#include <gtest/gtest.h>

#include <fstream>

#include "core/control_fixture.h"
#include "support/bag_key.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

class ListingsTest : public ControlTest {};

TEST_F(ListingsTest, AYearListIsSortedAndMarksSubstituteAndSandwichedDays) {
  Velkoro& c = Loaded();
  EXPECT_EQ(c.YearHolyDaysCount(), 0);
  c.GetYearHolyDays(2009);
  // 17 is the 13 default rules, the two equinox days, and the substitute and sandwiched days
  // looked up below.
  ASSERT_EQ(c.YearHolyDaysCount(), 17);
  for (int16_t i = 1; i < c.YearHolyDaysCount(); ++i) {
    EXPECT_LT(c.YearHolyDays(i - 1)->HolyDay(), c.YearHolyDays(i)->HolyDay());
  }
  // Gives an empty pointer when the date is not in the list, so a caller can test for it. The
  // empty result is spelled out as a shared_ptr because both returns of the lambda must have one
  // type.
  auto find = [&](std::chrono::year_month_day d) {
    for (int16_t i = 0; i < c.YearHolyDaysCount(); ++i) {
      if (c.YearHolyDays(i)->HolyDay() == ToSerial(DateKey(d))) return c.YearHolyDays(i);
    }
    return std::shared_ptr<TypeHolyDayList>();
  };
  auto substitute =
      find(std::chrono::year{2009} / 5 / 6);  // 5/3 was a Sunday, 5/4 and 5/5 holidays already
  ASSERT_TRUE(substitute);
  EXPECT_TRUE(substitute->Furikae());
  EXPECT_EQ(substitute->HolyDayTag().DisplayText(), "振替休日");
  auto sandwiched = find(std::chrono::year{2009} / 9 / 22);
  ASSERT_TRUE(sandwiched);
  EXPECT_TRUE(sandwiched->Furikae());
  EXPECT_EQ(sandwiched->HolyDayTag().DisplayText(), "休日");
  EXPECT_FALSE(find(std::chrono::year{2009} / 9 / 21)->Furikae());

  c.GetYearHolyDays(2010);  // a second year replaces the first completely
  EXPECT_EQ(ToDateKey(c.YearHolyDays(0)->HolyDay()).YearMonthDay().year(), std::chrono::year{2010});
}

// A year asked for again is the year of the rules in force: loading other rules, turning
// holidays off and on, and loading a definition file that fixes an equinox day each show.
TEST_F(ListingsTest, AYearAskedForAgainFollowsTheRulesInForce) {
  // Asks for the year anew at each call, so a list kept from an earlier answer would show up as
  // out of date.
  auto listing = [](Velkoro& c, int16_t year) {
    c.GetYearHolyDays(year);
    std::vector<std::string> days;
    for (int16_t i = 0; i < c.YearHolyDaysCount(); ++i) {
      days.push_back(ShortDateText(c.YearHolyDays(i)->HolyDay()) + " " +
                     c.YearHolyDays(i)->HolyDayTag().DisplayText());
    }
    return days;
  };
  Velkoro& c = Created();
  const std::vector<std::string> defaults = listing(c, 2024);
  ASSERT_EQ(defaults.size(), 19u);
  ASSERT_EQ(defaults[4], "2024/03/20 春分の日");

  host.bag().Set(BagKey("HolyDay"), Variant("03/03:雛祭り,03/04:翌日"));
  host.set_user_mode(HeadlessHost::UserMode::kDesign);
  c.Load();
  // 3 March 2024 is a Sunday and the 4th is a holiday already, so the substitute day moves on to
  // the 5th. The autumn equinox day falls on a Sunday too, which makes the 23rd a holiday.
  const std::vector<std::string> own{"2024/03/03 雛祭り",   "2024/03/04 翌日",
                                     "2024/03/05 振替休日", "2024/03/20 春分の日",
                                     "2024/09/22 秋分の日", "2024/09/23 振替休日"};
  EXPECT_EQ(listing(c, 2024), own);
  c.SetProperty("UseHolyDay", Variant(int16_t{0}));
  EXPECT_TRUE(listing(c, 2024).empty());
  c.SetProperty("UseHolyDay", Variant(int16_t{1}));
  EXPECT_EQ(listing(c, 2024), own);

  const test::ScratchFolder folder("velkoro-listing");
  const std::string path = folder.PathOf("velkoro_listing_datedef.txt");
  std::ofstream(path) << "[VERNALEX]\r\n2024/03/21\r\n";
  host.bag().Set(BagKey("DateDefFile"), Variant(path));
  host.set_user_mode(HeadlessHost::UserMode::kRun);
  c.Load();
  std::vector<std::string> fixed = own;
  fixed[3] = "2024/03/21 春分の日";
  EXPECT_EQ(listing(c, 2024), fixed);
}

// A year's listing holds exactly the days the date information calls holidays, by the rules and
// by the law alike, with their names and marks.
TEST_F(ListingsTest, AYearListingHoldsTheDaysTheDateInformationCallsHolidays) {
  for (int16_t by_law : {int16_t{0}, int16_t{1}}) {
    host.bag().Set(BagKey("HolidayLaw"), Variant(by_law));
    Velkoro& c = Loaded();
    for (int16_t year : {int16_t{1989}, int16_t{2019}, int16_t{2020}}) {
      c.GetYearHolyDays(year);
      int16_t next = 0;
      for (double day = ToSerial(DateKey(std::chrono::year{year} / 1 / 1));
           day <= ToSerial(DateKey(std::chrono::year{year} / 12 / 31)); ++day) {
        auto info = c.DateInfo(day);
        if (!info->blnHolyDay()) continue;
        // Stops before an index past the end, which would raise. A day missing from the list, or
        // one too many in it, shifts the pairing and fails the date comparison; extra days at the
        // very end are caught by the count after the loop.
        ASSERT_LT(next, c.YearHolyDaysCount()) << ShortDateText(day);
        auto entry = c.YearHolyDays(next++);
        EXPECT_EQ(entry->HolyDay(), day);
        EXPECT_EQ(entry->HolyDayTag(), info->TagHolyDay()) << ShortDateText(day);
        EXPECT_EQ(entry->Furikae(), info->blnFurikae()) << ShortDateText(day);
      }
      EXPECT_EQ(next, c.YearHolyDaysCount()) << year << " by law " << by_law;
    }
  }
}

// The listing is the year as it was computed: rules loaded after it, with other names, change
// neither its days nor their names (it keeps what its names are views into) until the year is
// asked for again.
TEST_F(ListingsTest, AYearListingOutlivesTheRulesItWasComputedFrom) {
  auto entries = [](Velkoro& c) {
    std::vector<std::string> days;
    for (int16_t i = 0; i < c.YearHolyDaysCount(); ++i) {
      days.push_back(ShortDateText(c.YearHolyDays(i)->HolyDay()) + " " +
                     c.YearHolyDays(i)->HolyDayTag().DisplayText() +
                     (c.YearHolyDays(i)->Furikae() ? " *" : ""));
    }
    return days;
  };
  Velkoro& c = Created();
  host.set_user_mode(HeadlessHost::UserMode::kDesign);
  // Names longer than a short string holds in place, so that a name left behind is freed memory.
  host.bag().Set(BagKey("HolyDay"), Variant("03/03:雛祭りの日の長い名前,03/04:その翌日の長い名前"));
  c.Load();
  c.GetYearHolyDays(2024);
  const std::vector<std::string> computed = entries(c);
  ASSERT_EQ(computed[0], "2024/03/03 雛祭りの日の長い名前");
  ASSERT_EQ(computed[2], "2024/03/05 振替休日 *");

  host.bag().Set(BagKey("HolyDay"), Variant("05/05:別の祝日の長い長い名前"));
  c.Load();
  EXPECT_EQ(entries(c), computed);
  c.GetYearHolyDays(2024);
  EXPECT_EQ(entries(c), (std::vector<std::string>{
                           "2024/03/20 春分の日", "2024/05/05 別の祝日の長い長い名前",
                           "2024/05/06 振替休日 *", "2024/09/22 秋分の日", "2024/09/23 振替休日 *"}));
}

// Each call gives an object of its own: one the host still holds keeps its values.
TEST_F(ListingsTest, AListingEntryTheHostHoldsStaysAsItWas) {
  Velkoro& c = Loaded();
  c.GetYearHolyDays(2009);
  std::shared_ptr<TypeHolyDayList> first = c.YearHolyDays(0);
  for (int16_t i = 1; i < c.YearHolyDaysCount(); ++i) {
    std::shared_ptr<TypeHolyDayList> other = c.YearHolyDays(i);
    // Compares the pointers, not the values. The object held by first stays alive, so no later
    // entry can reuse its address.
    EXPECT_NE(other, first);
    EXPECT_NE(other->HolyDay(), first->HolyDay());
  }
  EXPECT_EQ(first->HolyDay(), ToSerial(DateKey(std::chrono::year{2009} / 1 / 1)));
  EXPECT_EQ(first->HolyDayTag().DisplayText(), "元旦");
  c.GetYearUserDays(2009);
  EXPECT_EQ(c.YearHolyDays(0)->HolyDay(), first->HolyDay());
}

TEST_F(ListingsTest, UserDatesOfAYearAndOfTheShownMonth) {
  host.bag().Set(BagKey("UserDate"), Variant("12/24:イブ,05-2-1:母の日,05/20:記念日"));
  Velkoro& c = Loaded();
  EXPECT_EQ(c.CurUserDaysCount(), 2);  // May 2024: 母の日 on the 12th and the 20th
  EXPECT_EQ(c.CurUserDays(0)->UserDate(), ToSerial(DateKey(std::chrono::year{2024} / 5 / 12)));
  EXPECT_EQ(c.CurUserDays(0)->UserDateTag().DisplayText(), "母の日");
  c.MoveNextCal();
  EXPECT_EQ(c.CurUserDaysCount(), 0);
  c.GetYearUserDays(2024);
  ASSERT_EQ(c.YearUserDaysCount(), 3);
  // Sorted by date, not in the order of the bag: 12 May, 20 May, 24 December, so the rule written
  // first comes last.
  EXPECT_EQ(c.YearUserDays(2)->UserDateTag().DisplayText(), "イブ");
}

TEST_F(ListingsTest, AnIndexOutsideTheListIsRefusedWithItsTable) {
  Velkoro& c = Loaded();
  const std::string m9010 = "(Velkoroｴﾗｰ)  引数の値に誤りがあります\r\n(ﾌﾟﾛﾊﾟﾃｨ：'";
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  // Indexes start at 0, so the count itself is the first one refused. The other lists are empty,
  // as no user dates are set and no year was asked for, so they refuse even 0.
  int16_t count = c.CurHolyDaysCount();
  for (const Case& k : {
           Case{[&] { c.CurHolyDays(count); }, " CurHolyDays' , 値：" + std::to_string(count)},
           Case{[&] { c.CurHolyDays(-1); }, " CurHolyDays' , 値：-1"},
           Case{[&] { c.CurUserDays(0); }, " CurUserDays' , 値：0"},
           Case{[&] { c.YearHolyDays(0); }, " YearHolyDays' , 値：0"},
           Case{[&] { c.YearUserDays(0); }, " YearUserDays' , 値：0"}}) {
    EXPECT_RAISES(k.call(), ErrorCode::kBadArgumentValue, m9010 + k.text + " )");
  }
  EXPECT_EQ(c.CalError()->Num(), 9010);
  c.GetYearHolyDays(2024);
  EXPECT_EQ(c.CalError()->Num(), 0);
}

}  // namespace
}  // namespace velkoro
