#pragma once
// Runs a call that must raise one of the control's errors and checks its code, raised number
// and whole description.

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"

namespace velkoro::test {

template <typename Call>
void ExpectVelkoroError(Call&& call, ErrorCode code, const std::string& description) {
  try {
    call();
    ADD_FAILURE() << "no error raised, expected " << static_cast<int>(code);
  } catch (const VelkoroError& e) {
    EXPECT_EQ(e.code(), code);
    EXPECT_EQ(e.number(), RaisedNumber(code));
    EXPECT_EQ(e.description(), description);
  }
}

}  // namespace velkoro::test
