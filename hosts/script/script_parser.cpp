/*
 * Turns one line of script text into a Statement by recursive descent, without touching a host or
 * a control. A Cursor holds the line and the one read position that the parse functions share by
 * reference: ParseStatementAt reads the first word, ParseCommand chooses the function for it, and
 * that function reads the operands in the order they are written. The Statement is handed back
 * only once the whole line is used up; a mismatch on the way leaves as a SyntaxError. `on EVENT
 * do` leads back into ParseStatementAt with a nesting count that bounds the recursion. Text kept
 * in a result is copied, because the Cursor merely views the line.
 */
#include "script_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "platform/errors.h"
#include "platform/ole_date.h"
#include "platform/text.h"

namespace velkoro::script {
namespace {

// Handlers that install handlers are allowed, but only this deep: a line is read recursively.
constexpr int kMaxHandlerNesting = 8;

// These spellings end up in Press::button, which the runner compares letter for letter with a
// button's name. The script itself may use any case: `press cmdfirst` is stored as CmdFirst.
constexpr std::array<std::string_view, 4> kButtonNames = {"CmdFirst", "CmdBack", "CmdFore",
                                                          "CmdLast"};

// Plain ASCII ranges here and in IsLetter, so neither the locale nor the signedness of char
// matters, and the bytes of a multi-byte UTF-8 character are neither digit nor letter.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
// The carriage return counts as a blank because lines are cut at "\n" alone: in a file with "\r\n"
// line ends it is still there at the end of the line.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Text shown in a message for what was found; long rests are cut.
std::string Shown(std::string_view text) {
  constexpr size_t kMaxCodePoints = 24;
  // For text of nothing but blanks the search gives npos; the minimum turns that into the text's
  // size, so substr returns an empty view instead of throwing.
  text = text.substr(std::min(text.size(), text.find_first_not_of(" \t\r")));
  if (text.empty()) return "end of line";
  std::string_view shown = FirstCodePoints(text, kMaxCodePoints);
  return std::string("'").append(shown).append(shown.size() < text.size() ? "...'" : "'");
}

// A read position in one line. Every read is bounds-checked; failures throw SyntaxError.
class Cursor {
 public:
  // Keeps a view, so the text has to outlive the Cursor.
  explicit Cursor(std::string_view text) : text_(text) {}

  // Moves the read position past blanks although it only answers a question; Peek does the same. A
  // failed test therefore consumes blanks but nothing else, and callers can try one alternative
  // after another.
  bool AtEnd() {
    SkipSpaces();
    return pos_ >= text_.size();
  }
  bool Peek(char c) {
    SkipSpaces();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  bool Accept(char c) {
    if (!Peek(c)) return false;
    ++pos_;
    return true;
  }
  void Expect(char c) {
    if (!Accept(c)) Expected(std::string("'") + c + "'");
  }
  // Catches what a complete statement leaves over: `load 5` is parsed as a load, and the 5 is then
  // reported here as unexpected.
  void ExpectEnd() {
    if (!AtEnd()) Fail("unexpected " + Shown(text_.substr(pos_)));
  }
  [[noreturn]] void Fail(const std::string& what) const { throw SyntaxError(what); }
  // "expected WHAT, found ..." with what stands at the read position.
  [[noreturn]] void Expected(const std::string& what) const {
    Fail("expected " + what + ", found " + Shown(text_.substr(pos_)));
  }

  // A name: a letter or underscore, then letters, digits and underscores. Empty when none.
  std::string_view Word() {
    SkipSpaces();
    size_t start = pos_;
    if (pos_ < text_.size() && IsLetter(text_[pos_])) {
      while (pos_ < text_.size() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
    }
    return text_.substr(start, pos_ - start);
  }
  std::string_view RequireWord(std::string_view what) {
    std::string_view word = Word();
    if (word.empty()) Expected(std::string(what));
    return word;
  }
  // Characters up to the next blank or one of `stops`.
  std::string_view Token(std::string_view stops = "") {
    SkipSpaces();
    size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_]) &&
           stops.find(text_[pos_]) == std::string_view::npos) {
      ++pos_;
    }
    return text_.substr(start, pos_ - start);
  }
  // Position and Rewind serve the functions that read a word before they can judge it. Going back
  // to the start first makes the message show the refused word after "found", not what follows it.
  size_t Position() const { return pos_; }
  void Rewind(size_t position) { pos_ = position; }
  // Takes everything that is left, so the ExpectEnd of an outer `on EVENT do` line succeeds; the
  // text handed out is checked to its end by the Cursor of the nested statement.
  std::string_view Rest() {
    SkipSpaces();
    std::string_view rest = text_.substr(pos_);
    pos_ = text_.size();
    return rest;
  }

