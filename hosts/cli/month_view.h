#pragma once
// The month command's picture: the control's form as the terminal draws it, then the month's
// holidays and user dates by name.

#include <ostream>

#include "calendar.h"

namespace velkoro::cli {

enum class ColourChoice { kAuto, kAlways, kNever };

// A flag decides; without one, colour is for a terminal, unless NO_COLOR is set to anything
// (`no_color` is its value, null when it is not set).
bool ColourWanted(ColourChoice choice, const char* no_color, bool stdout_is_terminal);

void WriteMonthView(std::ostream& out, const ShownMonth& month, bool colour);

}  // namespace velkoro::cli
