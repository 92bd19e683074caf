// The command loads today's calendar unless told otherwise: holidays by the law of each day and
// Rokuyou for 1873-2100; --control-defaults, the bag file or --set give the control's own.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli/cli_fixture.h"

namespace velkoro::test {
namespace {

// The newline ties the match to the end of a printed line, so a holiday printed with " *" after it
// is not found under its bare name. The start of the line is left open.
bool Has(const std::string& out, const std::string& line) {
  return out.find(line + "\n") != std::string::npos;
}

TEST_F(CliTest, HolidaysAreThoseOfTheLawOfEachYear) {
  RunResult y2026 = Run({"holidays", "2026"});
  ASSERT_EQ(y2026.exit_status, 0) << y2026.err;
  EXPECT_TRUE(Has(y2026.out, "2026/02/23 月 天皇誕生日")) << y2026.out;
  EXPECT_TRUE(Has(y2026.out, "2026/08/11 火 山の日"));
  EXPECT_TRUE(Has(y2026.out, "2026/10/12 月 スポーツの日"));
  EXPECT_EQ(y2026.out.find("2026/12/23"), std::string::npos);

  // 30 April and 2 May are days off because each lies between two holidays: 29 April and 1 May,
  // then 1 May and 3 May.
  RunResult y2019 = Run({"holidays", "2019"});
  for (const char* line : {"2019/04/30 火 休日 *", "2019/05/01 水 天皇の即位の日",
                           "2019/05/02 木 休日 *", "2019/10/22 火 即位礼正殿の儀"}) {
    EXPECT_TRUE(Has(y2019.out, line)) << line << "\n" << y2019.out;
  }
}

TEST_F(CliTest, RokuyouCoversEveryDayFrom1873To2100) {
  EXPECT_EQ(Run({"rokuyou", "2026-12-24"}).out, "2026/12/24 2 友引\n");
  // Outside the range the number is 0 and the line ends there, with no name. Each pair of dates
  // straddles one edge.
  EXPECT_EQ(Run({"rokuyou", "1872-12-31", "1873-01-01"}).out,
            "1872/12/31 0\n1873/01/01 2 友引\n");
  EXPECT_EQ(Run({"rokuyou", "2100-12-31", "2101-01-01"}).out,
            "2100/12/31 6 赤口\n2101/01/01 0\n");
}

TEST_F(CliTest, TheControlsOwnDefaultsOnRequestOrFromTheBag) {
  RunResult own = Run({"--control-defaults", "holidays", "2026"});
  EXPECT_TRUE(Has(own.out, "2026/12/23 水 天皇誕生日")) << own.out;
  EXPECT_TRUE(Has(own.out, "2026/01/01 木 元旦"));
  EXPECT_EQ(Run({"rokuyou", "2026-12-24", "--control-defaults"}).out, "2026/12/24 0\n");

  EXPECT_TRUE(Has(Run({"--set", "HolidayLaw=0", "holidays", "2026"}).out,
                  "2026/12/23 水 天皇誕生日"));
  // The temporary stream closes at the end of the statement, so the file is complete before Run
  // reads it.
  std::ofstream(dir_ / "bag.json") << R"({"RokuyouRange": 0})";
  EXPECT_EQ(Run({"--props", "bag.json", "rokuyou", "2026-12-24"}).out, "2026/12/24 0\n");
  // The control's defaults do not undo what the bag says.
  std::ofstream(dir_ / "bag.json") << R"({"HolidayLaw": 1})";
  // Law 1 from the bag puts the birthday on 23 February; had the flag won, it would fall on 23
  // December, as above.
  EXPECT_TRUE(Has(Run({"--control-defaults", "--props", "bag.json", "holidays", "2026"}).out,
                  "2026/02/23 月 天皇誕生日"));

  // Today's calendar shows up in props as ordinary property values, and the flag turns the law
  // back to 0.
  RunResult saved = Run({"props"});
  EXPECT_NE(saved.out.find("\"HolidayLaw\": 1"), std::string::npos) << saved.out;
  EXPECT_NE(saved.out.find("\"RokuyouRange\": 1"), std::string::npos);
  EXPECT_NE(Run({"--control-defaults", "props"}).out.find("\"HolidayLaw\": 0"),
            std::string::npos);

  // The flag is refused here with status 2 rather than ignored.
  RunResult script = Run({"--control-defaults", "script", "-"});
  EXPECT_EQ(script.exit_status, 2);
  EXPECT_NE(script.err.find("--control-defaults does not apply to script"), std::string::npos)
      << script.err;
}

}  // namespace
}  // namespace velkoro::test
