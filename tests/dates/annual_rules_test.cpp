/*
 * Checks how the text of yearly rules is taken apart and judged. A list such as
 * "01/01:元旦,01-2-2:成人の日" is cut at its commas, and each entry at its first colon into a spec and a
 * name, which go into a RuleDict. CheckDateSpec gives the kind of a spec, and that kind is passed
 * along with the spec to CanonicalSpec and DateSpecText. The parse itself judges nothing, so a
 * spec like "foo" gets into the dictionary and is found wrong when its kind is asked for.
 */
#include "dates/annual_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/text.h"

namespace velkoro {
namespace {

TEST(GetToken, ReturnsTokenAndPositionAfterDelimiter) {
  struct Case {
    std::string text, delimiter;
    int start;
    std::string token;
    int next;
  };
  // Positions start at 1, and -1 says that nothing follows. In "元旦:祝日:x" the first colon is
  // character 3, so the next token starts at 4; counted in UTF-8 bytes it would be 8.
  const Case cases[] = {
      {"a,b", ",", 1, "a", 3},
      {"a,,b", ",", 3, "", 4},                    // a delimiter right at the start
      {"01/01:元旦,", ",", 1, "01/01:元旦", -1},  // a trailing delimiter ends the list
      {"abc", ",", 1, "abc", -1},                 // no delimiter: the whole rest
      {"abc", ",", 2, "bc", -1},
      {"abc", ",", 3, "c", -1},
      {"abc", ",", 4, "", -1},  // beyond the end
      {"", ",", 1, "", -1},
      {"元旦:祝日:x", ":", 1, "元旦", 4},  // positions count characters, not bytes
      {"元旦:祝日:x", ":", 4, "祝日", 7},
      {"元旦:祝日:x", ":", 7, "x", -1},
      {"ab:", ":", 1, "ab", -1},
  };
  for (const Case& c : cases) {
    // A value no case expects, so a call that leaves next untouched fails.
    int next = 99;
    EXPECT_EQ(GetToken(c.text, c.delimiter, c.start, next), c.token) << c.text << " @" << c.start;
    EXPECT_EQ(next, c.next) << c.text << " @" << c.start;
  }
}

TEST(GetToken, WalksAListTokenByToken) {
  const std::string list = "01/01:元旦,,02/11:建国記念の日,";
  std::vector<std::string> tokens;
  // position serves as both start and result: each call takes up where the one before stopped, and
  // the -1 after the last token ends the loop. The empty token in the middle is kept; the trailing
  // comma adds none.
  for (int position = 1; position != -1;) tokens.push_back(GetToken(list, ",", position, position));
  EXPECT_EQ(tokens, (std::vector<std::string>{"01/01:元旦", "", "02/11:建国記念の日"}));
}

TEST(DateKind, MonthDayIsJudgedAgainstALeapYear) {
  // 02/29 passes without a year; with one, the year decides: 2012 has the day and 2010 does not. A
  // leading space, a three-digit month and full-width digits are refused.
  const std::pair<std::string, std::string> cases[] = {
      {"1/5", "md"},         {"01/05", "md"},       {"02/29", "md"},   {"12/31", "md"},
      {"02/30", "Err"},      {"13/01", "Err"},      {"00/10", "Err"},  {"2010/03/21", "ymd"},
      {"2012/02/29", "ymd"}, {"2010/02/29", "Err"}, {"", "Err"},       {" 1/5", "Err"},
      {"1-5", "Err"},        {"1/5/", "Err"},       {"001/05", "Err"}, {"１/５", "Err"},
  };
  for (const auto& [text, kind] : cases) EXPECT_EQ(DateKind(text), kind) << "'" << text << "'";
}

TEST(CheckDateSpec, ClassifiesEveryForm) {
  // In the form month-number-weekday, the month's digits choose the kind: two for kNrm2, one for
  // kNrm3. The weekday runs from 1 to 7 and the number up to 6; 0 is accepted after a two-digit
  // month, as in "01-0-2", but not in "1-0-2".
  const std::pair<std::string, SpecKind> cases[] = {
      {"1/5", SpecKind::kNrm1},
      {"01/05", SpecKind::kNrm1},
      {"02/29", SpecKind::kNrm1},
      {"02/30", SpecKind::kErr},
      {"13/01", SpecKind::kErr},
      {"01-2-2", SpecKind::kNrm2},
      {"01-0-2", SpecKind::kNrm2},
      {"12-6-7", SpecKind::kNrm2},
      {"1-0-2", SpecKind::kErr},
      {"9-3-2", SpecKind::kNrm3},
      {"1-6-7", SpecKind::kNrm3},
      {"0-1-1", SpecKind::kErr},
      {"13-1-1", SpecKind::kErr},
      {"00-1-1", SpecKind::kErr},
      {"01-7-1", SpecKind::kErr},
      {"01-1-8", SpecKind::kErr},
      {"01-1-0", SpecKind::kErr},
      {"1-2-2 ", SpecKind::kErr},
      {" 1-2-2", SpecKind::kErr},
      {"1-7-1", SpecKind::kErr},
      {"01/2-2", SpecKind::kErr},
      {"2010/03/21", SpecKind::kErr},
      {"", SpecKind::kErr},
      {"abc", SpecKind::kErr},
      // Text that sorts between "01" and "12" without being a two-digit month is no rule.
      {"0A-1-1", SpecKind::kErr},
      {"1 -1-1", SpecKind::kErr},
      {"1/-1-1", SpecKind::kErr},
      {"０1-1-1", SpecKind::kErr},
  };
  for (const auto& [spec, kind] : cases) {
    // Compared as codes so that a failure prints a name such as Nrm2, not a bare enum value.
    EXPECT_EQ(SpecKindCode(CheckDateSpec(spec)), SpecKindCode(kind)) << "'" << spec << "'";
  }
}

TEST(CanonicalSpec, TwoDigitMonthFirst) {
  const std::pair<std::string, std::string> cases[] = {
      {"1/5", "01/05"},    {"01/05", "01/05"},   {"2/29", "02/29"},    {"12/3", "12/03"},
      {"9-3-2", "09-3-2"}, {"09-3-2", "09-3-2"}, {"12-0-1", "12-0-1"},
  };
  for (const auto& [spec, canonical] : cases) {
    // The slash form gets two digits in both parts, the weekday form in the month alone.
    EXPECT_EQ(CanonicalSpec(spec, CheckDateSpec(spec)), canonical) << spec;
  }
  EXPECT_EQ(CanonicalSpec("abc", SpecKind::kErr), "abc");
}

TEST(DateSpecText, DescribesEachForm) {
  struct Case {
    std::string spec;
    SpecKind kind;
    std::string text;
  };
  // The kind passed in decides: even the valid "01/01" comes out as question marks under kErr.
  // Weekday 1 is 日 and 7 is 土.
  const Case cases[] = {
      {"01/01", SpecKind::kNrm1, "01月01日"},
      {"1/5", SpecKind::kNrm1, "01月05日"},
      {"02/29", SpecKind::kNrm1, "02月29日"},
      {"01-2-2", SpecKind::kNrm2, "01月の第2月曜日"},
      {"09-3-2", SpecKind::kNrm2, "09月の第3月曜日"},
      {"05-5-1", SpecKind::kNrm2, "05月の第5日曜日"},
      {"12-0-7", SpecKind::kNrm2, "12月の第0土曜日"},
      {"1-2-2", SpecKind::kNrm3, "1月の第2月曜日"},
      {"9-6-4", SpecKind::kNrm3, "9月の第6水曜日"},
      // A weekday character outside 1-7 adds no weekday name.
      {"01-2-9", SpecKind::kNrm2, "01月の第2"},
      {"01/01", SpecKind::kErr, "??????????"},
      {"", SpecKind::kErr, "??????????"},
      {"13/45", SpecKind::kNrm1, "??????????"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateSpecText(c.spec, c.kind), c.text) << c.spec;
}

TEST(SpecKindCode, Codes) {
  EXPECT_EQ(SpecKindCode(SpecKind::kNrm1), "Nrm1");
  EXPECT_EQ(SpecKindCode(SpecKind::kNrm2), "Nrm2");
  EXPECT_EQ(SpecKindCode(SpecKind::kNrm3), "Nrm3");
  EXPECT_EQ(SpecKindCode(SpecKind::kErr), "Err");
}

// Copies the entries in the order ForEach visits them, so comparing the result checks order as
// well as content.
std::vector<std::pair<std::string, std::string>> Entries(const RuleDict& rules) {
  std::vector<std::pair<std::string, std::string>> out;
  rules.ForEach([&](const std::string& k, const std::string& v) { out.emplace_back(k, v); });
  return out;
}

TEST(ParseDefinitionList, KeepsEntriesAsWrittenInOrder) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(Entries(ParseDefinitionList("01/01:元旦,,02/11")),
            (Pairs{{"01/01", "元旦"}, {"02/11", ""}}));
  EXPECT_EQ(Entries(ParseDefinitionList("12/24:イブ:前夜")), (Pairs{{"12/24", "イブ:前夜"}}));
  // Nothing is trimmed, checked or canonicalised; a trailing "," ends the list.
  EXPECT_EQ(Entries(ParseDefinitionList(",1/5: 私の日 ,foo:bar,09-3-2:,")),
            (Pairs{{"1/5", " 私の日 "}, {"foo", "bar"}, {"09-3-2", ""}}));
  EXPECT_EQ(ParseDefinitionList("").Count(), 0u);
  EXPECT_EQ(ParseDefinitionList(",,,").Count(), 0u);
}

TEST(ParseDefinitionList, MatchesReadingTokenByToken) {
  // The same entries as reading the list with GetToken the way the control's parse is defined.
  for (std::string list : {"a:1,,b:2,", ",x", "元旦:1,成人:2:3,:4", "p,q:,r"}) {
    RuleDict expected;
    for (int position = 1; position != -1;) {
      std::string entry = GetToken(list, ",", position, position);
      if (entry.empty()) continue;
      int p = 0;
      std::string spec = GetToken(entry, ":", 1, p);
      std::string name;
      // p counts characters but substr counts bytes: in "成人:2:3" the name starts at character 4,
      // which is byte offset 7. With no colon, or one at the very end, p is -1 and the name stays
      // empty.
      if (p != -1) name = std::string(entry.substr(ByteOffsetOf(entry, p)));
      expected.Add(spec, name);
    }
    EXPECT_EQ(Entries(ParseDefinitionList(list)), Entries(expected)) << list;
  }
}

TEST(ParseDefinitionList, SameSpecTwiceFailsAsTheDictionaryDoes) {
  try {
    ParseDefinitionList("01/01:a,01/01:b");
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), RaisedNumber(PlatformError::kKeyAlreadyExists));
  }
  // Adding entry by entry keeps what came before the repeated spec.
  RuleDict rules;
  // This form fills the caller's dictionary, which is how the entries before the repeat outlive
  // the exception; "02/11" after it is not reached.
  EXPECT_THROW(ParseDefinitionList("05/05:x,01/01:a,01/01:b,02/11:c", rules), AutomationError);
  EXPECT_EQ(Entries(rules),
            (std::vector<std::pair<std::string, std::string>>{{"05/05", "x"}, {"01/01", "a"}}));
}

TEST(DefaultHolidayList, ThirteenCanonicalRules) {
  RuleDict rules = ParseDefinitionList(kDefaultHolidayList);
  ASSERT_EQ(rules.Count(), 13u);
  EXPECT_EQ(rules.Item("01-2-2"), "成人の日");
  EXPECT_EQ(rules.Item("12/23"), "天皇誕生日");
  // Parsing keeps specs as written, so the default list itself has to be in canonical form.
  rules.ForEach([](const std::string& spec, const std::string&) {
    SpecKind kind = CheckDateSpec(spec);
    EXPECT_NE(kind, SpecKind::kErr) << spec;
    EXPECT_EQ(CanonicalSpec(spec, kind), spec);
  });
}

}  // namespace
}  // namespace velkoro
