// End-to-end runs of the built velkoro command: the year listings, Rokuyou, settings and usage.

#include <chrono>
#include <string>
#include <utility>

#include "cli/cli_fixture.h"
#include "core/velkoro.h"
#include "props/property_table.h"

namespace velkoro::test {
namespace {

// Changes the first match alone, and returns the text as it was if there is none. Callers
// therefore pass enough surrounding text to make the first match the intended one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Must stay above kHolidays2009Csv, which is built from it: the strings of one source file are
// initialised from top to bottom.
const std::string kHeader = "date,name,furikae\n";

// The national holidays of 2009 under the default list: 5/3 is a Sunday, so its substitute
// skips the holidays of 5/4 and 5/5; 9/22 lies between 敬老の日 (third Monday) and the
// equinox on the 23rd. Equinoxes: trunc(2009 * 0.24242 - 502 + 35.84) = 20 and
// trunc(2009 * 0.24204 - 502 + 39.01) = 23.
const std::string kHolidays2009Csv = kHeader +
                                     "2009/01/01,元旦,0\n"
                                     "2009/01/12,成人の日,0\n"
                                     "2009/02/11,建国記念の日,0\n"
                                     "2009/03/20,春分の日,0\n"
                                     "2009/04/29,昭和の日,0\n"
                                     "2009/05/03,憲法記念日,0\n"
                                     "2009/05/04,みどりの日,0\n"
                                     "2009/05/05,こどもの日,0\n"
                                     "2009/05/06,振替休日,1\n"
                                     "2009/07/20,海の日,0\n"
                                     "2009/09/21,敬老の日,0\n"
                                     "2009/09/22,休日,1\n"
                                     "2009/09/23,秋分の日,0\n"
                                     "2009/10/12,体育の日,0\n"
                                     "2009/11/03,文化の日,0\n"
                                     "2009/11/23,勤労感謝の日,0\n"
                                     "2009/12/23,天皇誕生日,0\n";

// The whole output is compared, so an extra line, a changed order or a stray message on standard
// error fails the test.
TEST_F(CliTest, HolidaysCsvListsTheYearInDateOrder) {
  RunResult r = Run({"--control-defaults", "holidays", "2009", "--csv"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.out, kHolidays2009Csv);
  EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, HolidaysTextMarksSubstituteAndSandwichedDays) {
  RunResult r = Run({"--control-defaults", "holidays", "2009"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  // The days with furikae 1 in the CSV, 5/6 and 9/22, carry " *" here. The line break right after
  // the name in the other two lines shows that ordinary holidays carry no mark.
  for (const char* line : {"2009/01/01 木 元旦\n", "2009/05/06 水 振替休日 *\n",
                           "2009/09/22 火 休日 *\n", "2009/09/23 水 秋分の日\n"}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "in\n" << r.out;
  }
}

TEST_F(CliTest, YearDefaultsToTheClocksYear) {
  // Both spellings of a date are accepted, and any day of 2009 gives the same listing as naming
  // the year.
  for (const char* today : {"2009-06-30", "2009/01/01"}) {
    RunResult r = Run({"--control-defaults", "--today", today, "holidays", "--csv"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, kHolidays2009Csv) << today;
  }
}

TEST_F(CliTest, HolidaysFollowTheSettings) {
  struct Case {
    std::string setting;
    std::string expected_csv;
  };
  const std::string none = kHeader;
  // What is left when the list of holidays holds no usable rule: the two equinoxes are computed
  // and do not come from the list.
  const std::string equinoxes_only = kHeader + "2009/03/20,春分の日,0\n2009/09/23,秋分の日,0\n";
  const Case cases[] = {
      {"UseHolyDay=0", none},
      {"usehOLYday=0", none},  // property names match in any letter case
      // The user's own list; equinox days are computed whatever it holds.
      {"HolyDay=05/01:メーデー", kHeader + "2009/03/20,春分の日,0\n2009/05/01,メーデー,0\n"
                                           "2009/09/23,秋分の日,0\n"},
      {"HolyDay=", equinoxes_only},
  };
  for (const Case& c : cases) {
    RunResult r = Run({"--control-defaults", "--set", c.setting, "holidays", "2009", "--csv"});
    EXPECT_EQ(r.exit_status, 0) << c.setting << ": " << r.err;
    EXPECT_EQ(r.out, c.expected_csv) << c.setting;
  }
  // A bag file hands the control any value, as a container's bag does. Only the number 1 turns
  // holidays on: True is -1, 65537 a 32-bit integer, while the text 1.0 compares as the number
  // 1; text that is no number is not 1 either.
  const Case bags[] = {
      {R"({"UseHolyDay": true})", none},
      {R"({"UseHolyDay": "yes"})", none},
      {R"({"UseHolyDay": 65537})", none},
      {R"({"UseHolyDay": "1.0"})", kHolidays2009Csv},
      {R"({"HolyDay": 5})", equinoxes_only},  // read as the text of a list: no rule spec
  };
  // Here the setting member holds the JSON text of a bag. The temporary stream closes at the end
  // of its statement, so the file is complete before the command starts, and each round truncates
  // the one before. The bare name bag.json works because Run changes into dir_ first.
  for (const Case& c : bags) {
    std::ofstream(dir_ / "bag.json") << c.setting;
    RunResult r = Run({"--control-defaults", "--props", "bag.json", "holidays", "2009", "--csv"});
    EXPECT_EQ(r.exit_status, 0) << c.setting << ": " << r.err;
    EXPECT_EQ(r.out, c.expected_csv) << c.setting;
  }
}

TEST_F(CliTest, GlobalOptionsMayAlsoFollowTheCommand) {
  struct Case {
    Args args;
    std::string expected;
  };
  // Options stand before, between and after the plain arguments. In the last case --today splits
  // the two dates, which must still be taken as the start and end of the span.
  const Case cases[] = {
      {{"holidays", "--csv", "--today", "2009-06-30"}, kHolidays2009Csv},
      {{"userdates", "--set", "UseHolyDay=0", "2009", "--set", "UserDate=01/05:誕生日", "--csv"},
       kHeader + "2009/01/05,誕生日,0\n"},
      {{"rokuyou", "2019-04-04", "--today", "2020-01-01", "2019-04-05"},
       "2019/04/04 6 赤口\n2019/04/05 3 先負\n"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(ControlDefaults(c.args));
    EXPECT_EQ(r.exit_status, 0) << Joined(ControlDefaults(c.args)) << r.err;
    EXPECT_EQ(r.out, c.expected) << Joined(ControlDefaults(c.args));
  }
  // With no month given, the month shown is that of --today.
  RunResult month = Run({"--control-defaults", "month", "--today", "2026-12-22"});
  EXPECT_EQ(month.exit_status, 0) << month.err;
  EXPECT_NE(month.out.find("2026年12月"), std::string::npos) << month.out;
}

TEST_F(CliTest, PlatformErrorsWhileLoadingAreReportedByTheirRuntimeNumberWithTheCause) {
  // The page span is converted to a 16-bit integer while the control loads.
  struct Case {
    std::string bag, expected_err;
  };
  // Text that is no number is a type mismatch (13), while 40000 is a number but exceeds the 16-bit
  // maximum of 32767, hence an overflow (6). The second line of each message names the file, the
  // key and the value held.
  const Case cases[] = {
      {R"({"SpanPrev": "yes"})",
       "error 13: Type mismatch\nvelkoro: bag.json: bag key 'SpanPrev' holds 'yes', but SpanPrev "
       "takes a number of months from 0 to 32767\n"},
      {R"({"SpanFore": 40000})",
       "error 6: Overflow\nvelkoro: bag.json: bag key 'SpanFore' holds 40000, but SpanFore takes "
       "a number of months from 0 to 32767\n"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / "bag.json") << c.bag;
    RunResult r = Run({"--props", "bag.json", "holidays", "2009"});
    EXPECT_EQ(r.exit_status, 1) << c.bag;
    EXPECT_EQ(r.out, "") << c.bag;
    EXPECT_EQ(r.err, c.expected_err) << c.bag;
  }
  // Today must leave room for the pages on either side.
  RunResult r = Run({"--today", "9999-12-01", "--set", "SpanFore=12", "holidays"});
  // SpanPrev is not set here, so its 60 months apply: five years above the year 100 gives the
  // earliest date in the message, 0105-01-01. At the other end, twelve months after December 9999
  // would fall in the year 10000.
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err,
            "error 6: Overflow\nvelkoro: the pages around --today (SpanPrev 60 months before, "
            "SpanFore 12 after) must lie within the years 100 to 9999: give a --today from "
            "0105-01-01 to 9998-12-31\n");
  // The last date that the message allows is accepted: twelve months after December 9998 is
  // December 9999, still inside the range.
  EXPECT_EQ(Run({"--today", "9998-12-31", "--set", "SpanFore=12", "holidays"}).exit_status, 0);
}

TEST_F(CliTest, UserDatesListTheUsersRulesWithoutHolidays) {
  // The rule 09-3-2 comes out as 2009/09/21, the third Monday of September. It is given before the
  // January rule, but the listing is in date order. Turning holidays off leaves user dates in
  // place.
  const Args settings = {"--set", "UserDate=09-3-2:記念日,01/05:誕生日", "--set", "UseHolyDay=0"};
  Args csv = settings, text = settings;
  csv.insert(csv.end(), {"userdates", "2009", "--csv"});
  text.insert(text.end(), {"userdates", "2009"});

  RunResult r = Run(csv);
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.out, kHeader + "2009/01/05,誕生日,0\n2009/09/21,記念日,0\n");
  r = Run(text);
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.out, "2009/01/05 月 誕生日\n2009/09/21 月 記念日\n");
  // Without the UserDate setting, and with no definition file in the directory, there is nothing
  // to list, and that is no error.
  EXPECT_EQ(Run({"userdates", "2009"}).out, "");
}

TEST_F(CliTest, DefinitionFileInCp932IsReadFromTheCurrentDirectory) {
  // Each section changes one thing in the default listing: the equinox moves by a day, the
  // substitute holiday gets another name, and 8/10 is added. The line that starts with a semicolon
  // has no effect.
  WriteDefinitionFile("DateDef.TXT", {";春分の日は年ごとに", "[VERNALEX]", "2009/03/21",
                                      "[OTHER_NAME1]", "代休", "[OTHER]", "8/10:夏,休み"});
  // The expected text is made from the default listing by the same three changes. The new 8/10
  // line is put in front of 9/21 because nothing in the list lies between 7/20 and that day.
  std::string expected = Replaced(kHolidays2009Csv, "2009/03/20,", "2009/03/21,");
  expected = Replaced(expected, "振替休日", "代休");
  // A name with a comma is quoted.
  expected = Replaced(expected, "2009/09/21,", "2009/08/10,\"夏,休み\",0\n2009/09/21,");

  RunResult r = Run({"--control-defaults", "holidays", "2009", "--csv"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.out, expected);
}

TEST_F(CliTest, DateDefFileSettingNamesTheFileToRead) {
  // This file is a trap: if it were read in spite of the setting, the exit status would not be 0
  // in the cases below.
  WriteDefinitionFile("DateDef.TXT", {"[VERNALEX]", "2009/09/23"});  // would fail with 9014
  WriteDefinitionFile("other.def", {"[OTHER_NAME2]", "国民の休日"});
  struct Case {
    std::string setting;
    std::string expected_csv;
  };
  // The pattern includes "/22," because 休日 also ends the name 振替休日 higher up, and Replaced would
  // change that one first. A missing file and an empty name both give the default listing without
  // an error.
  const Case cases[] = {
      {"DateDefFile=other.def", Replaced(kHolidays2009Csv, "/22,休日,1", "/22,国民の休日,1")},
      {"DateDefFile=missing.txt", kHolidays2009Csv},
      {"DateDefFile=", kHolidays2009Csv},
  };
  for (const Case& c : cases) {
    RunResult r = Run({"--control-defaults", "--set", c.setting, "holidays", "2009", "--csv"});
    EXPECT_EQ(r.exit_status, 0) << c.setting << ": " << r.err;
    EXPECT_EQ(r.out, c.expected_csv) << c.setting;
  }
}

TEST_F(CliTest, VernalDayOutsideMarchFailsEveryCommandWith9014) {
  WriteDefinitionFile("DateDef.TXT", {"[VERNALEX]", "2010/09/23"});
  // The file is read whatever the command, so even those that have nothing to do with 2010's
  // equinox, such as rokuyou for January or props --save, stop with the same message and print
  // nothing.
  for (const Args& args :
       {Args{"holidays", "2010"}, Args{"rokuyou", "2010-01-01"}, Args{"month", "2010-03"},
        Args{"info", "2010-03-21"}, Args{"export", "2010-03-21", "2010-03-21", "out.csv"},
        Args{"props", "--save", "bag.json"}}) {
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_status, 1) << Joined(args);
    EXPECT_EQ(r.out, "") << Joined(args);
    EXPECT_EQ(r.err,
              "error 9014: (Velkoroｴﾗｰ)  日付定義ﾌｧｲﾙの春分の日は３月のみ指定可能です\n"
              "(2010/09/23)\n"
              "velkoro: the line shown is in the definition file DateDef.TXT: correct or remove "
              "it, or name another file with --set DateDefFile=FILE\n")
        << Joined(args);
  }
}

// A CP932 lead byte at the end of a line is one broken character: the next line is a section
// of its own, so the user date stays a user date.
TEST_F(CliTest, ABrokenCharacterAtTheEndOfALineKeepsTheLineEnd) {
  // Written directly and not with WriteDefinitionFile, which converts its text from UTF-8 and
  // could not put a lone lead byte into the file.
  std::ofstream(dir_ / "DateDef.TXT", std::ios::binary)
      << "[OTHER]\n05/01:May\x82\n[USERDATE]\n05/02:bday\n";
  RunResult holidays = Run({"holidays", "2027", "--csv"});
  EXPECT_EQ(holidays.exit_status, 0) << holidays.err;
  // The broken character shows as "?". The next holiday follows straight after it, so neither the
  // [USERDATE] line nor 05/02 was taken into the name or the holiday list.
  EXPECT_NE(holidays.out.find("2027/05/01,May?,0\n2027/05/03,"), std::string::npos)
      << holidays.out;
  EXPECT_EQ(holidays.out.find("bday"), std::string::npos) << holidays.out;
  EXPECT_EQ(Run({"userdates", "2027"}).out, "2027/05/02 日 bday\n");
}

TEST_F(CliTest, AUtf8DefinitionFileWithAStrayByteSaysItIsReadAsCp932) {
  // The byte E9 opens a three-byte sequence in UTF-8, but a line break follows it, so the file as
  // a whole is not valid UTF-8 although its other text is.
  std::ofstream(dir_ / "other.def", std::ios::binary)
      << "; caf\xE9\n[OTHER]\n05/01:メーデー\n[USERDATE]\n05/02:誕生日\n";
  RunResult r = Run({"--set", "DateDefFile=other.def", "userdates", "2027"});
  // The message is a warning: the command still succeeds, so its text on standard error is what
  // the test has to check.
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.err,
            "velkoro: other.def is mostly UTF-8 but not valid UTF-8 throughout, so it is read as "
            "CP932: save it in one encoding (UTF-8 or CP932) throughout\n");
  // A file that is CP932 throughout is read without a word.
  WriteDefinitionFile("DateDef.TXT", {"[USERDATE]", "05/02:誕生日"});
  // The same user date written as CP932 must come out with its name intact and nothing on standard
  // error.
  RunResult cp932 = Run({"userdates", "2027"});
  EXPECT_EQ(cp932.err, "");
  EXPECT_EQ(cp932.out, "2027/05/02 日 誕生日\n");
}

TEST_F(CliTest, EquinoxDayOnAnotherHolidayIsShownOnStderr) {
  // The definition file puts the equinox on the very day that the HolyDay setting names as a
  // holiday. The run goes on after the message, and 3/20 is listed once, under the user's name.
  WriteDefinitionFile("DateDef.TXT", {"[VERNALEX]", "2009/03/20"});
  RunResult r = Run({"--control-defaults", "--set", "HolyDay=03/20:記念日", "holidays", "2009", "--csv"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.err,
            "Velkoroｺﾝﾄﾛｰﾙ: 日付定義ﾌｧｲﾙの春分の日 '2009/03/20' は 他の祝祭日と重複しています。\n");
  EXPECT_EQ(r.out, kHeader + "2009/03/20,記念日,0\n2009/09/23,秋分の日,0\n");
}

// The Rokuyou listing asks for a month's days at once. What computing a month shows (a definition
// file's equinox day on another holiday) still shows, once; and the listing of a span is the
// listings of its days one by one, across the ends of months, years and the lunar table.
TEST_F(CliTest, ARokuyouListingIsItsDaysOneByOne) {
  WriteDefinitionFile("DateDef.TXT", {"[VERNALEX]", "2009/03/20"});
  // Each call is a run of the command in its own process, so nothing computed for one day can
  // carry over to the next.
  auto rokuyou = [&](const std::string& from, const std::string& to) {
    return Run({"--control-defaults", "--set", "HolyDay=03/20:記念日", "rokuyou", from, to});
  };
  // The span touches both February and March, and the exact comparison of standard error proves
  // that the message comes a single time.
  const RunResult span = rokuyou("2009-02-26", "2009-03-21");
  EXPECT_EQ(span.exit_status, 0);
  EXPECT_EQ(span.err,
            "Velkoroｺﾝﾄﾛｰﾙ: 日付定義ﾌｧｲﾙの春分の日 '2009/03/20' は 他の祝祭日と重複しています。\n");
  auto text = [](DateKey day) { return FormatDate(ToSerial(day), "yyyy-mm-dd"); };
  // The counts include the first day: 3 days of February 2009 from the 26th and 21 of March make
  // 24. Five days from 2025-12-29 end on 2026-01-02, past the end of the year and of the lunar
  // table.
  for (const auto& [first, count] : {std::pair{std::chrono::year{2009} / 2 / 26, 24},
                                     std::pair{std::chrono::year{2025} / 12 / 29, 5}}) {
    std::string one_by_one;
    for (int i = 0; i < count; ++i) {
      const std::string day = text(DateKey(first) + std::chrono::days{i});
      one_by_one += rokuyou(day, day).out;
    }
    // The end of a span belongs to it, so the last day is count - 1 days after the first.
    EXPECT_EQ(rokuyou(text(DateKey(first)), text(DateKey(first) + std::chrono::days{count - 1})).out,
              one_by_one);
  }
}

TEST_F(CliTest, UsageErrorsExitWith2) {
  // Each entry is a whole command line, and the first is the bare command without arguments.
  // Between them they cover missing, surplus and malformed arguments, values out of range, options
  // that a command does not take, options that exclude each other and an option given twice.
  const Args cases[] = {
      {},
      {"frobnicate"},
      {"holidays", "abc"},
      {"holidays", "99"},
      {"holidays", "10000"},
      {"holidays", "2009", "2010"},
      {"holidays", "--tsv"},
      {"--set", "Bogus=1", "holidays"},
      {"--set", "Font=Arial", "holidays"},  // an object, which no text stands for
      {"--set", "CalFont=Arial", "holidays"},
      {"--set", "HolyDay", "holidays"},
      {"--today", "tomorrow", "holidays"},
      {"--today", "2009-02-29", "holidays"},
      {"rokuyou"},
      {"rokuyou", "2019-13-01"},
      {"rokuyou", "2019-04/05"},
      {"rokuyou", "2019-04-07", "2019-04-05"},
      {"month", "2009"},
      {"month", "2009-13"},
      {"month", "0099-12"},
      {"month", "2009-09-01"},
      {"month", "2009-09", "2009-10"},
      {"month", "--color", "--no-color"},
      {"info"},
      {"info", "2009-02-29"},
      {"info", "2009-09-22", "2009-09-23"},
      {"export", "2009-09-22", "2009-09-23"},
      {"export", "2009-09-22", "tomorrow", "out.csv"},
      {"export", "2009-09-22", "2009-09-23", "out.csv", "--vertical"},
      {"props", "--save"},
      {"props", "bag.json"},
      {"info", "2009-09-22", "--props"},
      {"--props", "a.json", "--props", "b.json", "props"},
  };
  for (const Args& args : cases) {
    RunResult r = Run(args);
    // Status 2 sets a mistake in the typing apart from a command that was understood but failed,
    // which exits with 1.
    EXPECT_EQ(r.exit_status, 2) << Joined(args);
    EXPECT_EQ(r.out, "") << Joined(args);
    EXPECT_NE(r.err, "") << Joined(args);
  }
}

// A usage error says what is wrong with what was typed: the word that is no command and the
// command nearest to it, the option that wanted a date, a year out of range or a malformed text.
TEST_F(CliTest, UsageErrorsSayWhatIsWrongWithWhatWasTyped) {
  struct Case {
    Args args;
    std::string first_line;
  };
  // This list ends each message about an unknown command. A new command has to be added here too,
  // in the order in which the program prints it.
  const std::string commands =
      " (the commands: holidays, userdates, rokuyou, month, year, info, export, props, script, "
      "bizday, ics, koyomi, wareki)";
  // A suggestion appears for a near miss such as mnth, but not for frobnicate. The prefix says
  // which argument or option is meant: YEAR, MONTH, DATE, TO or --today. A day that does not exist
  // is explained in the spelling typed, so 2019/4/31 gives "2019/4 has no day 31".
  const Case cases[] = {
      {{"mnth"}, "'mnth' is no command; did you mean 'month'?" + commands},
      {{"frobnicate"}, "'frobnicate' is no command" + commands},
      {{"--set", "Reki=1", "holidy", "2027"}, "'holidy' is no command; did you mean 'holidays'?" + commands},
      {{"--today", "month"},
       "--today wants a date (YYYY-MM-DD or YYYY/MM/DD) and took the command 'month' as one: give "
       "--today its value first"},
      {{"--today", "0099-01-01", "month"},
       "--today: '0099-01-01': the year 99 lies outside the years 100 to 9999"},
      {{"--today", "tomorrow", "month"},
       "--today: 'tomorrow' is not a date (YYYY-MM-DD or YYYY/MM/DD)"},
      {{"month", "0099-12"}, "MONTH: '0099-12': the year 99 lies outside the years 100 to 9999"},
      {{"month", "2009-13"}, "MONTH: '2009-13': there is no month 13"},
      {{"month", "2009"}, "MONTH: '2009' is not a month (YYYY-MM or YYYY/MM)"},
      {{"holidays", "abc"}, "YEAR: 'abc' is not a year (a number from 100 to 9999)"},
      {{"year", "10000"}, "YEAR: the year 10000 lies outside the years 100 to 9999"},
      {{"info", "2009-02-29"}, "DATE: '2009-02-29': 2009-02 has no day 29"},
      {{"rokuyou", "2019-04-01", "2019/4/31"}, "TO: '2019/4/31': 2019/4 has no day 31"},
      {{"export", "2009-09-22", "tomorrow", "out.csv"},
       "TO: 'tomorrow' is not a date (YYYY-MM-DD or YYYY/MM/DD)"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.exit_status, 2) << Joined(c.args);
    // Later lines of the message are left out of the comparison. If there is no line break, find
    // returns npos and substr takes the whole text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line) << Joined(c.args);
  }
}

TEST_F(CliTest, RokuyouLines) {
  struct Case {
    Args args;
    std::string expected;
  };
  // The numbers run in a cycle of six that starts afresh with each lunar month. That is why 6 on
  // 2019-04-04 is followed by 3 on the first day of the third month, and then by 4 and 5.
  const Case cases[] = {
      {{"rokuyou", "1997-01-09"}, "1997/01/09 6 赤口\n"},
      // The third lunar month of 2019 starts on 04/05.
      {{"rokuyou", "2019-04-04", "2019/04/07"},
       "2019/04/04 6 赤口\n2019/04/05 3 先負\n2019/04/06 4 仏滅\n2019/04/07 5 大安\n"},
      // Outside the lunar table the line ends with the number.
      {{"rokuyou", "2025/12/31", "2026-01-01"}, "2025/12/31 4 仏滅\n2026/01/01 0\n"},
  };
  for (const Case& c : cases) {
    // The control's own defaults are loaded so that the end of its built-in lunar table, after
    // 2025, is what the last case meets.
    RunResult r = Run(ControlDefaults(c.args));
    EXPECT_EQ(r.exit_status, 0) << Joined(ControlDefaults(c.args)) << r.err;
    EXPECT_EQ(r.out, c.expected) << Joined(ControlDefaults(c.args));
  }
}

TEST_F(CliTest, HelpAndVersion) {
  RunResult version = Run({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  // The version macro is joined to the text around it by the compiler, so it has to be defined as
  // a quoted string.
  EXPECT_EQ(version.out, "velkoro " VELKORO_VERSION "\n");

  // Asking for help after a command counts as success. The text must explain the " *" mark that
  // the plain listing puts behind substitute days.
  RunResult help = Run({"holidays", "--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_NE(help.out.find("\" *\""), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--csv"), std::string::npos) << help.out;
}

TEST_F(CliTest, HelpGivesEveryPropertyItsMeaningFromThePropertyTable) {
  RunResult help = Run({"--help"});
  ASSERT_EQ(help.exit_status, 0);
  // The loop runs over the program's own table, so a property added there is checked here without
  // a change to this test.
  for (const PersistedProperty& property : PersistedProperties()) {
    if (!property.stored()) continue;  // the font cannot be set from the command line
    // The line break and two blanks tie the match to the start of a help line, and the blank at
    // the end keeps a name from matching a longer one that begins with it.
    const std::string line = "\n  " + std::string(property.name) + " ";
    const size_t at = help.out.find(line);
    // An assertion that ends the test, because the position is used for cutting out the line
    // below.
    ASSERT_NE(at, std::string::npos) << property.name << "\n" << help.out;
    // Cuts out the one line, without the break before it: with the match at 100 and the next break
    // at 150, it takes 49 characters from 101. The description must stand on the property's own
    // line, not just somewhere in the help.
    const std::string text = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
    EXPECT_NE(text.find(property.description), std::string::npos) << text;
    // Where a bag stores the property under another key, the help has to name that key, since a
    // bag file is written with it.
    if (property.bag_key != property.name) {
      EXPECT_NE(text.find("(bag key " + std::string(property.bag_key) + ")"), std::string::npos)
          << text;
    }
  }
}

}  // namespace
}  // namespace velkoro::test
