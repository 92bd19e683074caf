// velkoro koyomi and velkoro wareki: the traditional calendar's notes of each day, and dates in
// Japanese-era years written, read and refused.

#include <nlohmann/json.hpp>

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "koyomi/day_notes.h"
#include "platform/ole_date.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::test {
namespace {

TEST_F(CliTest, KoyomiPrintsOneLineOfNotesADay) {
  const RunResult r = Run({"koyomi", "2026-12-22", "2026/12/23"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                              "2026/12/22 火 旧11月14日 赤口 冬至 庚午 月齢13.1",
                              "2026/12/23 水 旧11月15日 先勝 辛未 月齢14.1",
                          }));
  // Outside the computed years only the sexagenary name is known.
  EXPECT_EQ(Run({"koyomi", "1872-12-31"}).out, "1872/12/31 火 壬子\n");
  EXPECT_EQ(Run({"koyomi", "2026-12-23", "2026-12-22"}).exit_status, 2);
}

TEST_F(CliTest, KoyomiJsonHasExactlyTheNamedMembers) {
  const RunResult r = Run({"koyomi", "2024-07-19", "2024-07-20", "--json"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const nlohmann::ordered_json days = nlohmann::ordered_json::parse(r.out);
  ASSERT_EQ(days.size(), 2u);
  const nlohmann::ordered_json& first = days[0];
  std::vector<std::string> members;
  for (const auto& [key, value] : first.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"date", "weekday", "kyureki", "rokuyou", "sekki",
                                               "zassetsu", "kanshi", "year_kanshi", "moon_age"}));
  EXPECT_EQ(first["date"], "2024-07-19");
  EXPECT_EQ(first["kyureki"], (nlohmann::ordered_json{{"year", 2024}, {"month", 6}, {"day", 14}, {"leap", false}}));
  EXPECT_TRUE(first["sekki"].is_null());
  EXPECT_EQ(first["zassetsu"], (nlohmann::ordered_json{"土用入り"}));
  EXPECT_EQ(first["year_kanshi"], "甲辰");
  EXPECT_TRUE(first["moon_age"].is_number());
  const nlohmann::json outside = nlohmann::json::parse(Run({"koyomi", "2101-01-01", "--json"}).out);
  EXPECT_TRUE(outside[0]["kyureki"].is_null());
  EXPECT_TRUE(outside[0]["moon_age"].is_null());
  EXPECT_EQ(outside[0]["rokuyou"], "");
  EXPECT_EQ(outside[0]["zassetsu"], nlohmann::json::array());
}

