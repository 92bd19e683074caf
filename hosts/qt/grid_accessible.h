#pragma once
// The calendar grid for assistive technology: a table of 7 x 7 cells, each with the name a
// screen reader speaks (the weekday of a header cell; the date, its weekday, holiday or user
// date, Rokuyou and tag of a day cell) and the states selected, disabled and focused.

namespace velkoro::qt {

// Installs the accessibility factory for the grid views once per process.
void InstallGridAccessibility();

}  // namespace velkoro::qt
