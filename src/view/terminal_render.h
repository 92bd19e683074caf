#pragma once
// The control drawn as text for a terminal: a line with the move buttons and the selected month,
// then the weekday header and the six weeks, each cell in its own colours when colour is on.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "view/constituents.h"

namespace velkoro {

struct GridStyle {
  // Every cell in its fore and back colour as 24-bit ANSI escapes, a disabled button dimmed.
  // Without, the text holds no escapes and a disabled button shows an outlined triangle.
  bool colour = false;
  // The day of the month drawn in reverse video, as terminal calendars mark today; only with
  // colour, so that plain text stays plain.
  std::optional<int> marked_day;
  // The move buttons beside the caption; months side by side leave them out.
  bool buttons = true;
  // Cells one column apart instead of a column either side, so that three months side by side
  // fit an 80-column terminal, as terminal calendars lay them out.
  bool compact = false;
};

// Lines end with "\n". The caption is centred over the grid; day numbers stand right-aligned in
// their columns, whatever alignment the control gives its cells, so that they line up by their
// last digit; the tag line below a number keeps the cell's alignment.
std::string RenderGrid(const Constituents& form, const GridStyle& style);
inline std::string RenderGrid(const Constituents& form, bool colour) {
  GridStyle style;
  style.colour = colour;
  return RenderGrid(form, style);
}

// Columns the text takes in a terminal: East Asian wide and full-width characters count 2,
// ANSI escape sequences nothing, other characters 1.
size_t TerminalWidth(std::string_view text);

}  // namespace velkoro
