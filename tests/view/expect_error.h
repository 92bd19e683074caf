#pragma once
// Checks that an operation is refused with a given platform error.

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"

namespace velkoro {

template <typename Operation>
::testing::AssertionResult RefusedWith(PlatformError error, Operation&& operation) {
  try {
    operation();
  } catch (const AutomationError& e) {
    if (e.number() == RaisedNumber(error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "raised " << e.number() << " " << e.description();
  }
  return ::testing::AssertionFailure() << "not refused";
}

}  // namespace velkoro
