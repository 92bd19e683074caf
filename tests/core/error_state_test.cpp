#include "core/error_state.h"

#include <gtest/gtest.h>

namespace velkoro {
namespace {

TEST(ErrorState, TheGuardClearsFirstAndRecordsWhatLeavesAsTheControlsError) {
  ErrorState state;
  state.Record(VelkoroError(ErrorCode::kNotInList, "before"));
  EXPECT_EQ(state.Guard([] { return 7; }), 7);
  EXPECT_EQ(state.number(), 0);
  EXPECT_EQ(state.description(), "");

  // An engine refusal leaves as the control's error, recorded on its way out.
  try {
    state.Guard([] { throw CalendarError(CalendarFault::kBadArguments, {"2000", "13"}); });
    ADD_FAILURE() << "the refusal was swallowed";
  } catch (const VelkoroError& error) {
    EXPECT_EQ(error.code(), ErrorCode::kBadArgumentForm);
    EXPECT_EQ(state.number(), 9003);
    EXPECT_EQ(state.description(), error.description());
    EXPECT_TRUE(error.description().ends_with("( 2000,13 )"));
  }

  // The platform's own failures are the runtime's: the state stays clear.
  EXPECT_THROW(state.Guard([] { Raise(PlatformError::kOverflow); }), AutomationError);
  EXPECT_EQ(state.number(), 0);
}

}  // namespace
}  // namespace velkoro
