// Painting a month into the grid: weekday header, day numbers with tags, and the colour of
// every cell by precedence. Also the mappings between dates and cells and the small repainters.

#include <array>
#include <unordered_map>

#include <unordered_set>

#include "core/velkoro_private.h"
#include "koyomi/day_notes.h"

namespace velkoro {
namespace {

constexpr int kRows = GridModel::kRows;
constexpr int kCols = GridModel::kCols;
constexpr int kAlignLeftTop = 0;
constexpr int kAlignCentreTop = 3;

// The first index is the Youbi number, 0 for Japanese and 1 for English. The second is the weekday
// counted from Sunday as 0, the same count std::chrono::weekday takes, so SetWeekdayHeaderTexts
// can use one loop counter for both.
constexpr std::array<std::array<std::string_view, 7>, 2> kWeekdayLabels = {{
    {"日", "月", "火", "水", "木", "金", "土"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
}};

// True when a cell's date (empty text for an empty cell) is a key of the dictionary.
template <typename Dict>
bool Holds(const Dict& dict, const Variant& date) {
  // The type is tested first because CellToDate gives an empty string for a blank cell, and only a
  // date may go on to ToDate. The lookup is by whole day.
  return date.type() == VarType::kDate && dict.Exists(ToDateKey(date.ToDate()));
}

// The serial is reduced to its day before the comparison, so a time of day plays no part in which
// month it falls in.
bool InMonth(double date, int year, int month) {
  std::chrono::year_month_day d = ToDateKey(date).YearMonthDay();
  return YearNumber(d.year()) == year && MonthNumber(d.month()) == month;
}

}  // namespace

FirstColumn VelkoroPrivate::GridFirstColumn() const {
  // The setting's ready value wins, and the stored property is converted only when there is none.
  // Each call reads again, so the mappings and column lookups built on this follow a changed first
  // weekday at their next use.
  if (std::optional<FirstColumn> first = settings_.first_column()) return *first;
  // A stored value that is no 16-bit number raises the conversion's error.
  return FirstColumn::FromHostNumber(Stored(PropertyId::FirstYoubi).ToI2());
}

GridMapping VelkoroPrivate::MappingOf(int year, int month) const {
  return GridMapping(GridFirstColumn(), CalendarMonth(year, month));
}

int VelkoroPrivate::WeekdayToCol(std::chrono::weekday weekday) const {
  return ColumnOfWeekday(GridFirstColumn(), weekday);
}

std::chrono::weekday VelkoroPrivate::ColToWeekday(int col) const {
  return WeekdayOfColumn(GridFirstColumn(), col);
}

// Looks at the weekday alone. Holidays, user dates and marks have colours of their own, which
// PaintMonth puts over this kind of colour.
int32_t VelkoroPrivate::WeekdayForeColor(std::chrono::weekday weekday) const {
  if (weekday == std::chrono::Sunday) return StoredColor(PropertyId::FColorSunday);
  if (weekday == std::chrono::Saturday) return StoredColor(PropertyId::FColorSaturday);
  return StoredColor(PropertyId::FColorWeekDay);
}

// The day number must stay at the start of the text, because CellToDate reads the date back from
// what stands before the first carriage return. With tags switched on the line break is added even
// when neither a tag nor a note fills the second line.
std::string VelkoroPrivate::DayText(DateKey day) const {
  std::string text = std::to_string(DayNumber(day.YearMonthDay().day()));
  const bool tag_line = settings_.On(PropertyId::DispTag);
  const CellNotes notes = settings_.cell_notes();
  if (!tag_line && notes == CellNotes::kNone) return text;
  std::string second_line;
  if (tag_line) {
    const std::optional<size_t> tag_length = settings_.tag_length();
    const size_t length =
        tag_length ? *tag_length : static_cast<size_t>(Stored(PropertyId::DispTagLen).ToI2());
    second_line = FirstCodePoints(TagTextOf(ToSerial(day)).DisplayText(), length);
  }
  // A tag is the host's own word on the day and comes first; the notes fill the line without.
  if (second_line.empty()) second_line = CellNoteText(day, notes);
  text += cell_line_break_;
  text += second_line;
  return text;
}

// An empty result means there is no note. kNone and a value without a case both leave the switch
// and end at the empty return.
std::string VelkoroPrivate::CellNoteText(DateKey day, CellNotes notes) {
  switch (notes) {
    case CellNotes::kNone:
      break;
    case CellNotes::kSolarTermOrSeasonalDays:
      return SolarTermOrSeasonalDays(day);
    case CellNotes::kLunisolarDay:
      return LunisolarDayText(day);
  }
  return {};
}

// The failure comes in by reference so that its dynamic type survives for the cast: an
// AutomationError shows its own description, and other exceptions show what().
void VelkoroPrivate::ShowPaintFailure(const std::exception& failure) {
  const auto* automation = dynamic_cast<const AutomationError*>(&failure);
  std::string text = automation ? automation->description() : failure.what();
  host_.ShowMessage(text, MessageButtons::kOk, MessageIcon::kNone, "");
}

// Failures end in a message box here and do not reach the caller, provided they derive from
// std::exception. A month that has no page is still painted, only without moving the selection.
void VelkoroPrivate::ShowCalendarMonth(int16_t year, int16_t month) {
  try {
    std::optional<DateKey> first = FirstDayOfMonth(year, month);
    if (!first) Raise(PlatformError::kInvalidProcedureCall);
    if (std::optional<int> index = pages_.IndexOf(*first)) {
      pages_.Select(*index);
      // A host that cancelled the page change keeps its page, and the grid never shows another
      // month than the current page: that page is the one painted.
      const int selected = pages_.Selected();
      // Example: index 5 was asked for, the host cancelled, and Selected() gives 2, so year and
      // month are taken over from the page at index 2. A negative selection names no page, and the
      // requested month then stands.
      if (selected >= 0 && selected != *index) {
        std::chrono::year_month_day kept = pages_.FirstDayAt(selected).YearMonthDay();
        year = static_cast<int16_t>(YearNumber(kept.year()));
        month = static_cast<int16_t>(MonthNumber(kept.month()));
      }
    }
    PaintMonth(year, month);
  } catch (const std::exception& failure) {
    ShowPaintFailure(failure);
  }
}

// The steps depend on their order. ClearDayCells resets names and colours, so it has to precede
// the weekend columns and the filling of the name tables. Colours by date are first gathered in a
// map and reach the cells only in the day loop at the end. Outside user mode that loop writes just
// the day texts.
void VelkoroPrivate::PaintMonth(int year, int month) {
  GridModel& grid = ui_.GridCal;
  const GridMapping mapping = MappingOf(year, month);
  const int offset = mapping.DayOffset();
  const int last_day = DaysIn(CalendarMonth(year, month));
  const DateKey first_date = DateKey(std::chrono::year{year} / month / 1);
  const DateKey last_date = first_date + std::chrono::days{last_day - 1};
  // Takes from the whole selection the days of this month, so that PaintDayColors has only a small
  // set to search.
  if (user_mode_) {
    page_selected_days_.RemoveAll();
    selection_.ForEachDayIn(first_date, last_date,
                            [&](DateKey day) { page_selected_days_.Set(day, ""); });
  }
  const int32_t sunday = PaintedColor(PropertyId::FColorSunday);
  const int32_t saturday = PaintedColor(PropertyId::FColorSaturday);
  if (user_mode_) ClearDayCells();
  // Row 0 is the weekday header, so day rows start at 1. Both weekend columns are coloured over
  // their full height, blank cells included; days with an entry in the map are recoloured later.
  for (int row = 1; row < kRows; ++row) {
    grid.SetRow(row);
    grid.SetCol(mapping.ColumnOf(std::chrono::Sunday));
    grid.SetCellForeColor(sunday);
    grid.SetCol(mapping.ColumnOf(std::chrono::Saturday));
    grid.SetCellForeColor(saturday);
  }

  // Fore colours by date (own colours keep the host's serial, the others are whole days); a
  // later kind overrides an earlier one for the same date.
  std::unordered_map<double, int32_t> fore;
  // The list is emptied and refilled for this month, and the CurHolyDays methods read the same
  // list. Holidays take the Sunday colour, which is why PaintFColorSunday has to repaint them as
  // well.
  page_holidays_.RemoveAll();
  AddMonthHolidays(year, month, page_holidays_);
  page_holidays_.ForEach([&](DateKey day, const std::string& entry) {
    fore[ToSerial(day)] = sunday;
    const GridCell cell = mapping.CellOf(day).value_or(GridCell{});
    cell_holiday_names_.At(cell.row, cell.col) = std::string(GetHolyDayTag(entry));
  });
  page_user_dates_.RemoveAll();
  AddMonthUserDates(year, month, page_user_dates_);
  const int32_t user_color = PaintedColor(PropertyId::FColorUserDate);
  page_user_dates_.ForEach([&](DateKey day, const std::string& name) {
    fore[ToSerial(day)] = user_color;
    const GridCell cell = mapping.CellOf(day).value_or(GridCell{});
    cell_user_date_names_.At(cell.row, cell.col) = name;
  });
  // Closures after holidays, which name the day first, and before user dates and the host's
  // own marks, which are more particular.
  cell_closure_names_.Clear();
  // Remembered apart from the fore colours, because a later mark may replace the closure's entry
  // in the map while the day still needs its closure back colour.
  std::unordered_set<int32_t> closure_days;
  if (!business_.rules.closed.empty()) {
    const int32_t closed_color = PaintedColor(PropertyId::FColorClosedDay);
    for (DateKey day = first_date; day <= last_date; ++day) {
      // The second argument says whether the day is also a holiday, which is known only because
      // page_holidays_ was filled above. A null result leaves the day's colour and closure name
      // untouched.
      const DayList::Entry* closure = ClosureShownOn(day, page_holidays_.Exists(day));
      if (!closure) continue;
      fore[ToSerial(day)] = closed_color;
      closure_days.insert(day.SerialDay());
      const GridCell cell = mapping.CellOf(day).value_or(GridCell{});
      cell_closure_names_.At(cell.row, cell.col) = closure->name;
    }
  }
  // Written after the kinds above, so a disabled date loses their colour. The host's own fore
  // colours come last and win over this one too.
  const int32_t disabled_color = PaintedColor(PropertyId::FColorDisableDate);
  marks_.ForEachDisabledIn(first_date, last_date,
                           [&](DateKey day) { fore[ToSerial(day)] = disabled_color; });
  // A date with a time of day belongs to its whole day, which lies within a day of its serial.
  marks_.ForEachForeColorIn(ToSerial(first_date) - 1.0, ToSerial(last_date) + 1.0,
                            [&](double date, int32_t color) {
                              // The searched range is a day wider at both ends, so it can also
                              // deliver dates of the neighbouring months. This check drops them.
                              if (InMonth(date, year, month)) fore[date] = color;
                            });

  // Cells are numbered row by row from the header on. With seven columns, a week starting on
  // Sunday and a month starting on Wednesday, day 1 is index 10 and the offset is 9; day 15 is
  // then index 24, which is row 3, column 3.
  for (int d = 1; d <= last_day; ++d) {
    const int index = offset + d;
    const DateKey date = DateKey(std::chrono::year{year} / month / d);
    if (user_mode_) PaintDayColors(index, date, fore, closure_days.contains(date.SerialDay()));
    grid.SetTextArray(index, DayText(date));
  }
  // CurHolyDays and CurUserDays read these lists by position, so the sorting decides which entry
  // an index gives: the earliest date comes first.
  if (user_mode_) {
    SortDateDict("ASC", page_holidays_);
    SortDateDict("ASC", page_user_dates_);
    // A month painted at run time leaves no error behind: CalError reads clear after a move.
    errors_.Clear();
  }
}

// Gives every day cell the plain back and weekday colours as a ground. PaintMonth calls it before
// anything else is coloured, since a later call would wipe the weekend columns and the names.
// Closure names are not cleared here; PaintMonth does that itself.
void VelkoroPrivate::ClearDayCells() {
  cell_holiday_names_.Clear();
  cell_user_date_names_.Clear();
  painter_.ClearDayCells(PaintedColor(PropertyId::BColorCell),
                         PaintedColor(PropertyId::FColorWeekDay), kAlignLeftTop);
}

// Back and fore colour are decided separately. For the back colour the first match wins: a
// selected day, then the host's mark, then a closure. A day that matches nothing keeps the ground
// laid before, and the current cell is moved only when there is something to paint.
void VelkoroPrivate::PaintDayColors(int index, DateKey date,
                             const std::unordered_map<double, int32_t>& fore, bool closure) {
  GridModel& grid = ui_.GridCal;
  auto make_current = [&] {
    grid.SetRow(index / kCols);
    grid.SetCol(index % kCols);
  };
  if (page_selected_days_.Exists(date)) {
    make_current();
    // A selected day may carry a colour of its own; a null pointer means it has none and takes the
    // common selection colour.
    const int32_t* own = selection_.OwnColor(date);
    grid.SetCellBackColor(own ? *own : PaintedColor(PropertyId::BColorOnDate));
  } else if (const int32_t* back = marks_.BackColor(ToSerial(date))) {
    make_current();
    grid.SetCellBackColor(*back);
  } else if (closure) {
    make_current();
    grid.SetCellBackColor(PaintedColor(PropertyId::BColorClosedDay));
  }
  if (auto it = fore.find(ToSerial(date)); it != fore.end()) {
    make_current();
    grid.SetCellForeColor(it->second);
  }
}

// Rewrites the texts only, for changes to tags or notes that leave colours and the month's lists
// as they are. The month passed in should be the one on the grid, since cells are found from its
// offset.
void VelkoroPrivate::ShowDayTexts(int16_t year, int16_t month) {
  if (!user_mode_) return;
  try {
    const int offset = MappingOf(year, month).DayOffset();
    const int last_day = DaysIn(CalendarMonth(year, month));
    for (int d = 1; d <= last_day; ++d) {
      ui_.GridCal.SetTextArray(offset + d, DayText(DateKey(std::chrono::year{year} / month / d)));
    }
  } catch (const std::exception& failure) {
    ShowPaintFailure(failure);
  }
}

// The labels run from Sunday, and WeekdayToCol puts each in its place: with Monday as first
// weekday, label 0 goes to the last column. A number other than 0 or 1 raises an error before it
// can index the table.
void VelkoroPrivate::SetWeekdayHeaderTexts() {
  const std::optional<int16_t> labels_number = settings_.weekday_labels();
  const int16_t youbi = labels_number ? *labels_number : Stored(PropertyId::Youbi).ToI2();
  if (youbi < 0 || youbi > 1) Raise(PlatformError::kSubscriptOutOfRange);
  const auto& labels = kWeekdayLabels[static_cast<size_t>(youbi)];  // 0 or 1, checked above
  for (unsigned w = 0; w < 7; ++w) {
    ui_.GridCal.SetTextMatrix(0, WeekdayToCol(std::chrono::weekday(w)), std::string(labels[w]));
  }
}

// Despite its name this sets the fore colour and alignment of all rows, so colours by date are
// overwritten and have to be painted afterwards. The blank properties are filled first because the
// colours and the column lookup below read them.
void VelkoroPrivate::SetWeekdayHeaderForeColors() {
  SetIfBlank(PropertyId::FirstYoubi);
  SetIfBlank(PropertyId::FColorSunday);
  SetIfBlank(PropertyId::FColorSaturday);
  GridModel& grid = ui_.GridCal;
  const int32_t weekday = StoredColor(PropertyId::FColorWeekDay);
  for (int row = 0; row < kRows; ++row) {
    grid.SetRow(row);
    for (int col = 0; col < kCols; ++col) {
      grid.SetCol(col);
      grid.SetCellForeColor(weekday);
      grid.SetCellAlignment(kAlignCentreTop);
    }
  }
  // The weekend columns come after the loop, which has just given them the weekday colour.
  painter_.PaintColumn(WeekdayToCol(std::chrono::Sunday), CellColor::kFore,
                       StoredColor(PropertyId::FColorSunday));
  painter_.PaintColumn(WeekdayToCol(std::chrono::Saturday), CellColor::kFore,
                       StoredColor(PropertyId::FColorSaturday));
}

// Reverses DayText: a cell reading 15, a carriage return and a tag gives "15", hence the selected
// page's first day plus 14. A blank cell gives an empty string, so callers must test the type
// before using the result as a date.
Variant VelkoroPrivate::CellToDate(int row, int col) {
  const std::string& text = ui_.GridCal.TextMatrix(row, col);
  if (text.empty()) return Variant("");
  std::string_view number = std::string_view(text).substr(0, text.find('\r'));
  // At most two digits pass, so the conversion to int below can neither fail nor overflow.
  if (number.empty() || number.size() > 2 ||
      number.find_first_not_of("0123456789") != std::string_view::npos) {
    Raise(PlatformError::kTypeMismatch);
  }
  const int day = std::stoi(std::string(number));
  // A day beyond the month's end (a number left over from another month at design time) rolls
  // over into the next month, as the platform's date building does.
  return Variant::Date(ToSerial(pages_.FirstDayAt(pages_.Selected()) + std::chrono::days{day - 1}));
}

Variant VelkoroPrivate::TagTextOf(double date) const {
  const Variant* tag = marks_.Tag(date);
  return tag ? *tag : Variant("");
}

// Callers set a colour only when this returns true; otherwise they would paint whatever cell
// happened to be current.
bool VelkoroPrivate::MakeDateCurrent(DateKey day, int year, int month) {
  return painter_.MakeCurrent(MappingOf(year, month), day);
}

void VelkoroPrivate::PaintDateSet(const DateTextDict& dates, CellColor which, int32_t color) {
  // Nothing to paint needs no page: this also holds while no page is committed.
  if (dates.Empty()) return;
  const PageMonth page = pages_.Committed();
  painter_.PaintDays(MappingOf(page.year, page.month), dates, which, color);
}

// The marks cover dates of any month. Those for which MakeDateCurrent finds no cell on the
// committed page are passed over, and the current cell is put back at the end.
void VelkoroPrivate::RepaintOwnBackColors() {
  if (marks_.back_colors().Empty()) return;
  GridModel& grid = ui_.GridCal;
  grid.KeepingCurrentCell([&] {
    const PageMonth page = pages_.Committed();
    marks_.back_colors().ForEach([&](double date, int32_t color) {
      if (MakeDateCurrent(ToDateKey(date), page.year, page.month)) {
        grid.SetCellBackColor(color);
      }
    });
  });
}

// Blank cells are passed on too, with an empty string in place of a date.
void VelkoroPrivate::ForEachDayCell(const std::function<void(int row, int col, const Variant&)>& f) {
  for (int row = 1; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) f(row, col, CellToDate(row, col));
  }
}

// Looks up the exact serial, unlike Holds, which compares whole days.
bool VelkoroPrivate::HasOwnForeColor(const Variant& date) const {
  return date.type() == VarType::kDate && marks_.fore_colors().Exists(date.ToDate());
}

void VelkoroPrivate::PaintBColorCell() {
  GridModel& grid = ui_.GridCal;
  grid.KeepingCurrentCell([&] {
    const int32_t back = ColorInEffect(PropertyId::BColorCell);
    ForEachDayCell([&](int r, int c, const Variant& date) {
      bool own_back = date.type() == VarType::kDate && marks_.back_colors().Exists(date.ToDate());
      // Selected days and days with a back colour from the host keep theirs. Blank cells pass
      // neither test and are painted like the rest.
      if (Holds(selection_.days(), date) || own_back) return;
      grid.SetRow(r);
      grid.SetCol(c);
      grid.SetCellBackColor(back);
    });
  });
}

void VelkoroPrivate::PaintFColorWeekDay() {
  GridModel& grid = ui_.GridCal;
  grid.KeepingCurrentCell([&] {
    const int32_t color = StoredColor(PropertyId::FColorWeekDay);
    auto is_weekday_column = [&](int c) {
      std::chrono::weekday w = ColToWeekday(c);
      return w != std::chrono::Sunday && w != std::chrono::Saturday;
    };
    // The header cells hold no date and are coloured without a check. ForEachDayCell starts below
    // them, so they need this loop of their own.
    grid.SetRow(0);
    for (int c = 0; c < kCols; ++c) {
      if (!is_weekday_column(c)) continue;
      grid.SetCol(c);
      grid.SetCellForeColor(color);
    }
    ForEachDayCell([&](int r, int c, const Variant& date) {
      if (!is_weekday_column(c)) return;
      // Days in these groups take their fore colour from elsewhere, and the weekday colour must
      // not cover it.
      if (Holds(page_user_dates_, date) || Holds(marks_.disabled(), date) ||
          Holds(page_holidays_, date) || HasOwnForeColor(date)) {
        return;
      }
      grid.SetRow(r);
      grid.SetCol(c);
      grid.SetCellForeColor(color);
    });
  });
}

// Moves the current cell and does not put it back. A holiday on a Saturday is skipped here, so it
// keeps the Sunday colour when the Saturday colour changes.
void VelkoroPrivate::PaintWeekendColumn(std::chrono::weekday weekday, int32_t color) {
  GridModel& grid = ui_.GridCal;
  const int col = WeekdayToCol(weekday);
  grid.SetRow(0);
  grid.SetCol(col);
  grid.SetCellForeColor(color);
  for (int r = 1; r < kRows; ++r) {
    Variant date = CellToDate(r, col);
    if (Holds(marks_.disabled(), date) || Holds(page_holidays_, date) ||
        Holds(page_user_dates_, date) || HasOwnForeColor(date)) {
      continue;
    }
    grid.SetRow(r);
    grid.SetCol(col);
    grid.SetCellForeColor(color);
  }
}

void VelkoroPrivate::PaintFColorSunday() {
  const int32_t color = StoredColor(PropertyId::FColorSunday);
  PaintWeekendColumn(std::chrono::Sunday, color);
  if (page_holidays_.Empty()) return;
  const PageMonth page = pages_.Committed();
  // The column pass above left out holidays, even those on a Sunday. This pass colours them on
  // whatever weekday they fall, except where a disabled mark, a user date or an own colour takes
  // precedence.
  page_holidays_.ForEach([&](DateKey day, const std::string&) {
    if (marks_.IsDisabled(day) || page_user_dates_.Exists(day) ||
        marks_.fore_colors().Exists(ToSerial(day))) {
      return;
    }
    if (MakeDateCurrent(day, page.year, page.month)) {
      ui_.GridCal.SetCellForeColor(color);
    }
  });
}

void VelkoroPrivate::PaintFColorSaturday() {
  PaintWeekendColumn(std::chrono::Saturday, StoredColor(PropertyId::FColorSaturday));
}

void VelkoroPrivate::PaintFColorUserDate() {
  const int32_t color = StoredColor(PropertyId::FColorUserDate);
  if (page_user_dates_.Empty()) return;
  const PageMonth page = pages_.Committed();
  page_user_dates_.ForEach([&](DateKey day, const std::string&) {
    // Only these two marks are checked, so a user date that is also a holiday or falls on a
    // weekend still gets the user date colour.
    if (marks_.IsDisabled(day) || marks_.fore_colors().Exists(ToSerial(day))) return;
    if (MakeDateCurrent(day, page.year, page.month)) {
      ui_.GridCal.SetCellForeColor(color);
    }
  });
}

}  // namespace velkoro
