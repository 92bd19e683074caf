// --json: the listings and the date information as one JSON array of objects, UTF-8, ISO dates.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_fixture.h"

namespace velkoro::test {
namespace {

using Json = nlohmann::ordered_json;

// Runs commands with --json and checks the parsed result rather than the raw text, so spacing does
// not matter. Parsed does the run and its checks; the usage error test calls Run itself because it
// expects a failure. Json is the ordered variant, which keeps members in the order they were
// printed, so comparing two objects compares the order of their members too.
class JsonOutputTest : public CliTest {
 protected:
  Json Parsed(const Args& args) {
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    EXPECT_TRUE(Json::accept(r.out)) << Joined(args) << "\n" << r.out;
    // The expectations above do not end the test, and parse throws on invalid text. A null value
    // goes back instead, and the caller's own checks then fail.
    return Json::accept(r.out) ? Json::parse(r.out) : Json();
  }
};

// The control's own holiday rules, whose 2009 the other listing tests know.
TEST_F(JsonOutputTest, HolidaysAndUserDatesAreArraysOfDatedNames) {
  const Json holidays = Parsed(test::ControlDefaults({"holidays", "2009", "--json"}));
  ASSERT_TRUE(holidays.is_array());
  EXPECT_EQ(holidays.size(), 17u);  // as many as the CSV lists
  EXPECT_EQ(holidays.front(), Json({{"date", "2009-01-01"}, {"name", "元旦"}, {"furikae", false}}));
  EXPECT_EQ(holidays.at(11), Json({{"date", "2009-09-22"}, {"name", "休日"}, {"furikae", true}}));

  const Json user_dates =
      Parsed({"--set", "UserDate=12/31:大晦日,01/05:誕生日", "userdates", "2009", "--json"});
  EXPECT_EQ(user_dates, Json::parse(R"([{"date": "2009-01-05", "name": "誕生日"},
                                        {"date": "2009-12-31", "name": "大晦日"}])"));
  EXPECT_EQ(Parsed({"--set", "UseHolyDay=0", "holidays", "2009", "--json"}), Json::array());
}

TEST_F(JsonOutputTest, RokuyouGivesTheNumberAndTheName) {
  EXPECT_EQ(Parsed({"rokuyou", "2019-04-04", "2019-04-05", "--json"}),
            Json::parse(R"([{"date": "2019-04-04", "rokuyou": 6, "name": "赤口"},
                            {"date": "2019-04-05", "rokuyou": 3, "name": "先負"}])"));
  // Outside the lunar table there is no Rokuyou.
  EXPECT_EQ(Parsed({"rokuyou", "1850-01-01", "--json"}),
            Json::parse(R"([{"date": "1850-01-01", "rokuyou": 0, "name": ""}])"));
}

// The text lines are written a month at a time, apart from the records the JSON form writes:
// both say the same of every day, across the ends of months, years and the lunar table.
TEST_F(JsonOutputTest, RokuyouTextLinesSayWhatTheRecordsSay) {
  for (const auto& [from, to] : {std::pair{"1872-12-15", "1873-02-03"},
                                 {"2100-12-20", "2101-01-05"}, {"2024-02-27", "2024-03-02"},
                                 {"0100-01-01", "0100-01-03"}, {"9999-12-30", "9999-12-31"}}) {
    const Json records = Parsed({"rokuyou", from, to, "--json"});
    std::string expected;
    for (const Json& record : records) {
      std::string date = record.at("date").get<std::string>();
      std::replace(date.begin(), date.end(), '-', '/');
      expected += date + " " + std::to_string(record.at("rokuyou").get<int>());
      if (const std::string name = record.at("name").get<std::string>(); !name.empty()) {
        expected += " " + name;
      }
      expected += "\n";
    }
    const RunResult text = Run({"rokuyou", from, to});
    EXPECT_EQ(text.exit_status, 0) << from;
    EXPECT_EQ(text.out, expected) << from << " to " << to;
  }
}

TEST_F(JsonOutputTest, InfoIsOneObjectWithAMemberPerPropertyInItsOrder) {
  const Json info = Parsed({"info", "2009-09-21", "--json"});
  ASSERT_TRUE(info.is_array());
  ASSERT_EQ(info.size(), 1u);
  const Json& day = info.front();
  std::string keys;
  for (const auto& [key, value] : day.items()) keys += key + " ";
  EXPECT_EQ(keys,
            "InfoDate Tag blnOnDate blnHolyDay blnFurikae blnUserDate TagUserDate blnDisableDate "
            "intRokuyou RokuyouName TagHolyDay blnBusinessDay ClosedReason Kyureki Sekki "
            "KyurekiYear KyurekiMonth KyurekiDay blnUruZuki Zassetsu Kanshi YearKanshi MoonAge ");
  EXPECT_EQ(day["InfoDate"], "2009-09-21");
  EXPECT_EQ(day["blnHolyDay"], true);
  EXPECT_EQ(day["blnFurikae"], false);
  EXPECT_EQ(day["intRokuyou"], 4);
  EXPECT_EQ(day["RokuyouName"], "仏滅");
  EXPECT_EQ(day["TagHolyDay"], "敬老の日");
  EXPECT_EQ(day["KyurekiMonth"], 8);
  EXPECT_EQ(day["MoonAge"], 2.3);
  // Without a moon's age, as before the astronomical table, the member is null.
  EXPECT_TRUE(Parsed({"info", "1850-01-01", "--json"}).front()["MoonAge"].is_null());
}

TEST_F(JsonOutputTest, NamesThatAreNoUtf8StillGiveValidJson) {
  const Json listed = Parsed({"--set", "UserDate=01/05:\xff\xfe", "userdates", "2009", "--json"});
  ASSERT_EQ(listed.size(), 1u);
  // Each of the two invalid bytes becomes its own U+FFFD.
  EXPECT_EQ(listed.front()["name"], "\uFFFD\uFFFD");
}

// The listings are written record by record, most values directly rather than through the JSON
// library; what comes out must still be laid out as the whole array dumped at once, for every
// listing, for an empty one and for names that need escaping or are no well-formed UTF-8
// (overlong, a surrogate, past U+10FFFF, cut short), which the library decides.
TEST_F(JsonOutputTest, StreamedListingsAreLaidOutAsOneDumpedArray) {
  std::vector<Args> listings = {Args{"rokuyou", "2019-04-01", "2019-04-10", "--json"},
                                Args{"holidays", "2027", "--json"},
                                Args{"--set", "UseHolyDay=0", "holidays", "2009", "--json"},
                                Args{"info", "2009-09-21", "--json"},
                                Args{"bizday", "off", "2027-04-28", "2027-05-06", "--json"}};
  for (const char* name : {"a\"b", "a\\b", "tab\there", "\x01ctl", "del\x7f", "😀絵é",
                           "\xc0\xaf", "\xed\xa0\x80x", "\xf4\x90\x80\x80", "\xe3\x81"}) {
    listings.push_back({"--set", std::string("UserDate=01/05:") + name + ",02/03:ok", "userdates",
                        "2009", "--json"});
  }
  for (const Args& args : listings) {
    RunResult r = Run(args);
    ASSERT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    ASSERT_TRUE(Json::accept(r.out)) << Joined(args) << "\n" << r.out;
    EXPECT_EQ(r.out, Json::parse(r.out).dump(2) + "\n") << Joined(args);
  }
}

TEST_F(JsonOutputTest, JsonAndCsvTogetherAreAUsageError) {
  RunResult r = Run({"holidays", "2009", "--csv", "--json"});
  EXPECT_EQ(r.exit_status, 2);
  // Nothing may reach standard output when the flags are refused.
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace velkoro::test