  Variant Literal();
  int32_t Integer(std::string_view what);
  double Number(std::string_view what);

 private:
  void SkipSpaces() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }
  bool More() const { return pos_ < text_.size(); }
  // Unlike Peek it skips no blanks, which keeps the parts of a literal together. At the end of the
  // line it gives '\0', which matches none of the characters the literal readers look for, so they
  // need no bounds check of their own.
  char Current() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  size_t DigitRun() {
    size_t start = pos_;
    while (More() && IsDigit(text_[pos_])) ++pos_;
    return pos_ - start;
  }
  // A literal ends at a blank, a comma, a parenthesis or the end of the line.
  void ExpectLiteralEnd() {
    // Without this test `12abc` would read as 12 and leave `abc` to confuse the next reader; here
    // it fails with "unexpected 'abc' after a literal". The closing parenthesis has to pass for
    // the last argument of a list in parentheses.
    if (More() && !IsSpace(Current()) && Current() != ',' && Current() != ')') {
      Fail("unexpected " + Shown(text_.substr(pos_)) + " after a literal");
    }
  }
  Variant StringLiteral();
  Variant DateLiteral();
  Variant HexLiteral();
  Variant NumberLiteral();
  Variant KeywordLiteral();

  std::string_view text_;
  // Never beyond text_.size(): each step forward follows a check that a character is there, and
  // Rewind gets earlier positions only. Every substr(pos_) depends on this, since substr throws
  // for a start past the end.
  size_t pos_ = 0;
};

// The first character alone decides the kind of literal, so each reader starts on that character
// and none has to be tried and undone. Each one stops right behind its own text, where the common
// end check takes over.
Variant Cursor::Literal() {
  SkipSpaces();
  Variant value;
  char c = Current();
  if (c == '"') {
    value = StringLiteral();
  } else if (c == '#') {
    value = DateLiteral();
  } else if (c == '&') {
    value = HexLiteral();
  } else if (IsDigit(c) || c == '-' || c == '+') {
    value = NumberLiteral();
  } else if (IsLetter(c)) {
    value = KeywordLiteral();
  } else {
    Expected("a literal");
  }
  ExpectLiteralEnd();
  return value;
}

// The character a backslash escape stands for.
char Escaped(char c) {
  // A quote has no escape because strings double it, so a backslash before a quote is refused. A
  // backslash that ends the line arrives as '\0' and is refused as well, before the caller steps
  // past it.
  switch (c) {
    case 'r':
      return '\r';
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'b':
      return '\b';
    case '\\':
      return '\\';
  }
  throw SyntaxError("unknown escape in a string (use \\r, \\n, \\t, \\b or \\\\)");
}

Variant Cursor::StringLiteral() {
  ++pos_;  // the opening quote
  std::string text;
  while (true) {
    if (!More()) Fail("unterminated string");
    char c = text_[pos_++];
    if (c == '"') {
      // pos_ is already behind the quote, so Current is the character after it. A second quote
      // there stands for one quote in the text and the string goes on: "a""b" holds a, one quote
      // and b. Anything else means the string has ended.
      if (Current() != '"') return Variant(std::move(text));
      ++pos_;
      text += '"';
    } else if (c == '\\') {
      text += Escaped(Current());
      ++pos_;
    } else {
      text += c;
    }
  }
}

Variant Cursor::DateLiteral() {
  // The search starts behind the opening '#'. For #2026/12/24# at the start of the text the
  // closing one is at 11, so the date inside is 11 - 0 - 1 = 10 characters long.
  size_t close = text_.find('#', pos_ + 1);
  if (close == std::string_view::npos) Fail("unterminated date");
  std::string_view inside = text_.substr(pos_ + 1, close - pos_ - 1);
  auto serial = ParseDateTime(inside);
  if (!serial) {
    Fail("invalid date #" + std::string(inside) + "# (write #yyyy/mm/dd# or #yyyy/mm/dd h:mm:ss#)");
  }
  pos_ = close + 1;
  return Variant::Date(*serial);
}

