/*
 * Checks how ParseStatement turns one script line into a Statement, and which message its
 * SyntaxError carries when the line is malformed. Most tests go through As, which parses a line
 * and takes the expected alternative out of the statement's variant body, so a line read as the
 * wrong kind fails at once. The malformed lines and the random ones call ParseStatement directly,
 * as they deal with the exception themselves. Nothing is executed here: a statement may name
 * members or page controls that do not exist.
 */
#include "script_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro::script {
namespace {

// Throws on a wrong kind instead of using an EXPECT, because there would be no T to return;
// GoogleTest reports the exception as a failure of the running test. A SyntaxError from the parser
// passes through in the same way.
template <typename T>
T As(const std::string& line) {
  Statement statement = ParseStatement(line);
  // Points into the local statement, so the body has to be returned as a copy.
  const T* body = std::get_if<T>(&statement.body);
  if (!body) throw std::runtime_error("parsed as another statement: " + line);
  return *body;
}

using Args = std::vector<automation::Argument>;

TEST(ScriptParser, HostAndBagStatements) {
  // Keywords match in any case, and blanks around the line are ignored.
  EXPECT_EQ(As<HostUserMode>("host usermode design").mode, HeadlessHost::UserMode::kDesign);
  EXPECT_EQ(As<HostUserMode>("  HOST UserMode FAIL  ").mode, HeadlessHost::UserMode::kFail);
  // The day is written bare here, without the # signs that date literals carry elsewhere in
  // scripts.
  EXPECT_EQ(As<HostToday>("host today 2024/05/15").day, DateKey(std::chrono::year{2024} / 5 / 15));
  EXPECT_EQ(As<HostAnswer>("host answer no").answer, MessageAnswer::kNo);
  auto size = As<HostSize>("host size 4000 3000");
  EXPECT_EQ(size.width, 4000);
  EXPECT_EQ(size.height, 3000);

  // A small whole number becomes a 16-bit Variant. The type is part of the comparison, so the
  // expected value is spelled int16_t.
  auto entry = As<BagEntry>("bag Reki = 1");
  EXPECT_EQ(entry.key, "Reki");
  EXPECT_EQ(entry.value, Variant(int16_t{1}));
  // The = needs no blanks around it. The quotes are removed, and the blank inside them stays part
  // of the value.
  entry = As<BagEntry>("bag DateDefFile=\"a b.txt\"");
  EXPECT_EQ(entry.key, "DateDefFile");
  EXPECT_EQ(entry.value, Variant("a b.txt"));

  // These statements have no fields, so being parsed as the right type is all there is to check.
  EXPECT_NO_THROW(As<Create>("create"));
  EXPECT_EQ(As<Use>("use 2").number, 2);
  EXPECT_NO_THROW(As<Load>("load"));
  EXPECT_NO_THROW(As<Save>("save"));
}

TEST(ScriptParser, MemberAccessWithOmittedArguments) {
  using Verb = MemberAccess::Verb;
  // value is empty for call and get. It is an optional around a Variant so that "no value" stays
  // distinct from a set whose value is Null.
  struct Case {
    std::string line;
    Verb verb;
    std::string name;
    Args args;
    std::optional<Variant> value;
  };
  // An argument left out between commas is stored as nullopt to keep the later ones in position:
  // RestrictPage has its fifth missing and 1 as its sixth. F() gives an empty list, not one
  // omitted argument. A call takes its arguments with or without parentheses, and a comma inside
  // quotes does not separate.
  const std::vector<Case> cases = {
      {"call MoveNextCal", Verb::kCall, "MoveNextCal", {}, {}},
      {"call AddPage 2024, 5", Verb::kCall, "AddPage", {int16_t{2024}, int16_t{5}}, {}},
      {"call AddPage(2024,5)", Verb::kCall, "AddPage", {int16_t{2024}, int16_t{5}}, {}},
      {"call RestrictPage 2023, 11, 2024, 2, , 1",
       Verb::kCall,
       "RestrictPage",
       {int16_t{2023}, int16_t{11}, int16_t{2024}, int16_t{2}, std::nullopt, int16_t{1}},
       {}},
      {"call F , \"x\"", Verb::kCall, "F", {std::nullopt, Variant("x")}, {}},
      {"call F()", Verb::kCall, "F", {}, {}},
      {"get CalPageCount", Verb::kGet, "CalPageCount", {}, {}},
      {"get ymPage(2024, 5)", Verb::kGet, "ymPage", {int16_t{2024}, int16_t{5}}, {}},
      {"set Reki = 1", Verb::kSet, "Reki", {}, Variant(int16_t{1})},
      {"set Item(1, \"a,b\") = Null",
       Verb::kSet,
       "Item",
       {int16_t{1}, Variant("a,b")},
       Variant::Null()},
  };
  for (const auto& c : cases) {
    // Adds the script line to a failure message, since the checks below are the same for all
    // cases.
    SCOPED_TRACE(c.line);
    auto access = As<MemberAccess>(c.line);
    EXPECT_EQ(access.verb, c.verb);
    EXPECT_EQ(access.name, c.name);
    EXPECT_EQ(access.args, c.args);
    EXPECT_EQ(access.value, c.value);
  }
}

TEST(ScriptParser, ConstituentInputAndShow) {
  // The row comes before the column, the reverse of the x and y order of mouse.
  auto click = As<Click>("click 2 3");
  EXPECT_EQ(click.row, 2);
  EXPECT_EQ(click.col, 3);
  // Mouse positions may have a fraction, while click takes whole numbers. 100.5 has an exact
  // binary form, so comparing with EXPECT_EQ is sound.
  auto mouse = As<MouseMove>("mouse 100.5 700");
  EXPECT_EQ(mouse.x, 100.5);
  EXPECT_EQ(mouse.y, 700);
  EXPECT_EQ(As<Pick>("pick 3").index, 3);
  // The button name is stored in its standard spelling, however the script writes it.
  EXPECT_EQ(As<Press>("press cmdfore").button, "CmdFore");
  auto resize = As<Resize>("resize 3600 2820");
  EXPECT_EQ(resize.width, 3600);
  EXPECT_EQ(resize.height, 2820);
  EXPECT_EQ(As<Show>("show grid").what, ShowWhat::kGrid);
  EXPECT_EQ(As<Show>("show Layout").what, ShowWhat::kLayout);
}

TEST(ScriptParser, PageStatements) {
  // Page statements have a second variant inside the first. std::get throws if the action is of
  // another kind, which fails the test. The action is returned by value, so the results below are
  // kept as copies, not as references into a temporary.
  auto page = [](const std::string& line) { return As<PageStatement>(line).action; };
  EXPECT_EQ(std::get<PageOpen>(page("page open userdates")).page, PageName::kUserDates);
  // The numbers keep the order in which they were written; they are not sorted.
  EXPECT_EQ(std::get<PageSelect>(page("page select 2 1 3")).controls,
            (std::vector<int32_t>{2, 1, 3}));
  auto set = std::get<PageSet>(page("page set cmbReki = 1"));
  EXPECT_EQ(set.control, "cmbReki");
  EXPECT_EQ(set.value, Variant(int16_t{1}));
  // After C++ escaping the script text is 1/5\b in quotes. The parser turns \b into one backspace
  // character, so the typed text is four characters long.
  auto type = std::get<PageType>(page("page type TxtHolyDay \"1/5\\b\""));
  EXPECT_EQ(type.control, "TxtHolyDay");
  EXPECT_EQ(type.text, "1/5\b");
  EXPECT_EQ(std::get<PageClick>(page("page click CmdUpd")).control, "CmdUpd");
  // The hyphen belongs to the keyword: select-line is a different action from select.
  auto line = std::get<PageSelectLine>(page("page select-line LstHolyday 12"));
  EXPECT_EQ(line.control, "LstHolyday");
  EXPECT_EQ(line.index, 12);
  EXPECT_EQ(std::get<PageLostFocus>(page("page lost-focus Txt_1")).control, "Txt_1");
  EXPECT_TRUE(std::holds_alternative<PageApply>(page("page apply")));
  EXPECT_TRUE(std::holds_alternative<PageShow>(page("page show")));
}

TEST(ScriptParser, EventRules) {
  // Cancel is accepted for BeforeCalMove because that event has such an argument; the malformed
  // cases below show AfterCalMove refusing it.
  auto cancel = As<OnEvent>("on BeforeCalMove cancel");
  EXPECT_EQ(cancel.event, EventId::kBeforeCalMove);
  EXPECT_TRUE(std::holds_alternative<OnEvent::Cancel>(cancel.action));

  // Event names match in any case as well, and &HFF is a hexadecimal literal, 15 * 16 + 15 = 255.
  auto color = As<OnEvent>("on afterondate dbcolor &HFF");
  EXPECT_EQ(color.event, EventId::kAfterOnDate);
  EXPECT_EQ(std::get<OnEvent::SetDBColor>(color.action).color, 255);

  // The text after do is parsed as a statement of its own and reached through a pointer. handler
  // must be a named variable, so that it outlives the reference taken from it.
  auto handler = As<OnEvent>("on AfterCalMove do get CurPageInfo");
  const auto& nested = *std::get<OnEvent::Do>(handler.action).statement;
  EXPECT_EQ(std::get<MemberAccess>(nested.body).name, "CurPageInfo");

  EXPECT_TRUE(std::holds_alternative<OnEvent::Off>(As<OnEvent>("on BeforeOffDate off").action));
}

TEST(ScriptParser, BlankAndCommentLinesHoldNoStatement) {
  EXPECT_TRUE(IsBlankOrComment(""));
  // A carriage return counts as blank, so empty lines of a file with \r\n line ends are skipped
  // too.
  EXPECT_TRUE(IsBlankOrComment(" \t\r"));
  EXPECT_TRUE(IsBlankOrComment("  # call MoveNextCal"));
  // A # opens a comment only as the first character that is not blank. Further on it may begin a
  // date literal such as #2024/05/06#.
  EXPECT_FALSE(IsBlankOrComment("call MoveNextCal # not a comment"));
}

TEST(ScriptParser, MalformedStatementsSayWhatIsWrong) {
  std::string deep = "get CalPageCount";
  // Puts nine handlers around the innermost get, one more per pass, which is beyond the depth the
  // parser accepts.
  for (int i = 0; i < 9; ++i) deep = "on AfterCalMove do " + deep;
  // Pairs a line with a part of its message, so the wording around that part may change. Some
  // lines are well formed but wrong in meaning, such as 30 February or a cancel on an event
  // without that argument.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"frobnicate", "unknown statement 'frobnicate'"},
      {"42", "expected a statement"},
      {"host usermode maybe", "expected user mode run|design|fail, found 'maybe'"},
      {"host today 2024/02/30", "yyyy/mm/dd"},
      {"host colour red", "unknown host setting"},
      {"host size 10", "expected a height"},
      {"bag = 1", "expected a property-bag key"},
      {"bag Reki 1", "expected '='"},
      {"create now", "unexpected 'now'"},
      {"use", "expected a control number"},
      {"use 1 2", "unexpected '2'"},
      {"call", "expected a member name"},
      {"call 12", "expected a member name"},
      {"call AddPage 2024,", "expected an argument after ','"},
      {"call AddPage(2024, 5", "expected ')'"},
      {"call AddPage(2024) 5", "unexpected '5'"},
      {"get ymPage 2024, 5", "unexpected '2024, 5'"},
      {"set Reki", "expected '='"},
      {"set Reki =", "expected a literal"},
      {"click 1", "expected a column"},
      {"click 1.5 2", "a row as a whole number"},
      {"mouse \"x\" 2", "X as a number"},
      {"press CmdMiddle", "CmdFirst, CmdBack, CmdFore or CmdLast"},
      {"on NoSuchEvent cancel", "unknown event 'NoSuchEvent'"},
      {"on AfterCalMove cancel", "AfterCalMove has no by-reference Cancel"},
      {"on BeforeCalMove dbcolor 5", "BeforeCalMove has no by-reference DBColor"},
      {"on AfterOnDate dbcolor \"red\"", "dbcolor needs the colour as a whole number"},
      {"on BeforeCalMove", "expected cancel, dbcolor, do or off"},
      {"on BeforeCalMove do", "expected a statement"},
      {"on BeforeCalMove do frob", "unknown statement 'frob'"},
      {deep, "handlers nest too deeply"},
      {"show everything", "expected one of grid|combo|buttons|tooltip|layout"},
      {"page", "expected open, select, set, type, click, select-line, lost-focus, apply or show"},
      {"page close", "found 'close'"},
      {"page open Colours", "expected page General|Holidays|UserDates, found 'Colours'"},
      {"page select", "expected a control number"},
      {"page select 1 x", "found 'x'"},
      {"page set = 1", "expected a control of the page"},
      {"page set cmbReki 1", "expected '='"},
      {"page type TxtHolyDay 15", "expected the typed text in quotes"},
      {"page type TxtHolyDay", "expected the typed text in quotes"},
      {"page click", "expected a control of the page"},
      {"page select-line LstHolyday", "expected a line index"},
      {"page apply now", "unexpected 'now'"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    try {
      // Reaching the next line means the text was accepted. ADD_FAILURE does not leave the loop,
      // so the remaining cases are still tried.
      ParseStatement(line);
      ADD_FAILURE() << "no syntax error";
    } catch (const SyntaxError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

// Whatever a user types, the parser either reads a statement or reports a syntax error.
TEST(ScriptParser, ArbitraryLinesNeverBreakTheParser) {
  // Mixes keywords with fragments that are hard to read: unclosed quotes and dates, 32768 as the
  // first value beyond 16 signed bits, a number too large for 64 bits, hour 25, a byte that is not
  // valid UTF-8 and a complete three-byte character. Pieces are joined without a separator, so
  // neighbours can merge into new words.
  const std::vector<std::string> pieces = {"call ",
                                           "get ",
                                           "set ",
                                           "on ",
                                           "host ",
                                           "bag ",
                                           "show ",
                                           "page ",
                                           "select-line ",
                                           "do ",
                                           "AfterOnDate ",
                                           "dbcolor ",
                                           "(",
                                           ")",
                                           ",",
                                           " , ",
                                           "=",
                                           "\"",
                                           "\"\"",
                                           "\\",
                                           "#",
                                           "#2024/05/06",
                                           "&H",
                                           "&",
                                           "-",
                                           "+",
                                           ".",
                                           "1",
                                           "32768",
                                           "99999999999999999999",
                                           "e",
                                           "E+",
                                           "\t",
                                           "\xff",
                                           "\xe7\xa5\x9d",
                                           "True",
                                           "Null",
                                           "x",
                                           " ",
                                           "#2024/05/06 25:00:00#"};
  // The fixed seed makes a failure repeatable. The generator's sequence is set by the C++ standard
  // but the distributions' method is not, so another standard library may build other lines.
  std::mt19937 random(20240515);
  // Both bounds are inclusive, hence size() - 1.
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  int parsed = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string line;
    // The number of pieces is drawn once, before the loop; 0 leaves the line empty.
    for (int n = length(random); n > 0; --n) line += pieces[piece(random)];
    try {
      // The result is dropped, as only the way out matters. Any exception other than SyntaxError
      // escapes the loop and fails the test.
      ParseStatement(line);
      ++parsed;
    } catch (const SyntaxError&) {
    }
  }
  // Shows that the loop also reached lines the parser accepts; without it a parser that refused
  // everything would pass.
  EXPECT_GT(parsed, 0);
}

}  // namespace
}  // namespace velkoro::script
