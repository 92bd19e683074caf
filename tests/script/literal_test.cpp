/*
 * Checks script literals in both directions: text to Variant through ParseLiteral, Variant to text
 * through FormatLiteral, and both in turn, where the printed text must give back the value it came
 * from. The tables pair a text with its value, or a malformed text with part of the SyntaxError
 * message it must raise. Reading accepts more spellings than printing produces, so the two
 * directions have tables of their own.
 */
#include "literal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ole_date.h"
#include "script_parser.h"

namespace velkoro::script {
namespace {

// Adds the time as a fraction of a day: 12.5 hours adds 0.5208. This suits serials from 0 up only.
// Below 0 an OLE date counts the fraction away from zero, so 1899/12/29 6:00 is -1.25, not -0.75,
// and the tables spell that value out.
Variant DateOf(int y, int m, int d, double hours = 0) {
  return Variant::Date(ToSerial(DateKey(std::chrono::year{y} / m / d)) + hours / 24);
}

struct LiteralCase {
  std::string text;
  Variant value;
};

// A whole number takes the narrowest type that holds it: 32767 is the last int16_t, 2147483647 the
// last int32_t, and beyond that comes a double. A trailing & asks for int32_t. Eight hex digits
// fill the 32 bits as they are, so &H8000000F is negative.
TEST(ScriptLiteral, ReadsEveryForm) {
  const std::vector<LiteralCase> cases = {
      {"12", Variant(int16_t{12})},
      {"-32768", Variant(int16_t{-32768})},
      {"+7", Variant(int16_t{7})},
      {"32768", Variant(int32_t{32768})},
      {"-2147483648", Variant(int32_t{-2147483647 - 1})},
      {"2147483648", Variant(2147483648.0)},
      {"12&", Variant(int32_t{12})},
      {"1.5", Variant(1.5)},
      {"-2.0", Variant(-2.0)},
      {"1E+20", Variant(1e20)},
      {"&H8000000F", Variant(static_cast<int32_t>(0x8000000Fu))},
      {"&hff", Variant(int32_t{255})},
      {"&HFFFF&", Variant(int32_t{65535})},
      {"\"text\"", Variant("text")},
      {"\"\"", Variant("")},
      {"\"say \"\"hi\"\"\"", Variant("say \"hi\"")},
      {"\"a\\r\\nb\\tc\\\\d\"", Variant("a\r\nb\tc\\d")},
      {"\"祝日\"", Variant("祝日")},
      {"True", Variant(true)},
      {"false", Variant(false)},
      {"Empty", Variant()},
      {"NULL", Variant::Null()},
      {"#2024/05/06#", DateOf(2024, 5, 6)},
      {"#2024/5/6 12:30:00#", DateOf(2024, 5, 6, 12.5)},
      {"#1899/12/29 6:00:00#", Variant::Date(-1.25)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseLiteral(c.text), c.value);
  }
}

// The double 2 prints as 2.0 because a bare 2 would read as an int16_t; the & of 12& likewise
// keeps an int32_t.
TEST(ScriptLiteral, PrintsInTheSyntaxItIsRead) {
  const std::vector<LiteralCase> cases = {
      {"12", Variant(int16_t{12})},
      {"12&", Variant(int32_t{12})},
      {"-2147483633&", Variant(static_cast<int32_t>(0x8000000Fu))},
      {"2.0", Variant(2.0)},
      {"1.5", Variant(1.5)},
      {"\"a\"\"b\\r\\n\\t\\\\\"", Variant("a\"b\r\n\t\\")},
      {"True", Variant(true)},
      {"Empty", Variant()},
      {"Null", Variant::Null()},
      {"#2024/05/06#", DateOf(2024, 5, 6)},
      {"#2024/05/06 9:05:00#", DateOf(2024, 5, 6, 9 + 5.0 / 60)},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLiteral(c.value), c.text);
}

TEST(ScriptLiteral, PrintedValuesReadBackUnchanged) {
  const std::vector<Variant> values = {
      Variant(int16_t{-5}),
      Variant(int16_t{32767}),
      Variant(int32_t{-32769}),
      Variant(int32_t{0}),
      Variant(0.1),
      Variant(-1.5e-7),
      Variant(3e9),
      Variant(123456789.25),
      Variant(0.1 + 0.2),     // needs all 17 digits to read back
      Variant(7.777777777777777e75),
      Variant("CR\rLF\nTAB\t\\\"q\""),
      Variant("BS\b"),
      Variant("ﾌﾟﾛﾊﾟﾃｨ：'x'"),
      Variant(false),
      Variant(),
      Variant::Null(),
      DateOf(1900, 1, 1),
      DateOf(2099, 12, 31, 23.5),
      Variant::Date(-1.25),
      Variant(""),
  };
  for (const auto& value : values) {
    std::string text = FormatLiteral(value);
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseLiteral(text), value);
  }
}

TEST(ScriptLiteral, MalformedLiteralsSayWhatIsWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\"abc", "unterminated string"},
      {"\"a\\qb\"", "unknown escape"},
      {"\"a\\", "unknown escape"},
      {"#2024/05/06", "unterminated date"},
      {"#2024/13/01#", "invalid date #2024/13/01#"},
      {"#2024/02/30#", "invalid date"},
      {"#tomorrow#", "invalid date"},
      {"&H", "expected hexadecimal digits"},
      {"&X12", "expected a hexadecimal number"},
      {"&H123456789", "at most 8 digits"},
      {"1.5&", "needs a whole number"},
      {"2147483648&", "too large"},
      {"1.", "digits after the decimal point"},
      {"1e", "digits in the exponent"},
      {"1e999", "out of range"},
      {"-", "expected digits"},
      {"12abc", "unexpected 'abc' after a literal"},
      {"\"a\"b", "after a literal"},
      {"maybe", "expected a literal"},
      {"", "expected a literal"},
      {"1 2", "unexpected '2'"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      ParseLiteral(text);
      ADD_FAILURE() << "no syntax error";
    } catch (const SyntaxError& error) {
      // Only a part of the message is compared, so the wording around it may change without
      // breaking the table.
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace velkoro::script