Variant Cursor::HexLiteral() {
  if (pos_ + 1 >= text_.size() || (text_[pos_ + 1] != 'H' && text_[pos_ + 1] != 'h')) {
    Expected("a hexadecimal number such as &H8000000F");
  }
  pos_ += 2;
  size_t start = pos_;
  uint32_t bits = 0;
  // Reading into an unsigned number lets all 32 bits be used and makes from_chars refuse a minus
  // sign. On overflow it still moves `end` behind the last digit, so the count below covers the
  // whole run.
  auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + text_.size(), bits, 16);
  size_t digits = static_cast<size_t>(end - (text_.data() + start));
  if (digits == 0) Expected("hexadecimal digits");
  // The count is needed beside the overflow test because leading zeros do not overflow:
  // &H000000001 fits easily but has nine digits and is refused.
  if (ec != std::errc() || digits > 8) Fail("a hexadecimal number has at most 8 digits");
  pos_ += digits;
  if (Current() == '&') ++pos_;  // the 32-bit suffix is allowed, and implied
  // Keeps the bit pattern: &H8000000F is 2147483663 unsigned and becomes -2147483633. Small values
  // are 32-bit too, so &H1 and 1 give integers of different widths.
  return Variant(static_cast<int32_t>(bits));
}

// Checks the shape by hand and converts afterwards, so that `1.` or `1e` gets a message about the
// digits it lacks instead of being read in part.
Variant Cursor::NumberLiteral() {
  size_t start = pos_;
  if (Current() == '-' || Current() == '+') ++pos_;
  if (DigitRun() == 0) Expected("digits");
  bool is_double = false;
  if (Current() == '.') {
    ++pos_;
    if (DigitRun() == 0) Expected("digits after the decimal point");
    is_double = true;
  }
  if (Current() == 'e' || Current() == 'E') {
    ++pos_;
    if (Current() == '-' || Current() == '+') ++pos_;
    if (DigitRun() == 0) Expected("digits in the exponent");
    is_double = true;
  }
  std::string_view text = text_.substr(start, pos_ - start);
  // from_chars does not accept a leading plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  const bool long_suffix = Current() == '&';
  if (long_suffix && is_double) Fail("the suffix '&' needs a whole number");
  // The smallest type that holds a whole number wins, unless the suffix asks for 32 bits: 12
  // becomes a 16-bit integer, 70000 and 12& become 32-bit ones, and 3000000000 falls through to a
  // double.
  if (!is_double) {
    int64_t whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // On overflow from_chars leaves `whole` at 0, which would pass both range tests, so the error
    // code has to be tested with them.
    bool fits_i4 = ec == std::errc() && whole >= std::numeric_limits<int32_t>::min() &&
                   whole <= std::numeric_limits<int32_t>::max();
    if (long_suffix) {
      if (!fits_i4) Fail("number too large for a 32-bit integer");
      ++pos_;
      return Variant(static_cast<int32_t>(whole));
    }
    if (fits_i4 && whole >= std::numeric_limits<int16_t>::min() &&
        whole <= std::numeric_limits<int16_t>::max()) {
      return Variant(static_cast<int16_t>(whole));
    }
    if (fits_i4) return Variant(static_cast<int32_t>(whole));
    // Wider whole numbers are doubles, as the runtime reads them.
  }
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The shape has been checked above, so this refuses a magnitude a double cannot hold, such as
  // 1e999.
  if (ec != std::errc() || end != text.data() + text.size()) Fail("number out of range");
  return Variant(value);
}

Variant Cursor::KeywordLiteral() {
  size_t start = pos_;
  std::string_view word = Word();
  if (EqualsIgnoreCase(word, "True")) return Variant(true);
  if (EqualsIgnoreCase(word, "False")) return Variant(false);
  if (EqualsIgnoreCase(word, "Empty")) return Variant();
  if (EqualsIgnoreCase(word, "Null")) return Variant::Null();
  // Puts the unknown word back so that the message names it.
  pos_ = start;
  Expected("a literal (a number, \"text\", #date#, True, False, Empty or Null)");
}

// `what` is the phrase for the messages, such as "a row". The end of the line is tested first
// because Literal would only complain about a missing literal, without saying which operand it
// was.
int32_t Cursor::Integer(std::string_view what) {
  if (AtEnd()) Expected(std::string(what));
  size_t start = pos_;
  Variant value = Literal();
  // The type decides, not the value: &H10 passes, while 1.0 and 3000000000 are doubles and are
  // refused.
  if (value.type() != VarType::kI2 && value.type() != VarType::kI4) {
    pos_ = start;
    Expected(std::string(what) + " as a whole number");
  }
  return value.ToI4();
}

