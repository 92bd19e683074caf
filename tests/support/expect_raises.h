#pragma once
// EXPECT_RAISES(call, error, description): the call raises the given error, with a description
// that equals the given text or matches the given matcher (`::testing::_` for any). The error is
// one of the control's codes (ErrorCode: a VelkoroError with that code and its raised number) or
// one of the platform's errors (PlatformError: an AutomationError with its raised number). A
// refusal of the calendar engine is checked as the error the control makes of it. On a failure
// the message names the call, what it raised and what was expected.
//
//   EXPECT_RAISES(c.ymPage(2024, 13), ErrorCode::kBadArgumentForm, kBadForm + "( 2024,13 )");
//   EXPECT_RAISES(combo.List(9), PlatformError::kSubscriptOutOfRange, ::testing::_);
//   EXPECT_RAISES(c.CalExport(d, d, path), ErrorCode::kExportFailed, ::testing::HasSubstr(path));

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/errors.h"
#include "dates/calendar_error.h"
#include "platform/errors.h"

namespace velkoro::test {

// The error a call is expected to raise.
struct ExpectedError {
  ExpectedError(ErrorCode c) : number(RaisedNumber(c)), code(c) {}  // NOLINT: implicit by design
  ExpectedError(PlatformError e) : number(RaisedNumber(e)) {}       // NOLINT: implicit by design
  int32_t number;
  std::optional<ErrorCode> code;  // set when it must be one of the control's own errors
};

// What a call raised: nothing, or an automation error (and its code when it is the control's).
struct RaisedError {
  int32_t number = 0;
  std::optional<ErrorCode> code;
  std::string description;
};

std::string DescribeError(int32_t number, std::optional<ErrorCode> code);

template <typename Call>
std::optional<RaisedError> RaisedFrom(Call&& call) {
  try {
    call();
  } catch (const VelkoroError& e) {
    return RaisedError{e.number(), e.code(), e.description()};
  } catch (const AutomationError& e) {
    return RaisedError{e.number(), std::nullopt, e.description()};
  } catch (const CalendarError& refused) {
    const VelkoroError e = ControlErrorOf(refused);
    return RaisedError{e.number(), e.code(), e.description()};
  }
  return std::nullopt;
}

::testing::AssertionResult CheckRaised(std::string_view call_text,
                                       const std::optional<RaisedError>& raised,
                                       const ExpectedError& expected,
                                       const ::testing::Matcher<const std::string&>& description);

// A description given as text is compared whole; anything else is taken as a matcher.
template <typename Description>
::testing::Matcher<const std::string&> DescriptionMatcher(const Description& description) {
  if constexpr (std::is_convertible_v<const Description&, std::string_view>) {
    return ::testing::Eq(std::string(std::string_view(description)));
  } else {
    return ::testing::MatcherCast<const std::string&>(description);
  }
}

}  // namespace velkoro::test

#define EXPECT_RAISES(call, error, description)                                              \
  GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                              \
  if (const ::testing::AssertionResult velkoro_raises_result = ::velkoro::test::CheckRaised( \
          #call, ::velkoro::test::RaisedFrom([&] { static_cast<void>(call); }), (error),     \
          ::velkoro::test::DescriptionMatcher(description)))                                 \
    ;                                                                                        \
  else                                                                                       \
    ADD_FAILURE() << velkoro_raises_result.message()
