// velkoro info: everything the control knows of a day, one "Name: value" line per property:
// DateInfo's, then the traditional calendar's notes.

#include <array>
#include <fstream>
#include <string>

#include "cli/cli_fixture.h"

namespace velkoro::test {
namespace {

constexpr std::array<std::string_view, 13> kNames = {
    "InfoDate",    "Tag",         "blnOnDate",      "blnHolyDay", "blnFurikae",
    "blnUserDate", "TagUserDate", "blnDisableDate", "intRokuyou", "RokuyouName",
    "TagHolyDay",  "blnBusinessDay", "ClosedReason"};

std::string InfoLines(const std::array<std::string, 13>& values) {
  std::string lines;
  for (size_t i = 0; i < kNames.size(); ++i)
    lines += std::string(kNames[i]) + ": " + values[i] + "\n";
  return lines;
}

TEST_F(CliTest, InfoPrintsTheDateInformationInItsOrder) {
  std::ofstream(dir_ / "bag.json") << R"({"UserDate": "09/20:誕生日"})";
  struct Case {
    Args args;
    std::array<std::string, 13> values;
  };
  // September 2009: 敬老の日 is the third Monday, the 21st; the 22nd lies between it and the
  // equinox on the 23rd. The eighth lunar month starts on the 19th, so the 20th is its second
  // day: Rokuyou (8 + 2) mod 6 = 4, 先負.
  const Case cases[] = {
      {{"info", "2009-09-22"},
       {"2009/09/22", "", "False", "True", "True", "False", "", "False", "5", "大安", "休日", "False", "休日"}},
      {{"info", "2009/09/21"},
       {"2009/09/21", "", "False", "True", "False", "False", "", "False", "4", "仏滅", "敬老の日", "False",
        "敬老の日"}},
      {{"--set", "UseHolyDay=0", "info", "2009-09-22"},
       {"2009/09/22", "", "False", "False", "False", "False", "", "False", "5", "大安", "", "True", ""}},
      {{"--props", "bag.json", "info", "2009-09-20"},
       {"2009/09/20", "", "False", "False", "False", "True", "誕生日", "False", "3", "先負", "", "False",
        "週休日"}},
      {{"info", "2009-09-20", "--props", "bag.json", "--set", "UserDate=09/20:記念日"},
       {"2009/09/20", "", "False", "False", "False", "True", "記念日", "False", "3", "先負", "", "False",
        "週休日"}},
      // Beyond the lunar table.
      {{"info", "2026-01-01"},
       {"2026/01/01", "", "False", "True", "False", "False", "", "False", "0", "", "元旦", "False", "元旦"}},
      // A closure names the day; an open day is worked whatever the week says.
      {{"--set", "ClosedDays=09/20..09/22:社員旅行", "info", "2009-09-22"},
       {"2009/09/22", "", "False", "True", "True", "False", "", "False", "5", "大安", "休日",
        "False", "休日"}},
      {{"--set", "ClosedDays=09/20..09/22:社員旅行", "--set", "BusinessHolidays=0", "info",
        "2009-09-22"},
       {"2009/09/22", "", "False", "True", "True", "False", "", "False", "5", "大安", "休日",
        "False", "社員旅行"}},
      {{"--set", "OpenDays=2009/09/20", "--set", "ClosedDays=09/20:x", "info", "2009-09-20"},
       {"2009/09/20", "", "False", "False", "False", "False", "", "False", "3", "先負", "", "True",
        ""}},
  };
  for (const Case& c : cases) {
    RunResult r = Run(ControlDefaults(c.args));
    EXPECT_EQ(r.exit_status, 0) << Joined(ControlDefaults(c.args)) << r.err;
    // DateInfo's lines come first; the notes that follow have a test of their own.
    const std::string info_lines = InfoLines(c.values);
    EXPECT_EQ(r.out.substr(0, info_lines.size()), info_lines) << Joined(ControlDefaults(c.args));
    EXPECT_EQ(r.err, "") << Joined(ControlDefaults(c.args));
  }
}

TEST_F(CliTest, InfoPrintsTheDaysNotesAfterItsDateInformation) {
  struct Case {
    std::string day;
    std::string notes;  // the lines from Kyureki on
  };
  const Case cases[] = {
      {"2026-12-22",
       "Kyureki: 11月14日\nSekki: 冬至\nKyurekiYear: 2026\nKyurekiMonth: 11\nKyurekiDay: 14\n"
       "blnUruZuki: False\nZassetsu: \nKanshi: 庚午\nYearKanshi: 丙午\nMoonAge: 13.1\n"},
      {"2024-05-01",
       "Kyureki: 3月23日\nSekki: \nKyurekiYear: 2024\nKyurekiMonth: 3\nKyurekiDay: 23\n"
       "blnUruZuki: False\nZassetsu: 八十八夜・土用の丑の日\nKanshi: 乙丑\nYearKanshi: 甲辰\n"
       "MoonAge: 22.4\n"},
      // Outside the astronomical table the sexagenary names remain.
      {"1850-01-01",
       "Kyureki: \nSekki: \nKyurekiYear: 0\nKyurekiMonth: 0\nKyurekiDay: 0\n"
       "blnUruZuki: False\nZassetsu: \nKanshi: 壬子\nYearKanshi: 庚戌\nMoonAge: \n"},
  };
  for (const Case& c : cases) {
    const Args args = ControlDefaults({"info", c.day});
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    const size_t notes = r.out.find("Kyureki: ");
    ASSERT_NE(notes, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(notes), c.notes) << Joined(args);
  }
}

}  // namespace
}  // namespace velkoro::test
