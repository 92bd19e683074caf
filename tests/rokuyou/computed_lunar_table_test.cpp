#include "rokuyou/computed_lunar_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ole_date.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

Entries Readable(const LunarTable& table, int first_year, int last_year) {
  Entries out;
  for (const LunarMonthStart& e : table) {
    int year = YearNumber(e.first_day.YearMonthDay().year());
    if (year >= first_year && year <= last_year) {
      out.emplace_back(ShortDateText(ToSerial(e.first_day)), e.month);
    }
  }
  return out;
}

TEST(ComputedLunarTable, AgreesWithTheBuiltInTableEntryByEntry) {
  LunarTable built_in;
  SetLunarTable(built_in);
  LunarTable computed;
  SetComputedLunarTable(computed);
  EXPECT_EQ(Readable(computed, 1997, 2025), Readable(built_in, 1997, 2025));
}

TEST(ComputedLunarTable, LeapMonthsIncludingTheResolutionOf2033) {
  LunarTable computed;
  SetComputedLunarTable(computed);
  // A leap 10th month in 1984; in 2033, where the months holding the equinox and the solstice
  // leave no room, the leap 11th month the calendar publishers adopted.
  EXPECT_EQ(Readable(computed, 1984, 1984).back(), (std::pair<std::string, int>{"1984/12/22", 11}));
  Entries late_2033;
  for (auto& e : Readable(computed, 2033, 2034)) {
    if (e.first >= "2033/08" && e.first < "2034/03") late_2033.push_back(e);
  }
  EXPECT_EQ(late_2033, (Entries{
                           {"2033/08/25", 8},
                           {"2033/09/23", 9},
                           {"2033/10/23", 10},
                           {"2033/11/22", 11},
                           {"2033/12/22", 11},
                           {"2034/01/20", 12},
                           {"2034/02/19", 1},
                       }));
}

TEST(ComputedLunarTable, AnswersForItsDaysOnly) {
  LunarTable computed;
  SetComputedLunarTable(computed);
  auto rokuyou = [&](int y, int m, int d) {
    return RokuyouOfDate(ToSerial(DateKey(std::chrono::year{y} / m / d)), computed,
                         kComputedRokuyouDays);
  };
  // 1873-01-01 was the 3rd day of the 12th month of Meiji 5, the day the solar calendar replaced
  // the lunisolar one: (3 + 5) mod 6 = 2.
  EXPECT_EQ(rokuyou(1873, 1, 1), 2);
  EXPECT_EQ(rokuyou(1872, 12, 31), 0);
  // 2026-12-24 is day 16 of the 11th month (from 12-09): (16 + 4) mod 6 = 2.
  EXPECT_EQ(rokuyou(2026, 12, 24), 2);
  // 2100-12-31 is day 1 of the 12th month: (1 + 5) mod 6 = 0, which counts as 6.
  EXPECT_EQ(rokuyou(2100, 12, 31), 6);
  EXPECT_EQ(rokuyou(2101, 1, 1), 0);
  // The built-in range is the default, whatever the table holds.
  EXPECT_EQ(RokuyouOfDate(ToSerial(DateKey(std::chrono::year{2026} / 12 / 24)), computed), 0);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The generator's report as tools/README.md quotes it, between its marker and the fence after.
std::string QuotedReport() {
  const std::string readme = ReadFile(std::filesystem::path(VELKORO_SOURCE_DIR) / "tools/README.md");
  const std::string marker = "<!-- generator report -->\n```\n";
  size_t start = readme.find(marker);
  if (start == std::string::npos) return {};
  start += marker.size();
  return readme.substr(start, readme.find("```", start) - start);
}

// The generator takes a while, so one run checks all its outputs.
TEST(LunarGenerator, ReproducesTheEmbeddedTablesAndTheReportTheReadmeQuotes) {
  const test::ScratchFolder folder("velkoro-lunar");
  const auto table = folder.path() / "table.h";
  const auto report = folder.path() / "report.txt";
  const auto solar_events = folder.path() / "solar_events.h";
  const std::string command = std::string(VELKORO_LUNAR_GENERATOR) + " --report " +
                              report.string() + " --solar-events " + solar_events.string() +
                              " > " + table.string();
  const int status = std::system(command.c_str());
  const std::string table_text = ReadFile(table);
  const std::string report_text = ReadFile(report);

  ASSERT_EQ(status, 0) << command;
  EXPECT_EQ(table_text, ReadFile(std::filesystem::path(VELKORO_SOURCE_DIR) /
                                 "src/rokuyou/computed_lunar_months.h"))
      << "regenerate: build/test/generate_lunar_months > src/rokuyou/computed_lunar_months.h";
  EXPECT_EQ(ReadFile(solar_events), ReadFile(std::filesystem::path(VELKORO_SOURCE_DIR) /
                                             "src/koyomi/computed_solar_events.h"))
      << "regenerate: build/test/generate_lunar_months --solar-events "
         "src/koyomi/computed_solar_events.h";
  EXPECT_NE(report_text.find("Events within ten minutes of midnight"), std::string::npos);
  EXPECT_EQ(report_text, QuotedReport()) << "tools/README.md quotes another report";
}

}  // namespace
}  // namespace velkoro
