#include "view/grid_mapping.h"

#include "dates/date_primitives.h"
#include "platform/ole_date.h"
#include "view/grid_model.h"

namespace velkoro {
namespace {

// Not a weekday: equal to none of Sunday to Saturday.
constexpr unsigned kNoWeekday = 255;

}  // namespace

int ColumnOfWeekday(int first_column, std::chrono::weekday weekday) {
  const int col = static_cast<int>(weekday.c_encoding()) - first_column;
  return col < 0 ? col + 7 : col;
}

std::chrono::weekday WeekdayOfColumn(int first_column, int col) {
  int weekday = col + first_column;
  if (weekday > 6) weekday -= 7;
  // A first column outside 0-6 (a value set at design time is not checked) names no weekday.
  if (weekday < 0 || weekday > 6) return std::chrono::weekday(kNoWeekday);
  return std::chrono::weekday(static_cast<unsigned>(weekday));
}

GridMapping::GridMapping(int first_column, int year, int month)
    : first_column_(first_column), year_(year), month_(month) {
  const int first_weekday = static_cast<int>(Weekday(DaySerial({year, month, 1})).c_encoding());
  offset_ = ((first_weekday - first_column) % 7 + 7) % 7 + (GridModel::kCols - 1);
}

std::optional<GridCell> GridMapping::CellOf(double date) const {
  const CivilDate day = CivilFromDay(ToDateKey(date));
  if (day.year != year_ || day.month != month_) return std::nullopt;
  const int index = offset_ + day.day;
  return GridCell{index / GridModel::kCols, index % GridModel::kCols};
}

}  // namespace velkoro
