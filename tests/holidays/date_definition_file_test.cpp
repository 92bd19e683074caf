/*
 * Checks how a date definition file changes a calendar's holiday rules, user dates, equinox days,
 * holiday names and era table. Tests either load a whole file, which also covers encoding and line
 * ends, or hand over lines directly to try the section rules. Both ways write through one set of
 * targets into the members of a fixture struct, where the tests read the results. Lines take
 * effect one by one in file order, so a line at fault raises an error and leaves the earlier ones
 * applied. For that reason each case starts from a fresh fixture.
 */
#include "holidays/date_definition_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/japanese_era.h"
#include "platform/text.h"
#include "platform/wareki.h"
#include "platform/text_file.h"
#include "support/expect_raises.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

DateKey Day(int y, int m, int d) {
  return DateKey(std::chrono::year{y} / m / d);
}

// Flattens the rules in the order ForEach visits them, so comparing two results checks the order
// as well as the content.
Pairs Entries(const RuleDict& rules) {
  Pairs out;
  rules.ForEach([&](const std::string& k, const std::string& v) { out.emplace_back(k, v); });
  return out;
}

// The control's definitions as a freshly loaded control holds them before the file is read.
struct Definitions {
  explicit Definitions(bool holidays_on = true, std::string_view holiday_list = kDefaultHolidayList)
      : holiday_rules(ParseDefinitionList(holiday_list)), targets{holiday_rules, user_rules,
                                                                  vernal,        autumn,
                                                                  furikae,       kyujitsu,
                                                                  holidays_on} {}

  void Apply(const std::vector<std::string>& lines) { ApplyDefinitionLines(lines, targets); }

  RuleDict holiday_rules;
  RuleDict user_rules;
  EquinoxDays vernal;
  EquinoxDays autumn;
  std::string furikae{kDefaultSubstituteName};
  std::string kyujitsu{kDefaultSandwichedName};
  // Declared last because members are initialised in order of declaration, and this one is built
  // from those above. Loading through it changes those members, so a copied Definitions would
  // still have targets that write into the original.
  DefinitionTargets targets;
};

std::string Fixture(const std::string& name) {
  return std::string(VELKORO_TEST_DATA) + "/" + name;
}

TEST(DateDefFile, Cp932AndUtf8WithBomGiveTheSameDefinitions) {
  std::optional<std::string> cp932 = ReadFileBytes(Fixture("datedef_cp932.txt"));
  ASSERT_TRUE(cp932);
  // Guards the fixture itself: if it were saved again as UTF-8, the test would no longer exercise
  // the CP932 decoding.
  EXPECT_FALSE(IsValidUtf8(*cp932));  // really CP932 on disk:
  // The second byte of ー in CP932 is 0x5B, which alone is an ASCII opening bracket, so this name
  // also tries the reader on bytes that look like the start of a header.
  EXPECT_NE(cp932->find("\x83\x81\x81\x5b\x83\x66\x81\x5b"), std::string::npos);  // メーデー
  EXPECT_NE(cp932->find("\xb6\xde\xb0\xc3\xde\xdd"), std::string::npos);  // half-width ｶﾞｰﾃﾞﾝ

  for (const char* name : {"datedef_cp932.txt", "datedef_utf8_bom.txt"}) {
    SCOPED_TRACE(name);
    Definitions defs;
    LoadDateDefFile(Fixture(name), defs.targets);
    EXPECT_EQ(defs.vernal.Keys(), (std::vector<DateKey>{Day(2010, 3, 21), Day(2024, 3, 21)}));
    EXPECT_EQ(defs.autumn.Keys(), (std::vector<DateKey>{Day(2024, 9, 23)}));
    // The expected list is the default one with the file's two rules at its end: [OTHER] lines add
    // to the holidays and replace none.
    Pairs holidays = Entries(ParseDefinitionList(kDefaultHolidayList));
    holidays.emplace_back("05/01", "メーデー");
    holidays.emplace_back("09-2-1", "ｶﾞｰﾃﾞﾝの日");
    EXPECT_EQ(Entries(defs.holiday_rules), holidays);
    EXPECT_EQ(Entries(defs.user_rules),
              (Pairs{{"01/15", "母の誕生日①"}, {"12/24", "イブ:前夜"}, {"02/29", "閏日"}}));
    EXPECT_EQ(defs.furikae, "代休");
    EXPECT_EQ(defs.kyujitsu, "国民の休日");
  }
}

