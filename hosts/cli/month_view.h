#pragma once
// The pictures of the month and year commands: months painted by the control and drawn as the
// terminal shows them, one alone or several side by side, then their holidays and user dates by
// name.

#include <ostream>
#include <vector>

#include "calendar.h"

namespace velkoro::cli {

enum class ColourChoice { kAuto, kAlways, kNever };

// A flag decides; without one, colour is for a terminal, unless NO_COLOR is set and not empty or
// the terminal is a dumb one (TERM=dumb), as the conventions of both say. `no_color` and `term`
// are the variables' values, null when they are not set.
bool ColourWanted(ColourChoice choice, const char* no_color, const char* term,
                  bool stdout_is_terminal);

struct MonthsPicture {
  std::vector<std::chrono::year_month_day> months;  // day 1 of each, in order
  size_t across = 1;              // months side by side; a lone month keeps its move buttons
  bool colour = false;            // colours, and today in reverse video
  DateKey today{};
};

// Each month is shown by the calendar in turn and drawn at once, as the calendar's form shows
// only one month at a time. The holidays and user dates of all the months follow in date order.
void WriteMonths(std::ostream& out, Calendar& calendar, const MonthsPicture& picture);

// The month and the months before and after it; the year's twelve months.
std::vector<std::chrono::year_month_day> MonthsAround(const std::chrono::year_month_day& month);
std::vector<std::chrono::year_month_day> MonthsOfYear(int year);

}  // namespace velkoro::cli
