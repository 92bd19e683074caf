#pragma once
// Runs a call that must raise one of the control's errors and checks its code, raised number
// and whole description. A refusal of the calendar engine is checked as the error the control
// makes of it.

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"

namespace velkoro::testing {

inline void ExpectError(const VelkoroError& e, ErrorCode code, const std::string& description) {
  EXPECT_EQ(e.code(), code);
  EXPECT_EQ(e.number(), RaisedNumber(code));
  EXPECT_EQ(e.description(), description);
}

template <typename Call>
void ExpectVelkoroError(Call&& call, ErrorCode code, const std::string& description) {
  try {
    call();
    ADD_FAILURE() << "no error raised, expected " << static_cast<int>(code);
  } catch (const VelkoroError& e) {
    ExpectError(e, code, description);
  } catch (const CalendarError& refused) {
    ExpectError(ControlErrorOf(refused), code, description);
  }
}

}  // namespace velkoro::testing