TEST(DateDefFile, LoadedDefinitionsDriveTheMonthComputation) {
  Definitions defs;
  LoadDateDefFile(Fixture("datedef_cp932.txt"), defs.targets);
  RuleSet rules(defs.holiday_rules);
  HolidayInputs inputs{&rules, &defs.vernal, &defs.autumn, defs.furikae, defs.kyujitsu, true, {}};
  // 21 March 2010 is a Sunday: the file's equinox day gets a substitute, under the file's name.
  HolidayList march = MonthHolidays(CalendarMonth(2010, 3), inputs);
  // An ASSERT, since the lines below index both entries.
  ASSERT_EQ(march.size(), 2u);
  EXPECT_EQ(march[0].date, Day(2010, 3, 21));
  EXPECT_EQ(march[0].text, "春分の日");
  EXPECT_EQ(march[1].date, Day(2010, 3, 22));
  // The leading CR LF marks a derived day; the name after it is the one the file gave.
  EXPECT_EQ(march[1].text, "\r\n代休");
}

TEST(DateDefFile, MissingFileOrEmptyNameChangesNothing) {
  Definitions defs;
  LoadDateDefFile("", defs.targets);
  // A missing file is passed over silently like an empty name, whereas a folder, in the next test,
  // raises an error.
  LoadDateDefFile(Fixture("no_such_file.txt"), defs.targets);
  EXPECT_EQ(defs.holiday_rules.Count(), 13u);
  EXPECT_EQ(defs.user_rules.Count(), 0u);
  EXPECT_EQ(defs.vernal.Count(), 0u);
  EXPECT_EQ(defs.furikae, kDefaultSubstituteName);
}

TEST(DateDefFile, AFolderIsRefusedAsNoFileThatCanBeRead) {
  Definitions defs;
  EXPECT_RAISES(
      LoadDateDefFile(VELKORO_TEST_DATA, defs.targets), PlatformError::kPathFileAccessError,
      "'" + std::string(VELKORO_TEST_DATA) + "' is a folder, not a file that can be read");
  EXPECT_EQ(defs.holiday_rules.Count(), 13u);
}

TEST(DateDefFile, LinesEndAtCrLfLoneCrAndLoneLf) {
  const test::ScratchFolder folder("velkoro-datedef");
  const std::string path = folder.PathOf("DateDef.TXT");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load. Binary mode keeps the line ends exactly as written. The last line has no end at all and
  // must still count.
  std::ofstream(path, std::ios::binary) << "[USERDATE]\r\n01/05:a\r02/06:b\n03/07:c";
  Definitions defs;
  LoadDateDefFile(path, defs.targets);
  EXPECT_EQ(Entries(defs.user_rules), (Pairs{{"01/05", "a"}, {"02/06", "b"}, {"03/07", "c"}}));
}

TEST(DateDefFile, SectionsHeadersCommentsAndTrimming) {
  Definitions defs;
  defs.Apply({
      "[OTHER_NAME1]",   // a section before any data
      "  [USERDATE]  ",  // a header may be surrounded by spaces
      "1/5:a",           // canonicalised
      " 9-3-2:b:c ",     // trimmed; the name keeps its further colons
      ";1/6:comment",    // a comment
      "",                // empty
      "    ",            // empty after trimming
      "[OTHER_NAME2]",
      "[other]",  // lower case: not a header, a data line
      "[OTHER]",
      "11/11:x",
      "[USERDATE]",  // sections may come again
      "12/12:y",
  });
  // The name starts after the first colon, so 9-3-2:b:c gives the rule 09-3-2 and the name b:c.
  EXPECT_EQ(Entries(defs.user_rules), (Pairs{{"01/05", "a"}, {"09-3-2", "b:c"}, {"12/12", "y"}}));
  EXPECT_EQ(defs.kyujitsu, "[other]");
  // The first [OTHER_NAME1] is followed at once by another header. A section without data lines
  // leaves the default name in place.
  EXPECT_EQ(defs.furikae, kDefaultSubstituteName);
  EXPECT_EQ(defs.holiday_rules.Last(), (std::pair<std::string, std::string>{"11/11", "x"}));
}

TEST(DateDefFile, DataBeforeTheFirstHeaderIsIgnored) {
  Definitions defs;
  defs.Apply({"2010/03/21", "01/05:a", "garbage", "[OTHER_NAME1]", "代休", "振休"});
  EXPECT_EQ(defs.vernal.Count(), 0u);
  EXPECT_EQ(defs.user_rules.Count(), 0u);
  EXPECT_EQ(defs.furikae, "振休");  // the last name line counts
}

