// What the designer edits on the pages reaches the running application through the saved bag.

#include <gtest/gtest.h>

#include <string>

#include "dates/annual_rules.h"
#include "propertypages/general_page.h"
#include "propertypages/holiday_page.h"
#include "propertypages/page_fixture.h"
#include "propertypages/user_date_page.h"

namespace velkoro {
namespace {

using test::PageTest;

// Three pages share one site and so edit the same selected control. Each is filled before its
// edits, because a fill replaces what the page shows, and each applies its own part.
TEST_F(PageTest, ValuesAppliedOnThePagesAreSavedAndLoadWithTheControl) {
  Velkoro& designed = Designed();
  VelkoroPp1 general(site);
  general.SelectionChanged();
  general.Enter(general.cmbReki, int16_t{1});
  general.Apply();

  VelkoroPp2 holidays(site);
  holidays.SelectionChanged();
  holidays.Enter(holidays.TxtHolyDay, "7/7");
  holidays.Enter(holidays.TxtHolyDayName, "七夕");
  holidays.Click(holidays.CmdUpd);
  holidays.Apply();

  VelkoroPp3 user_dates(site);
  user_dates.SelectionChanged();
  // Month 5, second week, weekday 1 for Sunday. In May 2024 the first Sunday is the 5th, so the
  // rule gives the 12th; it is stored with the month padded, as 05-2-1.
  user_dates.Type(user_dates.TxtUserDay, "5-2-1");
  user_dates.Type(user_dates.TxtUserDayName, "母の日");
  user_dates.Click(user_dates.CmdUpd);
  user_dates.Apply();
  // Saving has to come before the next load, since the bag is what carries the values over to the
  // running control.
  designed.Save();

  Velkoro& running = Loaded(HeadlessHost::UserMode::kRun);
  EXPECT_EQ(running.GetProperty("Reki"), Variant(int16_t{1}));
  EXPECT_EQ(running.GetProperty("HolyDay"),
            Variant(std::string(kDefaultHolidayList) + ",07/07:七夕"));
  EXPECT_EQ(running.GetProperty("UserDate"), Variant("05-2-1:母の日"));
  EXPECT_EQ(combo().Text(), "令和06年05月");
  // The second Sunday of May 2024 is the 12th.
  ASSERT_EQ(running.CurUserDaysCount(), 1);
  EXPECT_EQ(running.CurUserDays(0)->UserDate(),
            ToSerial(DateKey(std::chrono::year{2024} / 5 / 12)));
  EXPECT_EQ(running.CurUserDays(0)->UserDateTag(), Variant("母の日"));
  // CurHolyDays covers the page shown, so the calendar moves to July to find the 7th.
  running.MoveDirectCal(2024, 7);
  bool tanabata = false;
  for (int16_t i = 0; i < running.CurHolyDaysCount(); ++i) {
    auto holiday = running.CurHolyDays(i);
    if (holiday->HolyDay() == ToSerial(DateKey(std::chrono::year{2024} / 7 / 7)))
      tanabata = holiday->HolyDayTag() == "七夕";
  }
  EXPECT_TRUE(tanabata);
}

}  // namespace
}  // namespace velkoro