double Cursor::Number(std::string_view what) {
  if (AtEnd()) Expected(std::string(what));
  size_t start = pos_;
  Variant value = Literal();
  VarType type = value.type();
  if (type != VarType::kI2 && type != VarType::kI4 && type != VarType::kR8) {
    pos_ = start;
    Expected(std::string(what) + " as a number");
  }
  return value.ToR8();
}

// Arguments separated by commas, up to `close` or the end of the line. An empty place between
// commas is an omitted argument.
std::vector<automation::Argument> ArgumentList(Cursor& in, std::optional<char> close) {
  // Without a closing character the list runs to the end of the line, as in `call NAME 1, 2`; with
  // one it stops in front of that character and leaves it to the caller.
  auto at_list_end = [&] { return close ? in.Peek(*close) : in.AtEnd(); };
  std::vector<automation::Argument> args;
  if (at_list_end()) return args;
  while (true) {
    // A comma promises another argument: `1,,3` gives 1, an omitted argument and 3, but `1,` is an
    // error rather than a list that ends with an omitted argument.
    if (at_list_end()) in.Expected("an argument after ','");
    if (in.Peek(',')) {
      args.emplace_back(std::nullopt);
    } else {
      args.emplace_back(in.Literal());
    }
    if (!in.Accept(',')) break;
  }
  return args;
}

// Arguments in parentheses right after the name, when there are any.
std::vector<automation::Argument> ParenthesisedArguments(Cursor& in) {
  // A missing pair of parentheses and an empty pair give the same empty list.
  if (!in.Accept('(')) return {};
  auto args = ArgumentList(in, ')');
  in.Expect(')');
  return args;
}

// Callers spell out T and N because nothing can be deduced from nested braces. N has to equal the
// number of entries: a spare slot would hold an empty name, which a missing word could match.
template <typename T, size_t N>
T Choice(Cursor& in, std::string_view what,
         const std::array<std::pair<std::string_view, T>, N>& choices) {
  size_t start = in.Position();
  std::string_view word = in.Word();
  for (const auto& [name, value] : choices) {
    if (EqualsIgnoreCase(word, name)) return value;
  }
  in.Rewind(start);
  std::string names;
  for (const auto& [name, value] : choices) names.append(names.empty() ? "" : "|").append(name);
  in.Expected(std::string(what) + " " + names);
}

Statement ParseHost(Cursor& in) {
  std::string_view what = in.RequireWord("usermode, today, answer, size or defaults");
  Statement st;
  if (EqualsIgnoreCase(what, "usermode")) {
    using M = HeadlessHost::UserMode;
    st.body = HostUserMode{Choice<M, 3>(
        in, "user mode", {{{"run", M::kRun}, {"design", M::kDesign}, {"fail", M::kFail}}})};
  } else if (EqualsIgnoreCase(what, "today")) {
    // Read as a token because a date starts with a digit and contains slashes, neither of which
    // Word takes.
    auto date = ParseYmd(in.Token());
    if (!date) in.Fail("expected a date as yyyy/mm/dd after host today");
    st.body = HostToday{DateKey(*date)};
  } else if (EqualsIgnoreCase(what, "answer")) {
    using A = MessageAnswer;
    st.body = HostAnswer{
        Choice<A, 3>(in, "answer", {{{"ok", A::kOk}, {"yes", A::kYes}, {"no", A::kNo}}})};
  } else if (EqualsIgnoreCase(what, "size")) {
    int32_t width = in.Integer("a width");
    st.body = HostSize{width, in.Integer("a height")};
  } else if (EqualsIgnoreCase(what, "defaults")) {
    using D = LoadDefaults;
    st.body = HostDefaults{
        Choice<D, 2>(in, "defaults", {{{"control", D::kControl}, {"host", D::kTodaysCalendar}}})};
  } else {
    // The word has already been read, so the message quotes it itself; Expected would show what
    // comes after it.
    in.Fail("unknown host setting " + Shown(what) + " (usermode, today, answer, size or defaults)");
  }
  return st;
}

// The key is a token that ends at a blank or '=', so it may hold characters a name cannot, such as
// a dot. The '=' stays unread for Expect, which makes `bag A=1` and `bag A = 1` the same.
Statement ParseBag(Cursor& in) {
  std::string key(in.Token("="));
  if (key.empty()) in.Expected("a property-bag key");
  in.Expect('=');
  return {BagEntry{std::move(key), in.Literal()}};
}

