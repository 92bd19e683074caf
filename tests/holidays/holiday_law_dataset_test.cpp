// The law's holidays against the published dataset of the npm package @holiday-jp/holiday_jp,
// which the build installs (scripts/install-holiday-jp).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "holidays/holiday_law.h"
#include "koyomi/solar_events.h"
#include "platform/ole_date.h"
#include "support/holiday_dataset.h"

namespace velkoro {
namespace {

using test::IsoDate;

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2050;

// The dataset marks a substitute holiday by its holiday's name + " 振替休日" and calls a
// sandwiched day "休日"; the law's entries carry the CR LF mark for both.
bool DatasetIsDerived(const std::string& name) {
  return name == "休日" || name.ends_with(" 振替休日");
}

// The dataset, read once per test; a test skips, saying why, where it is not installed.
class HolidayLawDataset : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = test::HolidayDatasetPath();
    if (!std::filesystem::exists(path)) {
      GTEST_SKIP() << "the dataset of @holiday-jp/holiday_jp is not installed at " << path
                   << ": npm or its registry was unreachable when the build was configured "
                      "(see peers/holiday_jp/npm.log in the build folder); configure again to "
                      "retry";
    }
    dataset = test::ReadHolidayDataset(path);
    ASSERT_GT(dataset.size(), 1000u) << "too few entries read from " << path;
  }
  std::map<std::string, std::string> dataset;
};

TEST_F(HolidayLawDataset, AgreesWithThePublishedHolidaysOf1970To2050) {

  // Where the two name the same day differently. The dataset names the days of special laws by
  // the ceremony alone, or, for the enthronement in 2019, by their legal status; and it adds the
  // name スポーツの日 to 2019's 体育の日, a year before the renaming took effect.
  const std::map<std::string, std::pair<std::string, std::string>> kNamedOtherwise = {
      {"1989-02-24", {"昭和天皇の大喪の礼", "大喪の礼"}},
      {"1993-06-09", {"皇太子徳仁親王の結婚の儀", "結婚の儀"}},
      {"2019-05-01", {"天皇の即位の日", "休日（祝日扱い）"}},
      {"2019-10-22", {"即位礼正殿の儀", "休日（祝日扱い）"}},
      {"2019-10-14", {"体育の日", "体育の日（スポーツの日）"}},
  };

  HolidayInputs inputs;
  std::map<std::string, std::string> ours;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (const HolidayEntry& e : MonthHolidaysByLaw(CalendarMonth(year, month), inputs)) {
        ours[IsoDate(e.date)] = e.text;
      }
    }
  }
  for (const auto& [date, name] : dataset) {
    if (date.substr(0, 4) < std::to_string(kFirstYear) ||
        date.substr(0, 4) > std::to_string(kLastYear)) {
      continue;
    }
    auto it = ours.find(date);
    if (it == ours.end()) {
      ADD_FAILURE() << date << " " << name << ": a holiday in the dataset only";
      continue;
    }
    const std::string& entry = it->second;
    EXPECT_EQ(IsDerivedHolidayEntry(entry), DatasetIsDerived(name)) << date << " " << name;
    if (DatasetIsDerived(name)) continue;
    auto renamed = kNamedOtherwise.find(date);
    if (renamed != kNamedOtherwise.end()) {
      EXPECT_EQ(entry, renamed->second.first) << date;
      EXPECT_EQ(name, renamed->second.second) << date;
    } else {
      EXPECT_EQ(entry, name) << date;
    }
  }
  for (const auto& [date, entry] : ours) {
    EXPECT_TRUE(dataset.contains(date)) << date << " " << GetHolyDayTag(entry)
                                        << ": a holiday of the law only";
  }
}

// The days of the computed equinoxes are the published equinox holidays, which the government
// fixes each year from the observatory's computation.
TEST_F(HolidayLawDataset, ComputedEquinoxesFallOnThePublishedEquinoxDays) {
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (auto [degrees, name] : {std::pair{0, "春分の日"}, std::pair{180, "秋分の日"}}) {
      const std::string day = IsoDate(*SolarLongitudeDay(year, degrees));
      const auto it = dataset.find(day);
      EXPECT_TRUE(it != dataset.end() && it->second == name) << year << ": computed " << day;
    }
  }
}

}  // namespace
}  // namespace velkoro
