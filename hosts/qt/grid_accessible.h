#pragma once
// The calendar grid for assistive technology: a table (QAccessibleTableInterface) of six rows of
// seven days under a header row of weekdays, the column headers. Each day cell is a table cell
// with the name a screen reader speaks (the date, its weekday, holiday or user date, closure,
// Rokuyou, the old-calendar day, solar term and seasonal days, and its tag), the states
// selected, disabled and focused, and one action: press (single selection) or toggle (multiple
// selection). A cell without a day is named 空.

namespace velkoro::qt {

// Installs the accessibility factory for the grid views once per process.
void InstallGridAccessibility();

}  // namespace velkoro::qt