Statement ParseMemberAccess(Cursor& in, MemberAccess::Verb verb) {
  MemberAccess access{verb, std::string(in.RequireWord("a member name")), {}, {}, nullptr};
  // Only `call` takes its arguments bare. After `get` or `set` they need parentheses, and bare
  // ones are left over for the check for '=' or for the end of the line.
  if (verb == MemberAccess::Verb::kCall && !in.Peek('(')) {
    access.args = ArgumentList(in, std::nullopt);
  } else {
    access.args = ParenthesisedArguments(in);
  }
  if (verb == MemberAccess::Verb::kSet) {
    in.Expect('=');
    access.value = in.Literal();
  }
  // The verb selects the kind of row: `set` searches the assignable ones, while `call` and `get`
  // share one search. A null result is stored rather than reported here.
  access.member = automation::FindMember(access.name, verb == MemberAccess::Verb::kSet
                                                          ? automation::kPutOrPutRef
                                                          : automation::kCallOrGet);
  return {std::move(access)};
}

Statement ParseStatementAt(std::string_view line, int nesting);

OnEvent::Action ParseEventAction(Cursor& in, const automation::Event& event, int nesting) {
  std::string_view action = in.RequireWord("cancel, dbcolor, do or off");
  // Refuses the action while the line is read when the event has no such parameter; at run time
  // SetByRef would pass over it without a word.
  auto require_by_ref = [&](std::string_view param) {
    if (!event.ByRefIndex(param)) {
      in.Fail(std::string(event.name) + " has no by-reference " + std::string(param));
    }
  };
  if (EqualsIgnoreCase(action, "cancel")) {
    require_by_ref("Cancel");
    return OnEvent::Cancel{};
  }
  if (EqualsIgnoreCase(action, "dbcolor")) {
    require_by_ref("DBColor");
    Variant color = in.Literal();
    if (color.type() != VarType::kI2 && color.type() != VarType::kI4) {
      in.Fail("dbcolor needs the colour as a whole number");
    }
    return OnEvent::SetDBColor{color.ToI4()};
  }
  if (EqualsIgnoreCase(action, "do")) {
    // A plain line is level 0 and each `do` adds one, so eight may stand in one line and the ninth
    // is refused.
    if (nesting >= kMaxHandlerNesting) in.Fail("handlers nest too deeply");
    auto statement = ParseStatementAt(in.Rest(), nesting + 1);
    // The runner copies actions when it stores a handler and again whenever the event is raised.
    // Sharing one constant statement keeps those copies cheap and lets the statement outlive a
    // handler that is removed while it runs.
    return OnEvent::Do{std::make_shared<const Statement>(std::move(statement))};
  }
  if (EqualsIgnoreCase(action, "off")) return OnEvent::Off{};
  in.Fail("unknown event action " + Shown(action) + " (cancel, dbcolor, do or off)");
}

// The event has to be resolved before the action is read, because `cancel` and `dbcolor` are
// checked against its parameters.
Statement ParseOn(Cursor& in, int nesting) {
  std::string_view name = in.RequireWord("an event name");
  const automation::Event* event = automation::FindEvent(name);
  if (!event) in.Fail("unknown event " + Shown(name));
  return {OnEvent{event->id, ParseEventAction(in, *event, nesting)}};
}

Statement ParsePress(Cursor& in) {
  size_t start = in.Position();
  std::string_view word = in.Word();
  for (std::string_view button : kButtonNames) {
    if (EqualsIgnoreCase(word, button)) return {Press{std::string(button)}};
  }
  in.Rewind(start);
  in.Expected("CmdFirst, CmdBack, CmdFore or CmdLast");
}

Statement ParseShow(Cursor& in) {
  return {Show{Choice<ShowWhat, 5>(in, "one of",
                                   {{{"grid", ShowWhat::kGrid},
                                     {"combo", ShowWhat::kCombo},
                                     {"buttons", ShowWhat::kButtons},
                                     {"tooltip", ShowWhat::kTooltip},
                                     {"layout", ShowWhat::kLayout}}})}};
}