// The listing is written by hand, a block at a time; nlohmann's own writing of each day's notes
// is what it must give, byte for byte, over more than one block, a new year and the table's end.
TEST_F(CliTest, KoyomiJsonIsWhatTheJsonLibraryWritesFromEachDaysNotes) {
  using Json = nlohmann::ordered_json;
  const DateKey first(std::chrono::year{2099} / 12 / 1);
  const DateKey last(std::chrono::year{2101} / 1 / 31);
  std::string expected = "[";
  for (DateKey day = first; day <= last; ++day) {
    const DayNotes notes = NotesOf(day);
    Json json;
    json["date"] = FormatDate(ToSerial(day), "yyyy-mm-dd");
    json["weekday"] = FormatDate(ToSerial(day), "aaa");
    json["kyureki"] = nullptr;
    if (notes.lunisolar) {
      json["kyureki"] = {{"year", notes.lunisolar->year}, {"month", notes.lunisolar->month},
                         {"day", notes.lunisolar->day}, {"leap", notes.lunisolar->leap}};
    }
    json["rokuyou"] = std::string(RokuyouNameOf(notes.rokuyou));
    json["sekki"] = notes.solar_term.empty() ? Json(nullptr) : Json(std::string(notes.solar_term));
    json["zassetsu"] = Json::array();
    for (std::string_view name : notes.seasonal_days) json["zassetsu"].push_back(std::string(name));
    json["kanshi"] = notes.kanshi;
    json["year_kanshi"] = notes.year_kanshi;
    json["moon_age"] = notes.moon_age ? Json(std::stod(MoonAgeText(*notes.moon_age))) : Json(nullptr);
    expected += day == first ? "\n  " : ",\n  ";
    expected += json.dump();
  }
  expected += "\n]\n";
  ASSERT_GT(expected.size(), 64u * 1024u);
  const RunResult r = Run({"koyomi", "2099-12-01", "2101-01-31", "--json"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.out, expected);
}

TEST_F(CliTest, KoyomiCsvHasAHeaderAndOneLineADay) {
  const RunResult r = Run({"koyomi", "2025-07-19", "--csv"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(Lines(r.out),
            (std::vector<std::string>{
                "date,weekday,kyureki,rokuyou,sekki,zassetsu,kanshi,year_kanshi,moon_age",
                "2025/07/19,土,6月25日,赤口,,土用入り・土用の丑の日,己丑,乙巳,23.7",
            }));
}

// Runs of the wareki command: the exit status, the output and a part of the error stream each.
class WarekiTest : public CliTest {
 protected:
  struct Case {
    Args args;
    int status;
    std::string out;
    std::string err_holds;
  };
  void ExpectRuns(std::span<const Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Joined(c.args));
      const RunResult r = Run(c.args);
      EXPECT_EQ(r.exit_status, c.status) << r.err;
      EXPECT_EQ(r.out, c.out);
      EXPECT_NE(r.err.find(c.err_holds), std::string::npos) << r.err;
    }
  }
};

TEST_F(WarekiTest, WritesReadsAndRefuses) {
  const Case kCases[] = {
      {{"wareki", "2026-12-22"}, 0, "令和8年12月22日\n", ""},
      {{"wareki", "2019/05/01"}, 0, "令和元年5月1日\n", ""},
      {{"wareki", "2026-12-22", "--format", "short"}, 0, "R8.12.22\n", ""},
      {{"wareki", "2026-12-22", "--format", "numeric"}, 0, "5081222\n", ""},
      {{"wareki", "令和元年5月1日"}, 0, "2019/05/01\n", ""},
      {{"wareki", "R01/05/01"}, 0, "2019/05/01\n", ""},
      {{"wareki", "令和８年１２月２２日"}, 0, "2026/12/22\n", ""},
      {{"wareki", "H31.4.30", "--format", "long"}, 0, "平成31年4月30日\n", ""},
      {{"wareki", "2027-01-03", "--nendo"}, 0, "令和8年度\n", ""},
      {{"wareki", "2019-04-15", "--nendo"}, 0, "平成31年度\n", ""},
      {{"wareki", "平成31年5月1日"}, 2, "", "令和元年5月1日"},
      {{"wareki", "昭和64年1月8日"}, 2, "", "平成元年1月8日"},
      {{"wareki", "1867-12-31"}, 2, "", "1868/01/01"},
      {{"wareki", "2026-12-22", "--format", "roman"}, 2, "", "roman"},
  };
  ExpectRuns(kCases);
}

// The command follows the eras of the definition file the control reads: DateDef.TXT in the
// current folder, or the one DateDefFile names. A file at fault is reported as every command
// reports it.
TEST_F(WarekiTest, FollowsTheErasOfTheDefinitionFile) {
  WriteDefinitionFile("eras.txt", {"[ERA]", "2040/05/01:新元:N"});
  WriteDefinitionFile("bad.txt", {"[ERA]", "2019/05/01:新元:N"});
  const Case kCases[] = {
      {{"wareki", "2040-05-01"}, 0, "令和22年5月1日\n", ""},
      {{"--set", "DateDefFile=eras.txt", "wareki", "2040-05-01"}, 0, "新元元年5月1日\n", ""},
      {{"--set", "DateDefFile=eras.txt", "wareki", "N1.5.1"}, 0, "2040/05/01\n", ""},
      {{"--set", "DateDefFile=eras.txt", "wareki", "令和22年5月1日"}, 2, "", "新元元年5月1日"},
      {{"--set", "DateDefFile=eras.txt", "wareki", "2040-06-01", "--nendo"}, 0, "新元元年度\n",
       ""},
      {{"--set", "DateDefFile=bad.txt", "wareki", "2040-05-01"}, 1, "", "2019/05/01:新元:N"},
  };
  ExpectRuns(kCases);
  // Without a DateDefFile setting the file of that name in the current folder is read.
  WriteDefinitionFile("DateDef.TXT", {"[ERA]", "2040/05/01:新元:N"});
  EXPECT_EQ(Run({"wareki", "2040-05-01", "--format", "short"}).out, "N1.5.1\n");
}

}  // namespace
}  // namespace velkoro::test
