#pragma once
// Today's date for the commands: the local date of the system, or one fixed on the command line
// so that a run can be repeated on any day.

#include <optional>

#include "dates/date_primitives.h"

namespace velkoro::cli {

class Clock {
 public:
  Clock() = default;
  explicit Clock(DateKey fixed_today) : fixed_today_(fixed_today) {}

  DateKey Today() const;
  int CurrentYear() const;
  // True when today was fixed on the command line.
  bool Fixed() const { return fixed_today_.has_value(); }

 private:
  std::optional<DateKey> fixed_today_;
};

}  // namespace velkoro::cli