TEST(DateDefFile, WithHolidaysOffEquinoxAndOtherLinesAreSkippedUnchecked) {
  Definitions defs(false, "");
  // With holidays on, garbage, a March day under [AUTUMEX] and nonsense would each raise an error.
  // Here they pass unread, while the user dates and both names are still taken.
  defs.Apply({"[VERNALEX]", "garbage", "[AUTUMEX]", "2010/03/21", "[OTHER]", "nonsense",
              "[USERDATE]", "1/5:a", "[OTHER_NAME1]", "代休", "[OTHER_NAME2]", "国民の休日"});
  EXPECT_EQ(defs.vernal.Count(), 0u);
  EXPECT_EQ(defs.autumn.Count(), 0u);
  EXPECT_EQ(defs.holiday_rules.Count(), 0u);
  EXPECT_EQ(Entries(defs.user_rules), (Pairs{{"01/05", "a"}}));
  EXPECT_EQ(defs.furikae, "代休");
  EXPECT_EQ(defs.kyujitsu, "国民の休日");
}

TEST(DateDefFile, ErrorDescriptionHoldsTheLineAsRead) {
  Definitions defs;
  // The spaces are trimmed for parsing, so the fault found is the month and not the format, but
  // the message quotes the line with its spaces.
  EXPECT_RAISES(defs.Apply({"[VERNALEX]", "  2010/09/23 "}), ErrorCode::kDefFileVernalMonth,
                "(Velkoroｴﾗｰ)  日付定義ﾌｧｲﾙの春分の日は３月のみ指定可能です\r\n(  2010/09/23 )");
}

