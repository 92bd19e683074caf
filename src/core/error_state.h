#pragma once
// The control's error state: the number and description CalError reports.
//
// Invariants:
// - a public member that can fail runs its body through Guard, which clears the state first;
//   whatever control error leaves the body is in the state when it reaches the caller, an
//   engine refusal included (it leaves as the control's error);
// - a control error is recorded where it is raised (Raise), so one the control catches
//   and gets past (a property effect at design time, a value a load replaces by its default)
//   still shows in CalError;
// - the platform's own failures (type mismatch, overflow, ...) are never recorded: they are
//   the runtime's, not the control's;
// - members with no failure of their own (the counts, CurOnDate, CurPageInfo) leave it as it is;
//   OnExists and DisableExists clear it once their date is a day.

#include <cstdint>
#include <string>
#include <utility>

#include "core/errors.h"

namespace velkoro {

class ErrorState {
 public:
  int16_t number() const { return number_; }
  const std::string& description() const { return description_; }

  void Clear() {
    number_ = 0;
    description_.clear();
  }
  void Record(const VelkoroError& error) {
    number_ = static_cast<int16_t>(error.code());
    description_ = error.description();
  }
  // Records the control's error and throws it.
  [[noreturn]] void Raise(ErrorCode code, std::string description);

  // Clears the state and runs body; a control error leaving it is recorded on its way out, an
  // engine refusal is recorded and raised as the control's error.
  template <typename Body>
  decltype(auto) Guard(Body&& body) {
    Clear();
    return Recording(std::forward<Body>(body));
  }
  // The same without clearing first, for a step inside a member that has already cleared.
  template <typename Body>
  decltype(auto) Recording(Body&& body) {
    try {
      return std::forward<Body>(body)();
    } catch (const VelkoroError& error) {
      Record(error);
      throw;
    } catch (const CalendarError& refused) {
      VelkoroError error = ControlErrorOf(refused);
      Record(error);
      throw error;
    }
  }

 private:
  int16_t number_ = 0;
  std::string description_;
};

}  // namespace velkoro