PageStatement ParsePageAction(Cursor& in) {
  size_t start = in.Position();
  // A token, not a word: `select-line` and `lost-focus` contain a hyphen, where Word would stop.
  std::string_view verb = in.Token();
  auto control = [&] { return std::string(in.RequireWord("a control of the page")); };
  if (EqualsIgnoreCase(verb, "open")) {
    return {PageOpen{Choice<PageName, 3>(in, "page",
                                         {{{"General", PageName::kGeneral},
                                           {"Holidays", PageName::kHolidays},
                                           {"UserDates", PageName::kUserDates}}})}};
  }
  if (EqualsIgnoreCase(verb, "select")) {
    PageSelect select;
    // Asks for at least one number and reads on to the end of the line. Blanks separate the
    // numbers, as in `page select 1 3`; a comma is refused because no literal starts with one.
    do {
      select.controls.push_back(in.Integer("a control number"));
    } while (!in.AtEnd());
    return {std::move(select)};
  }
  if (EqualsIgnoreCase(verb, "set")) {
    PageSet set{control(), {}};
    in.Expect('=');
    set.value = in.Literal();
    return {std::move(set)};
  }
  if (EqualsIgnoreCase(verb, "type")) {
    PageType type{control(), {}};
    // With a quote ahead Literal can only return a string or throw, and the dereference of
    // AsString below relies on that.
    if (!in.Peek('"')) in.Expected("the typed text in quotes");
    type.text = *in.Literal().AsString();
    return {std::move(type)};
  }
  if (EqualsIgnoreCase(verb, "click")) return {PageClick{control()}};
  if (EqualsIgnoreCase(verb, "select-line")) {
    PageSelectLine select{control(), 0};
    select.index = in.Integer("a line index");
    return {std::move(select)};
  }
  if (EqualsIgnoreCase(verb, "lost-focus")) return {PageLostFocus{control()}};
  if (EqualsIgnoreCase(verb, "apply")) return {PageApply{}};
  if (EqualsIgnoreCase(verb, "show")) return {PageShow{}};
  in.Rewind(start);
  in.Expected("open, select, set, type, click, select-line, lost-focus, apply or show");
}

// Commands without operands return at once and leave surplus text to ExpectEnd. `nesting` matters
// to `on` alone, the one statement that can contain another.
Statement ParseCommand(Cursor& in, std::string_view command, int nesting) {
  using Verb = MemberAccess::Verb;
  if (EqualsIgnoreCase(command, "host")) return ParseHost(in);
  if (EqualsIgnoreCase(command, "bag")) return ParseBag(in);
  if (EqualsIgnoreCase(command, "create")) return {Create{}};
  if (EqualsIgnoreCase(command, "use")) return {Use{in.Integer("a control number")}};
  if (EqualsIgnoreCase(command, "load")) return {Load{}};
  if (EqualsIgnoreCase(command, "save")) return {Save{}};
  if (EqualsIgnoreCase(command, "call")) return ParseMemberAccess(in, Verb::kCall);
  if (EqualsIgnoreCase(command, "get")) return ParseMemberAccess(in, Verb::kGet);
  if (EqualsIgnoreCase(command, "set")) return ParseMemberAccess(in, Verb::kSet);
  if (EqualsIgnoreCase(command, "click")) {
    int32_t row = in.Integer("a row");
    return {Click{row, in.Integer("a column")}};
  }
  if (EqualsIgnoreCase(command, "mouse")) {
    double x = in.Number("X");
    return {MouseMove{x, in.Number("Y")}};
  }
  if (EqualsIgnoreCase(command, "pick")) return {Pick{in.Integer("an entry index")}};
  if (EqualsIgnoreCase(command, "press")) return ParsePress(in);
  if (EqualsIgnoreCase(command, "resize")) {
    int32_t width = in.Integer("a width");
    return {Resize{width, in.Integer("a height")}};
  }
  if (EqualsIgnoreCase(command, "on")) return ParseOn(in, nesting);
  if (EqualsIgnoreCase(command, "show")) return ParseShow(in);
  if (EqualsIgnoreCase(command, "page")) return {ParsePageAction(in)};
  in.Fail("unknown statement " + Shown(command));
}

Statement ParseStatementAt(std::string_view line, int nesting) {
  Cursor in(line);
  std::string_view command = in.Word();
  // Blank lines are expected to be filtered out before this point, but a `do` with nothing behind
  // it gets here with empty text and fails with "found end of line".
  if (command.empty()) in.Expected("a statement");
  Statement statement = ParseCommand(in, command, nesting);
  in.ExpectEnd();
  return statement;
}

}  // namespace

// Looks at the first character that is not blank, with the same blanks as Cursor. A '#' further
// along the line opens a date literal and starts no comment.
bool IsBlankOrComment(std::string_view line) {
  size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

Statement ParseStatement(std::string_view line) {
  return ParseStatementAt(line, 0);
}

// Blanks around the literal are accepted; anything else after it is an error.
Variant ParseLiteral(std::string_view text) {
  Cursor in(text);
  Variant value = in.Literal();
  in.ExpectEnd();
  return value;
}

}  // namespace velkoro::script
