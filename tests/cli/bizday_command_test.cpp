// velkoro bizday and velkoro ics: business-day answers as a person types the questions, their
// errors, and a calendar file that a real iCalendar parser reads back event for event.

#include <set>
#include <string>

#include "cli/cli_fixture.h"

namespace velkoro::test {
namespace {

// A company closed over the year end and on its foundation day, working one Saturday.
const Args kCompany = {"--today", "2026-12-01", "--set", "ClosedDays=12/29..01/03:年末年始",
                       "--set", "OpenDays=2027/03/06:出勤日"};

// The company settings go in front of the case's own arguments, so a case may open with a further
// --set, as the WeeklyOff one does. The vector is taken by value, so the caller's list keeps its
// contents.
Args Company(Args args) {
  args.insert(args.begin(), kCompany.begin(), kCompany.end());
  return args;
}

TEST_F(CliTest, BizdayAnswersTheQuestionsOfDeliveryAndPaymentDates) {
  struct Case {
    Args args;
    std::string out;
  };
  // With 12/29..01/03 closed, one business day after Monday 2026-12-28 is 2027-01-04. Counting
  // between those two days gives 2, as both ends are working days and both count; swapping them
  // turns the sign. Adding 0 to the closed 2026-12-30 returns that same day instead of rolling it.
  // New Year's Day lies in the closed range too, yet is listed once, under its holiday name.
  const Case cases[] = {
      // Golden week: back over 5/6..5/2, 5/1, 4/30, 4/29 (昭和の日), a negative N without "--".
      {{"bizday", "add", "2026-05-07", "-3"}, "2026/04/28 火\n"},
      {{"bizday", "add", "2026-12-28", "1"}, "2027/01/04 月\n"},
      {{"bizday", "add", "2026-12-30", "0"}, "2026/12/30 水\n"},
      {{"bizday", "add", "2027-03-05", "1"}, "2027/03/06 土\n"},  // the working Saturday
      {{"bizday", "count", "2026-12-28", "2027-01-04"}, "2\n"},
      {{"bizday", "count", "2027-01-04", "2026-12-28"}, "-2\n"},
      {{"bizday", "roll", "2027-04-25", "--rule", "preceding"}, "2027/04/23 金\n"},
      {{"bizday", "roll", "2027-04-25"}, "2027/04/26 月\n"},
      // 31 July 2027 is a Saturday: modified-following stays in July.
      {{"bizday", "roll", "2027-07-31", "--rule", "modified-following"}, "2027/07/30 金\n"},
      {{"bizday", "nth", "2027-01", "1"}, "2027/01/04 月\n"},
      {{"bizday", "nth", "2027/01", "-1"}, "2027/01/29 金\n"},
      {{"bizday", "off", "2026-12-26", "2027-01-01"},
       "2026/12/26 土\n2026/12/27 日\n2026/12/29 火 年末年始\n2026/12/30 水 年末年始\n"
       "2026/12/31 木 年末年始\n2027/01/01 金 元日\n"},
      {{"bizday", "off", "2026-12-27", "2026-12-29", "--csv"},
       "date,kind,reason\n2026/12/27,weekly,週休日\n2026/12/29,closed,年末年始\n"},
      {{"bizday", "add", "2026-12-28", "1", "--json"}, "{\n  \"date\": \"2027-01-04\"\n}\n"},
      {{"bizday", "count", "2026-12-28", "2027-01-04", "--json"}, "{\n  \"count\": 2\n}\n"},
      {{"bizday", "off", "2027-01-01", "2027-01-01", "--json"},
       "[\n  {\n    \"date\": \"2027-01-01\",\n    \"kind\": \"holiday\",\n    \"reason\": "
       "\"元日\"\n  }\n]\n"},
      // Saturdays worked: the week has Sunday alone off.
      {{"--set", "WeeklyOff=0000001", "bizday", "add", "2027-01-08", "1"}, "2027/01/09 土\n"},
  };
  for (const Case& c : cases) {
    const Args args = Company(c.args);
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_status, 0) << Joined(args) << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << Joined(args);
  }
}

TEST_F(CliTest, BizdayRefusesWhatItCannotAnswer) {
  struct Case {
    Args args;
    int status;
    std::string err_part;
  };
  // These runs go without the company settings. Status 2 goes with arguments or settings that are
  // refused, status 1 with well-formed questions that have no answer, such as the day after
  // 9999-12-31 or the 0th business day. The ClosedDays value differs from the company's by lacking
  // the ":name" part.
  const Case cases[] = {
      {{"bizday", "add", "2026-05-07", "x"}, 2, "'x' is not a whole number of days"},
      {{"bizday", "add", "2026-13-07", "1"}, 2, "DATE: '2026-13-07'"},
      {{"bizday", "roll", "2026-05-09", "--rule", "nearest"}, 2, "--rule"},
      {{"--set", "WeeklyOff=1111111", "bizday", "count", "2026-01-01", "2026-01-31"}, 2,
       "--set WeeklyOff=1111111"},
      {{"--set", "ClosedDays=12/29..01/03", "bizday", "off", "2026-01-01", "2026-01-31"}, 2,
       "(error 9012)"},
      {{"bizday", "add", "9999-12-31", "1"}, 1, "error 9010"},
      {{"bizday", "nth", "2027-01", "0"}, 1, "error 9003"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exit_status, c.status) << Joined(c.args) << "\n" << r.err;
    // A part of the message is enough here, so the wording around it may change. Standard output
    // must stay empty, so that a script never takes a partial answer for a result.
    EXPECT_NE(r.err.find(c.err_part), std::string::npos) << Joined(c.args) << "\n" << r.err;
    EXPECT_EQ(r.out, "") << Joined(c.args);
  }
}

// The events of the calendar file as the parser reads them: "date<TAB>category<TAB>summary".
std::set<std::string> ParsedEvents(const std::string& file, const std::string& source_dir) {
  const std::string command = "/usr/bin/python3 " + source_dir +
                              "/tests/support/read_icalendar.py " + test::ShellQuoted(file);
  std::set<std::string> events;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return events;
  std::string out;
  char buffer[4096];
  // The pipe is read to its end before pclose, which waits for the script: closing earlier could
  // break the script off in the middle of its output.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << out;
  for (const std::string& line : Lines(out)) {
    // DTSTART, DTEND, UID, CATEGORIES, SUMMARY
    std::vector<std::string> f;
    size_t start = 0;
    // Each pass takes the text before one tab, and the push after the loop takes the rest. Four
    // tabs therefore give five fields, with empty ones kept in place.
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      f.push_back(line.substr(start, tab - start));
    }
    f.push_back(line.substr(start));
    // The fields are used by index below, so a line of another shape is reported and skipped.
    if (f.size() != 5) {
      ADD_FAILURE() << line;
      continue;
    }
    // The UID follows from the start date and category alone: 2026-12-29 and closed give
    // 20261229-closed@velkoro. It thus stays the same when the file is made again.
    EXPECT_EQ(f[2], f[0].substr(0, 4) + f[0].substr(5, 2) + f[0].substr(8, 2) + "-" + f[3] +
                        "@velkoro");
    events.insert(f[0] + "\t" + f[3] + "\t" + f[4]);
  }
  return events;
}

