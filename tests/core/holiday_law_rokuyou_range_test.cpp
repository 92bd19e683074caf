// The two switches of today's calendar on the control: HolidayLaw (national holidays by the law
// of each day, read at load) and RokuyouRange (the computed lunar table of 1873-2100, applied at
// once).

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "automation/registry.h"
#include "core/control_fixture.h"
#include "platform/text_file.h"
#include "support/bag_key.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

using Listing = std::vector<std::pair<std::string, std::string>>;

class TodaysCalendarTest : public ControlTest {
 protected:
  // GetYearHolyDays has to come first: it fills the list that YearHolyDaysCount and the zero-based
  // YearHolyDays then read. Dates are turned into text so that a failed check is readable.
  Listing Year(int16_t year) {
    control->GetYearHolyDays(year);
    Listing out;
    for (int16_t i = 0; i < control->YearHolyDaysCount(); ++i) {
      auto entry = control->YearHolyDays(i);
      out.emplace_back(ShortDateText(entry->HolyDay()), entry->HolyDayTag().DisplayText());
    }
    return out;
  }
  // Asks through DateInfo, as a user of the control would. The answer is 0 for a day that no lunar
  // table covers.
  int16_t RokuyouOf(int y, int m, int d) {
    return control->DateInfo(ToSerial(DateKey(std::chrono::year{y} / m / d)))->intRokuyou();
  }
  // Date and name must both match, so the same holiday on another day, or another name on the same
  // day, counts as not listed.
  bool Lists(const Listing& year, const std::string& date, const std::string& name) {
    return std::find(year.begin(), year.end(), std::pair{date, name}) != year.end();
  }
};

TEST_F(TodaysCalendarTest, BothAreInTheRegistryWithTheirDispids) {
  const automation::Member* law = automation::FindMember("HolidayLaw", automation::kCallOrGet);
  const automation::Member* range = automation::FindMember("RokuyouRange", automation::kCallOrGet);
  ASSERT_NE(law, nullptr);
  ASSERT_NE(range, nullptr);
  // Automation clients may bind to a member by its dispid instead of its name, so these numbers
  // have to stay fixed even if the registry is rearranged.
  EXPECT_EQ(static_cast<uint32_t>(law->dispid), 0x680300BFu);
  EXPECT_EQ(static_cast<uint32_t>(range->dispid), 0x680300BEu);
}

TEST_F(TodaysCalendarTest, TheLawReplacesTheHolidayListAtLoad) {
  Loaded();
  Listing rules_2026 = Year(2026);
  EXPECT_TRUE(Lists(rules_2026, "2026/12/23", "天皇誕生日"));

  // The bag belongs to the host and outlives the control: Loaded() creates a new control that
  // reads what is set here. Values set after that call would not be seen until the next load.
  host.bag().Set(BagKey("HolidayLaw"), int16_t{1});
  host.bag().Set(BagKey("HolyDay"), "01/01:元旦,12/24:イブ");  // names no holiday by the law
  Loaded();
  Listing law_2026 = Year(2026);
  EXPECT_TRUE(Lists(law_2026, "2026/01/01", "元日"));
  EXPECT_TRUE(Lists(law_2026, "2026/02/23", "天皇誕生日"));
  EXPECT_TRUE(Lists(law_2026, "2026/08/11", "山の日"));
  EXPECT_TRUE(Lists(law_2026, "2026/10/12", "スポーツの日"));
  EXPECT_FALSE(Lists(law_2026, "2026/12/23", "天皇誕生日"));
  EXPECT_FALSE(Lists(law_2026, "2026/12/24", "イブ"));
  // Sixteen named holidays and two derived ones: 6 May, because 3 May is a Sunday and the 4th and
  // 5th are holidays already, and 22 September, which lies between two holidays. The exact count
  // also rules out extra days from the HolyDay list.
  EXPECT_EQ(law_2026.size(), 18u);
  // 30 April 2019 is a holiday only because it lies between two others, yet it sets the same
  // blnFurikae flag as a day moved from a Sunday.
  auto info = control->DateInfo(ToSerial(DateKey(std::chrono::year{2019} / 4 / 30)));
  EXPECT_TRUE(info->blnHolyDay());
  EXPECT_TRUE(info->blnFurikae());
  EXPECT_EQ(info->TagHolyDay(), Variant("休日"));

  // UseHolyDay 0 still turns every holiday off.
  host.bag().Set(BagKey("UseHolyDay"), int16_t{0});
  Loaded();
  EXPECT_TRUE(Year(2026).empty());
}

