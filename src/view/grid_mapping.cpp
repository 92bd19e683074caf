#include "view/grid_mapping.h"

#include "view/grid_model.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

// Not a weekday: equal to none of Sunday to Saturday.
constexpr chr::weekday kNoWeekday{255u};

// The host's number of a weekday, 0 Sunday .. 6 Saturday.
int NumberOf(chr::weekday weekday) {
  return static_cast<int>(SundayFirstIndex(weekday));
}

}  // namespace

FirstColumn FirstColumn::FromHostNumber(int number) {
  if (number < 0 || number > 6) return FirstColumn(std::nullopt, number);
  return FirstColumn(chr::weekday{static_cast<unsigned>(number)});
}

int ColumnOfWeekday(FirstColumn first, chr::weekday weekday) {
  // The weekdays' difference counts forward from the first column: 0 to 6.
  if (first.weekday()) return static_cast<int>((weekday - *first.weekday()).count());
  // A number outside 0-6 moves the columns by one week at most, as it always has: some weekdays
  // fall outside the grid.
  const int col = NumberOf(weekday) - first.host_number();
  return col < 0 ? col + 7 : col;
}

chr::weekday WeekdayOfColumn(FirstColumn first, int col) {
  if (col < 0 || col > 6) return kNoWeekday;
  if (first.weekday()) return *first.weekday() + chr::days{col};
  // A number outside 0-6 wraps back by one week at most, as it always has; a column it does not
  // bring into 0-6 names no weekday rather than wrapping onto Sunday.
  int number = col + first.host_number();
  if (number > 6) number -= 7;
  if (number < 0 || number > 6) return kNoWeekday;
  return chr::weekday{static_cast<unsigned>(number)};
}

GridMapping::GridMapping(FirstColumn first, chr::year_month month) : first_(first), month_(month) {
  // The days are laid out from the weekday the first column names; a number outside 0-6 lays
  // them out as the weekday it names counted round the week.
  const chr::weekday first_weekday = first.weekday().value_or(
      chr::weekday{static_cast<unsigned>((first.host_number() % 7 + 7) % 7)});
  const chr::weekday month_weekday{chr::sys_days{month / 1}};
  offset_ = static_cast<int>((month_weekday - first_weekday).count()) + (GridModel::kCols - 1);
}

std::optional<GridCell> GridMapping::CellOf(DateKey day) const {
  const chr::year_month_day date = day.YearMonthDay();
  if (date.year() != month_.year() || date.month() != month_.month()) return std::nullopt;
  const int index = offset_ + static_cast<int>(static_cast<unsigned>(date.day()));
  return GridCell{index / GridModel::kCols, index % GridModel::kCols};
}

}  // namespace velkoro
