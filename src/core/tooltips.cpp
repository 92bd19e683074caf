// The tooltip of the day cell under the pointer: holiday, user date, Rokuyou, tag and the
// traditional calendar's notes, each when its property is 1.

#include <cmath>

#include "core/velkoro_private.h"
#include "koyomi/day_notes.h"

namespace velkoro {
namespace {

constexpr std::string_view kSeparator = " , ";

long Nearest(double value) { return std::lrint(value); }

}  // namespace

void VelkoroPrivate::GridMouseMove(double x, double y) {
  GridModel& grid = ui_.GridCal;
  const long cell_height = Nearest(grid.Height()) / GridModel::kRows;
  const long cell_width = Nearest(grid.Width()) / GridModel::kCols;
  // A grid under seven twips high or wide has no cells to point at.
  if (cell_height == 0 || cell_width == 0) return;
  if (Nearest(y) / cell_height < 1) return;
  const long col = Nearest(x) / cell_width;
  if (col < 0 || col > 6) return;
  grid.SetCol(static_cast<int>(col));
  const long row = Nearest(y) / cell_height;
  if (row < 0 || row > 6) return;
  grid.SetRow(static_cast<int>(row));

  const int r = grid.Row(), c = grid.Col();
  grid.SetToolTipText("");
  if (grid.TextMatrix(r, c).empty()) return;
  std::string tip;
  auto append = [&tip](std::string_view text) {
    if (text.empty()) return;
    if (!tip.empty()) tip += kSeparator;
    tip += text;
  };
  if (settings_.On(PropertyId::TipHolyDay)) {
    append(cell_holiday_names_.At(r, c));
    append(cell_closure_names_.At(r, c));
  }
  if (settings_.On(PropertyId::TipUserDate)) append(cell_user_date_names_.At(r, c));
  if (settings_.On(PropertyId::TipRokuyou) || settings_.On(PropertyId::TipTag) ||
      settings_.On(PropertyId::TipKoyomi)) {
    Variant date = CellToDate(r, c);
    if (settings_.On(PropertyId::TipRokuyou)) append(RokuyouNameOf(RokuyouOfDate(date.ToDate())));
    if (settings_.On(PropertyId::TipTag)) append(TagTextOf(date.ToDate()).DisplayText());
    // The Rokuyou is TipRokuyou's, from the control's own lunar table.
    if (settings_.On(PropertyId::TipKoyomi)) {
      append(NotesLine(NotesOf(ToDateKey(date.ToDate())), WithRokuyou::kNo));
    }
  }
  grid.SetToolTipText(tip);
}

}  // namespace velkoro