TEST_F(TodaysCalendarTest, TheLawTakesEffectAtTheNextLoadAndIsRefusedAtRunTime) {
  Velkoro& c = Loaded();
  EXPECT_RAISES(c.SetProperty("HolidayLaw", int16_t{1}), ErrorCode::kNotAtRunTime,
                describe::Property(ErrorCode::kNotAtRunTime, "HolidayLaw", "1"));
  // The refused assignment must leave the old value in place, not just raise the error.
  EXPECT_EQ(c.GetProperty("HolidayLaw"), Variant(int16_t{0}));

  // Loaded() replaces the control and destroys the one before it, so `c` must not be used from
  // here on.
  Velkoro& designed = Loaded(HeadlessHost::UserMode::kDesign);
  designed.SetProperty("HolidayLaw", int16_t{1});
  // At design time the value is accepted, but the holidays already loaded still follow the rule
  // list until a load reads the property again.
  EXPECT_TRUE(Lists(Year(2026), "2026/12/23", "天皇誕生日"));
  // The bag is emptied first, so that the value found afterwards can only have been written by
  // Save.
  host.bag().RemoveAll();
  designed.Save();
  EXPECT_EQ(host.bag().Item(BagKey("HolidayLaw")), Variant(int16_t{1}));
  Loaded();
  EXPECT_TRUE(Lists(Year(2026), "2026/02/23", "天皇誕生日"));
}

TEST_F(TodaysCalendarTest, DefinitionFileDaysComeOnTopOfTheLaw) {
  const test::ScratchFolder folder("velkoro-law");
  const auto file = folder.path() / "velkoro-law-datedef.txt";
  // 01/01 repeats a rule of HolyDay, which the law does not read; the equinox is moved.
  std::ofstream(file, std::ios::binary) << Utf8ToCp932(
      "[OTHER]\r\n01/01:元旦\r\n05/01:メーデー\r\n[VERNALEX]\r\n2030/03/21\r\n"
      "[OTHER_NAME1]\r\n代休\r\n");
  host.bag().Set(BagKey("HolidayLaw"), int16_t{1});
  host.bag().Set(BagKey("DateDefFile"), file.string());
  Loaded();
  // The file can go once the control is loaded: the checks below, including the one for 2030, work
  // from what the load kept in memory.
  std::filesystem::remove(file);
  Listing y2026 = Year(2026);
  EXPECT_TRUE(Lists(y2026, "2026/01/01", "元日"));  // the national holiday keeps its day
  EXPECT_TRUE(Lists(y2026, "2026/05/01", "メーデー"));
  // 3 May 2026 is a Sunday and the two days after it are holidays, so the substitute falls on the
  // 6th. The law supplies the day and [OTHER_NAME1] of the file its name.
  EXPECT_TRUE(Lists(y2026, "2026/05/06", "代休"));
  // The computed equinox of 2030 is 20 March; the [VERNALEX] line moves it to the 21st and the
  // law's name for it stays.
  EXPECT_TRUE(Lists(Year(2030), "2030/03/21", "春分の日"));
  EXPECT_EQ(control->CalError()->Num(), 0);
}

TEST_F(TodaysCalendarTest, RokuyouRangeRebuildsTheLunarTableAtOnce) {
  Velkoro& c = Loaded();
  // The built-in table still answers for the end of 2025 but not for December 2026, so these two
  // dates tell which table is in use.
  EXPECT_EQ(RokuyouOf(2026, 12, 24), 0);
  EXPECT_EQ(RokuyouOf(2025, 12, 31), 4);

  // No load in between: the assignment alone rebuilds the table of the running control and reports
  // the change to the host.
  c.SetProperty("RokuyouRange", int16_t{1});
  EXPECT_EQ(host.changes().back(), "RokuyouRange");
  EXPECT_EQ(RokuyouOf(2026, 12, 24), 2);
  EXPECT_EQ(RokuyouOf(1873, 1, 1), 2);
  EXPECT_EQ(RokuyouOf(1872, 12, 31), 0);
  EXPECT_EQ(RokuyouOf(2100, 12, 31), 6);
  EXPECT_EQ(RokuyouOf(2101, 1, 1), 0);
  EXPECT_EQ(RokuyouOf(2025, 12, 31), 4);  // the same where the built-in table answers

  // Anything but 1 is the built-in table again.
  c.SetProperty("RokuyouRange", "yes");
  EXPECT_EQ(RokuyouOf(2026, 12, 24), 0);

  // Read at load, too.
  host.bag().Set(BagKey("RokuyouRange"), int16_t{1});
  Loaded();
  EXPECT_EQ(RokuyouOf(2026, 12, 24), 2);
}

TEST_F(TodaysCalendarTest, RokuyouRangeAtDesignTimeIsKeptForTheLoad) {
  Velkoro& c = Loaded(HeadlessHost::UserMode::kDesign);
  c.SetProperty("RokuyouRange", int16_t{1});
  // The value is kept although nothing is computed from it yet, so that it can be saved and take
  // effect when the control is loaded for running.
  EXPECT_EQ(c.GetProperty("RokuyouRange"), Variant(int16_t{1}));
  EXPECT_EQ(RokuyouOf(2026, 12, 24), 0);  // no lunar table at design time
}

}  // namespace
}  // namespace velkoro