TEST(DateDefFile, EachBrokenRuleRaisesItsCode) {
  struct Case {
    std::vector<std::string> lines;
    ErrorCode code;  // raised for the last line
  };
  // An equinox may be given once per year, whatever the day: 2010/03/20 clashes with 2010/03/21,
  // while 2011/09/23 passes beside 2010/09/23. In the other sections the canonical rule is what
  // must not repeat, so 1/5 and 01/05 clash.
  const Case cases[] = {
      {{"[VERNALEX]", "2010/03/21", "2010/03/20"}, ErrorCode::kDefFileDuplicate},
      {{"[VERNALEX]", "2010/09/23"}, ErrorCode::kDefFileVernalMonth},
      {{"[AUTUMEX]", "2010/03/21"}, ErrorCode::kDefFileAutumnMonth},
      {{"[AUTUMEX]", "2010/09/23", "2011/09/23", " 2010/09/22"}, ErrorCode::kDefFileDuplicate},
      {{"[VERNALEX]", "03/21"}, ErrorCode::kDefFileFormat},  // no year
      {{"[VERNALEX]", "2010-03-21"}, ErrorCode::kDefFileFormat},
      {{"[VERNALEX]", "2010/03/21 0:00"}, ErrorCode::kDefFileFormat},
      {{"[VERNALEX]", "2010/03/32"}, ErrorCode::kDefFileFormat},
      {{"[OTHER]", "01/01:元旦"}, ErrorCode::kDefFileDuplicate},  // already in the holiday list
      {{"[OTHER]", "01/01:"}, ErrorCode::kDefFileDuplicate},      // the duplicate is found first
      {{"[OTHER]", "1-2-2:x"}, ErrorCode::kDefFileDuplicate},     // 01-2-2 after canonicalising
      {{"[USERDATE]", "1/5:a", "01/05:b"}, ErrorCode::kDefFileDuplicate},
      {{"[USERDATE]", "09-3-2"}, ErrorCode::kDefFileFormat},   // no ":"
      {{"[USERDATE]", "09-3-2:"}, ErrorCode::kDefFileFormat},  // nothing after it
      {{"[USERDATE]", "foo:bar"}, ErrorCode::kDefFileFormat},
      {{"[USERDATE]", "02/30:x"}, ErrorCode::kDefFileFormat},
      {{"[USERDATE]", "05/01 :x"}, ErrorCode::kDefFileFormat},     // the space belongs to the spec
      {{"[USERDATE]", "  ;remark"}, ErrorCode::kDefFileFormat},    // not a comment after spaces
      {{"[USERDATE]", "\u30001/5:a"}, ErrorCode::kDefFileFormat},  // only ASCII spaces are trimmed
      {{"[USERDATE]", "\t1/5:a"}, ErrorCode::kDefFileFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    Definitions defs;
    EXPECT_RAISES(defs.Apply(c.lines), c.code,
                  std::string(Message(c.code)) + "\r\n(" + c.lines.back() + ")");
  }
}

TEST(DateDefFile, TwentyNinthOfFebruaryIsAcceptedEveryYear) {
  Definitions defs;
  // Neither rule names a year, so a day that only some years have is accepted. 02-5-5 is the fifth
  // Thursday of February, which needs a leap year whose February starts on a Thursday, such as
  // 2024. 02/30, which no year has, is refused above.
  defs.Apply({"[USERDATE]", "2/29:閏日", "[OTHER]", "02-5-5:第五木曜"});
  EXPECT_EQ(Entries(defs.user_rules), (Pairs{{"02/29", "閏日"}}));
  EXPECT_EQ(defs.holiday_rules.Last(), (std::pair<std::string, std::string>{"02-5-5", "第五木曜"}));
}

TEST(DateDefFile, WhatCameBeforeTheBrokenLineStays) {
  Definitions defs;
  // The error at oops ends the run: 02/06 and the second name come after it and are not applied,
  // and nothing before it is undone.
  EXPECT_THROW(defs.Apply({"[USERDATE]", "01/05:a", "[VERNALEX]", "2012/03/20", "[OTHER_NAME1]",
                           "代休", "[USERDATE]", "oops", "02/06:b", "[OTHER_NAME2]", "国民の休日"}),
               CalendarError);
  EXPECT_EQ(Entries(defs.user_rules), (Pairs{{"01/05", "a"}}));
  EXPECT_EQ(defs.vernal.Keys(), (std::vector<DateKey>{Day(2012, 3, 20)}));
  EXPECT_EQ(defs.furikae, "代休");
  EXPECT_EQ(defs.kyujitsu, kDefaultSandwichedName);
}

// The [ERA] section adds an era after 令和 to the reader's era table; a line at fault is refused
// whether or not the reader takes the eras.
TEST(DateDefFile, TheEraSectionAddsAnEraAfterTheLast) {
  // The first date is the day 令和 itself began, and a new era must start later. The last two lines
  // reuse a name and a letter that the table already holds.
  const struct {
    const char* line;
    ErrorCode code;
  } kRefused[] = {
      {"2019/05/01:新元:N", ErrorCode::kDefFileFormat},  // not after 令和
      {"2040/01/01:新元:n", ErrorCode::kDefFileFormat},  // not a capital letter
      {"2040/01/01:新元:NN", ErrorCode::kDefFileFormat},
      {"2040/01/01::N", ErrorCode::kDefFileFormat},
      {"2040/01/01:新元", ErrorCode::kDefFileFormat},
      {"40/1/1:新元:N", ErrorCode::kDefFileFormat},
      {"2040/01/01:令和:N", ErrorCode::kDefFileDuplicate},
      {"2040/01/01:新元:H", ErrorCode::kDefFileDuplicate},
  };
  for (const auto& c : kRefused) {
    for (const bool taking_eras : {true, false}) {
      SCOPED_TRACE(std::string(c.line) + (taking_eras ? " (eras taken)" : " (eras not taken)"));
      Definitions defs;
      EraTable eras;
      if (taking_eras) defs.targets.eras = &eras;
      EXPECT_RAISES(defs.Apply({"[ERA]", c.line}), c.code,
                    std::string(Message(c.code)) + "\r\n(" + c.line + ")");
      // The five built-in eras are all there is: a refused line adds nothing.
      EXPECT_EQ(eras.eras().size(), 5u);
    }
  }
  Definitions defs;
  EraTable eras;
  defs.targets.eras = &eras;
  // The same era given twice, once with spaces around it, is no duplicate error and is added once,
  // as the count of six shows. Only a clash with a different era is refused.
  defs.Apply({"[ERA]", " 2040/01/01:新元:N ", "[ERA]", "2040/01/01:新元:N"});
  ASSERT_EQ(eras.eras().size(), 6u);
  // An era's first year counts as 1, so any day of 2040 is year 1 of an era starting on
  // 2040/01/01. The format pads it to 01, the short form below does not.
  EXPECT_EQ(FormatDate(ToSerial(Day(2040, 5, 1)), "gggee年mm月", eras), "新元01年05月");
  EXPECT_EQ(FormatWareki(Day(2040, 1, 1), WarekiForm::kShort, eras), "N1.1.1");
  // The new era went into the reader's own table; the built-in one keeps its five.
  EXPECT_EQ(BuiltInEras().eras().size(), 5u);
}

}  // namespace
}  // namespace velkoro
