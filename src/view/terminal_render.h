#pragma once
// The control drawn as text for a terminal: a line with the move buttons and the selected month,
// then the weekday header and the six weeks, each cell in its own colours when colour is on.

#include <cstddef>
#include <string>
#include <string_view>

#include "view/constituents.h"

namespace velkoro {

// Lines end with "\n". With `colour` every cell carries its fore and back colour as 24-bit ANSI
// escapes and a disabled button is dimmed; without, the text holds no escapes and a disabled
// button shows an outlined triangle.
std::string RenderGrid(const Constituents& form, bool colour);

// Columns the text takes in a terminal: East Asian wide and full-width characters count 2,
// ANSI escape sequences nothing, other characters 1.
size_t TerminalWidth(std::string_view text);

}  // namespace velkoro