TEST_F(CliTest, IcsWritesACalendarFileThatReadsBackAsTheListingsSayEventForEvent) {
  // The ics run and the listings start from this same list, so both sides of the comparison
  // describe one calendar.
  const Args settings = Company({"--set", "UserDate=12/25:クリスマス,01/08:創立記念日"});
  Args ics = settings;
  for (const char* a : {"ics", "2026-11-01", "2027-01-31", "cal.ics"}) ics.push_back(a);
  RunResult r = Run(ics);
  ASSERT_EQ(r.exit_status, 0) << r.err;

  // What the listings say of the same span.
  std::set<std::string> expected;
  auto iso = [](const std::string& slashed) {
    return slashed.substr(0, 4) + "-" + slashed.substr(5, 2) + "-" + slashed.substr(8, 2);
  };
  // The listing commands take a single year while the span crosses a year's end, so both years are
  // listed and cut to the span below.
  for (const char* year : {"2026", "2027"}) {
    for (const auto& [command, category] :
         {std::pair{"holidays", "holiday"}, std::pair{"userdates", "userdate"}}) {
      Args listing = settings;
      for (const char* a : {command, year, "--csv"}) listing.push_back(a);
      for (const std::string& line : Lines(Run(listing).out)) {
        if (line.starts_with("date,")) continue;
        const std::string date = iso(line.substr(0, 10));
        // Zero-padded ISO dates sort as text in date order, so plain string comparison is enough.
        if (date < "2026-11-01" || date > "2027-01-31") continue;
        // The date fills positions 0 to 9 and its comma position 10, so the name starts at 11 and
        // runs to the next comma.
        const size_t name_end = line.find(',', 11);
        expected.insert(date + "\t" + category + "\t" + line.substr(11, name_end - 11));
      }
    }
  }
  Args off = settings;
  for (const char* a : {"bizday", "off", "2026-11-01", "2027-01-31", "--csv"}) off.push_back(a);
  for (const std::string& line : Lines(Run(off).out)) {
    // Weekly days off are not expected as events, and holidays were already collected from their
    // own listing.
    if (line.find(",closed,") == std::string::npos) continue;
    expected.insert(iso(line.substr(0, 10)) + "\tclosed\t" + line.substr(line.rfind(',') + 1));
  }
  // Without this, listings that came back empty would agree with an empty calendar file.
  ASSERT_GT(expected.size(), 8u);
  EXPECT_EQ(ParsedEvents((dir_ / "cal.ics").string(), VELKORO_SOURCE_DIR), expected);

  // Made again: refused without --overwrite, the same events and UIDs with it.
  EXPECT_EQ(Run(ics).exit_status, 1);
  ics.push_back("--overwrite");
  ics.push_back("--only");
  ics.push_back("closed");
  ASSERT_EQ(Run(ics).exit_status, 0);
  std::set<std::string> closed_only;
  // The holidays and user dates of the first file must be gone, which shows that --overwrite
  // replaces the file and does not add to it.
  for (const std::string& e : expected) {
    if (e.find("\tclosed\t") != std::string::npos) closed_only.insert(e);
  }
  EXPECT_EQ(ParsedEvents((dir_ / "cal.ics").string(), VELKORO_SOURCE_DIR), closed_only);
}

}  // namespace
}  // namespace velkoro::test
