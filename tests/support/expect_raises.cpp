/*
 * Judges what a call raised against what was expected and words the failure. The expectation is
 * written out first, as both failure messages end with it; a call that raised nothing fails at
 * once, otherwise error and description are compared separately and both must match.
 */
#include "support/expect_raises.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace velkoro::test {

std::string DescribeError(int32_t number, std::optional<ErrorCode> code) {
  std::array<char, 16> hex{};
  // The cast gives a negative number its two's complement digits, so -1 prints as 0xFFFFFFFF.
  std::snprintf(hex.data(), hex.size(), "0x%08X", static_cast<uint32_t>(number));
  std::string text = "error ";
  if (!code) return text.append(hex.data());
  return text.append(std::to_string(static_cast<int>(*code)))
      .append(" (")
      .append(hex.data())
      .append(")");
}

::testing::AssertionResult CheckRaised(std::string_view call_text,
                                       const std::optional<RaisedError>& raised,
                                       const ExpectedError& expected,
                                       const ::testing::Matcher<const std::string&>& description) {
  std::ostringstream wanted;
  wanted << DescribeError(expected.number, expected.code) << " with a description that ";
  description.DescribeTo(&wanted);
  if (!raised) {
    return ::testing::AssertionFailure()
           << call_text << "\n  raised nothing\n  expected " << wanted.str();
  }
  // The number must agree in each case, the code just when one is expected; a PlatformError
  // expectation leaves it unset.
  const bool same_error =
      raised->number == expected.number && (!expected.code || raised->code == expected.code);
  ::testing::StringMatchResultListener why;
  // Matched before the combined test so that the matcher's explanation is there even when the
  // error itself is wrong.
  const bool same_description = description.MatchAndExplain(raised->description, &why);
  if (same_error && same_description) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << call_text << "\n  raised " << DescribeError(raised->number, raised->code) << " "
         << ::testing::PrintToString(raised->description) << (why.str().empty() ? "" : ", ")
         << why.str() << "\n  expected " << wanted.str();
}

}  // namespace velkoro::test
