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

// A span of days at once answers as each day alone: over both tables' whole ranges and past
// their ends, for spans starting anywhere (within a lunar month, on a first day, before or after
// the answered days), and for an empty table.
TEST(ComputedLunarTable, ASpanOfDaysIsEachDayAlone) {
  LunarTable computed, built_in, empty;
  SetComputedLunarTable(computed);
  SetLunarTable(built_in);
  const struct {
    const LunarTable* table;
    RokuyouDays days;
  } cases[] = {{&computed, kComputedRokuyouDays},
               {&built_in, kBuiltInRokuyouDays},
               {&computed, kBuiltInRokuyouDays},
               {&empty, kComputedRokuyouDays}};
  for (const auto& c : cases) {
    const DateKey from = c.days.first - std::chrono::days{40};
    const DateKey to = c.days.last + std::chrono::days{70};
    auto day_at = [&](size_t at) { return from + std::chrono::days{static_cast<int64_t>(at)}; };
    std::vector<int16_t> each;
    for (DateKey d = from; d <= to; ++d) {
      each.push_back(RokuyouOfDate(ToSerial(d), *c.table, c.days));
    }
    std::vector<int16_t> whole(each.size());
    RokuyouOfDays(from, *c.table, c.days, whole);
    ASSERT_EQ(whole, each);
    // Spans of 1 to 45 days from days near both ends and from every 997th day between them.
    std::vector<size_t> starts;
    for (size_t at = 0; at < 80; ++at) starts.insert(starts.end(), {at, each.size() - 1 - at});
    for (size_t at = 0; at < each.size(); at += 997) starts.push_back(at);
    for (size_t at : starts) {
      for (size_t length = 1; length <= 45 && at + length <= each.size(); ++length) {
        std::vector<int16_t> part(length);
        RokuyouOfDays(day_at(at), *c.table, c.days, part);
        const auto begin = each.begin() + static_cast<std::ptrdiff_t>(at);
        ASSERT_EQ(part, std::vector<int16_t>(begin, begin + static_cast<std::ptrdiff_t>(length)))
            << ShortDateText(ToSerial(day_at(at))) << " +" << length;
      }
    }
  }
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
