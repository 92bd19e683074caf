#include "month_view.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "listings.h"
#include "view/terminal_render.h"

namespace velkoro::cli {
namespace {

// Names come from the user's lists and files; a control character in one must not reach the
// terminal, where it would move the cursor or start an escape sequence.
ListedDay Printable(ListedDay day) {
  std::replace_if(
      day.name.begin(), day.name.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return day;
}

void WriteDayGroup(std::ostream& out, std::string_view heading,
                   const std::vector<ListedDay>& days) {
  if (days.empty()) return;
  out << '\n' << heading << '\n';
  for (const ListedDay& day : days) WriteDayLine(out, Printable(day));
}

}  // namespace

bool ColourWanted(ColourChoice choice, const char* no_color, bool stdout_is_terminal) {
  switch (choice) {
    case ColourChoice::kAlways:
      return true;
    case ColourChoice::kNever:
      return false;
    case ColourChoice::kAuto:
      break;
  }
  return no_color == nullptr && stdout_is_terminal;
}

void WriteMonthView(std::ostream& out, const ShownMonth& month, bool colour) {
  out << RenderGrid(month.form, colour);
  WriteDayGroup(out, "Holidays:", month.holidays);
  WriteDayGroup(out, "User dates:", month.user_days);
}

}  // namespace velkoro::cli
