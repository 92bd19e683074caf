#include "core/error_state.h"

#include <gtest/gtest.h>

#include <string>

#include "support/expect_raises.h"

namespace velkoro {
namespace {

TEST(ErrorState, TheGuardClearsFirstAndRecordsWhatLeavesAsTheControlsError) {
  ErrorState state;
  state.Record(VelkoroError(ErrorCode::kNotInList, "before"));
  EXPECT_EQ(state.Guard([] { return 7; }), 7);
  EXPECT_EQ(state.number(), 0);
  EXPECT_EQ(state.description(), "");

  // An engine refusal leaves as the control's error, recorded on its way out.
  const CalendarError refusal(CalendarFault::kBadArguments, {"2000", "13"});
  const std::string described = ControlErrorOf(refusal).description();
  EXPECT_TRUE(described.ends_with("( 2000,13 )")) << described;
  EXPECT_THROW(state.Guard([&] { throw refusal; }), VelkoroError);
  EXPECT_RAISES(state.Guard([&] { throw refusal; }), ErrorCode::kBadArgumentForm, described);
  EXPECT_EQ(state.number(), 9003);
  EXPECT_EQ(state.description(), described);

  // The platform's own failures are the runtime's: the state stays clear.
  EXPECT_THROW(state.Guard([] { Raise(PlatformError::kOverflow); }), AutomationError);
  EXPECT_EQ(state.number(), 0);
}

}  // namespace
}  // namespace velkoro
