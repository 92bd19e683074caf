#pragma once
// What the control keeps for its business days: the definition file's closed and open days,
// the rules last applied, and the calendar built from them on the first question.
//
// Invariant: `rules` are the rules of the four business-day properties and the file's days as
// they were last applied without fault (a refused value leaves the rules before it in effect);
// `calendar`, when present, was built from `rules` and from the holiday rules of
// `holiday_generation`. Applying rules or a change of the holiday rules drops it.

#include <cstdint>
#include <optional>

#include "business/business_calendar.h"

namespace velkoro {

struct BusinessDayState {
  DayList file_closed;  // the definition file's [CLOSED] lines
  DayList file_open;    // its [OPEN] lines
  BusinessRules rules;
  std::optional<BusinessCalendar> calendar;
  uint64_t holiday_generation = 0;
};

}  // namespace velkoro
