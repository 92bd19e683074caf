// The selected dates: a click selects or deselects a day with the four date events; the host
// selects, deselects, clears, counts and orders them with the methods below.
//
// Handlers of the date events may call back into the control. The rule is that a click acts on
// the selection as it stands when its handler returns:
// - a before-event handler that has itself selected (BeforeOnDate) or deselected (BeforeOffDate)
//   the clicked day has done the click's work; the click ends there, as if cancelled, and leaves
//   the handler's colour for the day alone;
// - anything else a handler changed (other days, the page shown) stands, and the click goes on
//   from there: single selection drops whatever is selected at that point, and the clicked day's
//   cell is coloured only while its month is the page shown;
// - an after-event's handler finds the clicked day selected or deselected, while CurOnDate
//   and a sorted listing still read as before the click: the last day and the listing are
//   brought up to date when the handler has returned, which also lists the days in selection
//   order again after a SortOnDays of the handler;
// - an AfterOnDate handler that deselected the day again leaves no colour entry behind.

#include <limits>

#include "core/velkoro_private.h"
#include "platform/ole_color.h"

namespace velkoro {
namespace {

// The colour a handler left in DBColor, when the grid takes it as a cell colour.
std::optional<int32_t> CellColorOf(const Variant& value) {
  try {
    int32_t color = value.ToI4();
    if (IsValidOleColor(color)) return color;
  } catch (const AutomationError&) {
    // Not a 32-bit number: refused like any other colour the grid cannot take.
  }
  return std::nullopt;
}

// Brings the selection's listing and last day up to date when a click's work ends, also when
// it ends in an error.
class RelistOnExit {
 public:
  explicit RelistOnExit(Selection& selection) : selection_(selection) {}
  RelistOnExit(const RelistOnExit&) = delete;
  RelistOnExit& operator=(const RelistOnExit&) = delete;
  ~RelistOnExit() { selection_.Relist(); }

 private:
  Selection& selection_;
};

}  // namespace

DateKey VelkoroPrivate::DayOf(double date) {
  if (!InDateRange(date)) Raise(PlatformError::kOverflow);
  return ToDateKey(date);
}

int16_t VelkoroPrivate::Count16(size_t count) {
  if (count > static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
    Raise(PlatformError::kOverflow);
  }
  return static_cast<int16_t>(count);
}

void VelkoroPrivate::FailForDate(ErrorCode code, double date) {
  Fail(code, describe::Method(code, {ShortDateText(date)}));
}

void VelkoroPrivate::RequirePageOf(double date) {
  if (!pages_.HasMonthOf(DayOf(date))) FailForDate(ErrorCode::kNotInPages, date);
}

bool VelkoroPrivate::MakeDayCurrent(DateKey day) {
  const PageMonth page = pages_.Committed();
  return MakeDateCurrent(day, page.year, page.month);
}

void VelkoroPrivate::ClearDateState() {
  selection_.Clear();
  marks_.Clear();
}

bool VelkoroPrivate::IsSingleSelection() const {
  return settings_.single_selection();
}

int32_t VelkoroPrivate::SelectedBackColor(DateKey day) const {
  const int32_t* own = selection_.OwnColor(day);
  return own ? *own : ColorInEffect(PropertyId::BColorOnDate);
}

int32_t VelkoroPrivate::UnselectedBackColor(DateKey day) const {
  const int32_t* own = marks_.BackColor(ToSerial(day));
  return own ? *own : ColorInEffect(PropertyId::BColorCell);
}

void VelkoroPrivate::DropSingleSelection() {
  if (selection_.Empty()) return;
  const Selection::Days& days = selection_.days();
  PaintDateSet(days, CellColor::kBack, UnselectedBackColor(days.Last().first));
  // The caller selects the new day next and lists the selection then.
  selection_.ClearUnlisted();
}

// ---- Clicks ----

// An error of the click (a DBColor the grid refuses) is recorded and leaves the grid's
// ClickCell as the automation error: the front end that forwarded the click shows it.
void VelkoroPrivate::GridClick() {
  errors_.Guard([&] {
    const GridModel& grid = ui_.GridCal;
    if (grid.Row() == 0 || grid.Text().empty()) return;
    pages_.RequireCommitted();
    const DateKey day = ToDateKey(CellToDate(grid.Row(), grid.Col()).ToDate());
    if (marks_.IsDisabled(day)) return;
    DateEvent event = DateEventOf(day);
    if (selection_.Contains(day)) {
      DeselectClickedDate(day, std::move(event));
    } else {
      SelectClickedDate(day, std::move(event));
    }
  });
}

DateEvent VelkoroPrivate::DateEventOf(DateKey day) const {
  const double date = ToSerial(day);
  const std::string* user_date = page_user_dates_.Find(day);
  const std::string* holiday = page_holidays_.Find(day);
  const int16_t rokuyou = RokuyouOfDate(date);
  return {.date = date,
          .tag = TagTextOf(date),
          .is_user_date = user_date != nullptr,
          .user_date_name = user_date ? *user_date : std::string(),
          .is_holiday = holiday != nullptr,
          .holiday_name = holiday ? std::string(GetHolyDayTag(*holiday)) : std::string(),
          .is_substitute = holiday != nullptr && IsDerivedHolidayEntry(*holiday),
          .rokuyou = rokuyou,
          .rokuyou_name = std::string(RokuyouNameOf(rokuyou))};
}

bool VelkoroPrivate::RaiseCancellable(EventId id, DateEvent event) {
  // The handler answers on its own copy: only its Cancel comes back.
  event.cancel = Variant(false);
  event_cancelled_ = false;
  host_.RaiseDateEvent(id, event);
  event_cancelled_ = event.cancel.ToBool();
  return event_cancelled_;
}

void VelkoroPrivate::SelectClickedDate(DateKey day, DateEvent event) {
  if (RaiseCancellable(EventId::kBeforeOnDate, event)) return;
  if (selection_.Contains(day)) return;  // the handler selected it
  const RelistOnExit relist(selection_);
  if (IsSingleSelection()) DropSingleSelection();
  selection_.AddUnlisted(day);

  // A handler of the before-event may have tagged the day.
  event.tag = TagTextOf(ToSerial(day));
  event.back_color = Variant(ColorInEffect(PropertyId::BColorOnDate));
  host_.RaiseDateEvent(EventId::kAfterOnDate, event);
  if (!selection_.Contains(day)) return;  // the handler deselected it again

  // A DBColor other than BColorOnDate (as it stands now: the handler may have set it) becomes
  // the day's own colour; an equal one keeps it following BColorOnDate. A colour the grid
  // refuses is not kept: every later paint of the month would stop at it.
  const Variant& returned = event.back_color;
  std::optional<int32_t> color = CellColorOf(returned);
  if (color && *color != ColorInEffect(PropertyId::BColorOnDate)) {
    selection_.SetOwnColor(day, *color);
  }
  bool painted = true;
  if (MakeDayCurrent(day)) {
    try {
      ui_.GridCal.SetCellBackColor(SelectedBackColor(day));
    } catch (const AutomationError&) {
      painted = false;  // a BColorOnDate refused when it was set, but kept
    }
  }
  if (!color || !painted) {
    Fail(ErrorCode::kBadArgumentValue,
         describe::Labelled(ErrorCode::kBadArgumentValue, kLabelOnDateColor,
                            returned.DisplayText()));
  }
}

void VelkoroPrivate::DeselectClickedDate(DateKey day, DateEvent event) {
  if (RaiseCancellable(EventId::kBeforeOffDate, event)) return;
  if (!selection_.Contains(day)) return;  // the handler deselected it
  event.tag = TagTextOf(ToSerial(day));
  const RelistOnExit relist(selection_);
  selection_.RemoveUnlisted(day);
  if (MakeDayCurrent(day)) ui_.GridCal.SetCellBackColor(UnselectedBackColor(day));
  host_.RaiseDateEvent(EventId::kAfterOffDate, event);
}

// ---- The host's selection methods ----

void VelkoroPrivate::AddOnDate(double date, const Variant& db_color) {
  const std::string* text = db_color.AsString();
  const Variant color = text && *text == Velkoro::kDefaultOnDateColor
                            ? Variant(ColorInEffect(PropertyId::BColorOnDate))
                            : db_color;
  const DateKey day = DayOf(date);
  errors_.Guard([&] {
    auto refuse_color = [&] {
      Fail(ErrorCode::kBadArgumentValue,
           describe::Labelled(ErrorCode::kBadArgumentValue, kLabelAddOnDateColor,
                              color.DisplayText()));
    };
    int32_t back = 0;
    try {
      back = color.ToI4();
      ui_.lblColorCheck.SetBackColor(back);
    } catch (const AutomationError&) {
      refuse_color();
    }
    RequirePageOf(ToSerial(day));
    if (selection_.Contains(day)) FailForDate(ErrorCode::kAlreadyInList, ToSerial(day));
    pages_.RequireCommitted();

    if (IsSingleSelection()) DropSingleSelection();
    // Unlike a click, the colour is kept even when it is BColorOnDate's.
    selection_.Add(day, back);
    // A day of another page is coloured when its page is painted.
    if (!MakeDayCurrent(day)) return;
    try {
      ui_.GridCal.SetCellBackColor(back);
    } catch (const AutomationError&) {
      refuse_color();
    }
  });
}

void VelkoroPrivate::RemoveOnDate(double date) {
  errors_.Guard([&] {
    const DateKey day = DayOf(date);
    if (!selection_.Contains(day)) FailForDate(ErrorCode::kNotInList, ToSerial(day));
    pages_.RequireCommitted();
    selection_.Remove(day);
    if (MakeDayCurrent(day)) ui_.GridCal.SetCellBackColor(UnselectedBackColor(day));
  });
}

void VelkoroPrivate::ClearOnDays() {
  errors_.Guard([&] {
    selection_.Clear();
    if (pages_.Selected() >= 0) ShowSelectedPage();
  });
}

void VelkoroPrivate::SortOnDays(std::string_view option) {
  errors_.Guard([&] {
    const std::string order = UpperText(option);
    if (order != "ASC" && order != "DESC" && order != "ENTRY") {
      Fail(ErrorCode::kBadArgumentForm, describe::Method(ErrorCode::kBadArgumentForm, {order}));
    }
    if (selection_.Empty()) return;
    if (order == "ENTRY") {
      selection_.ListInSelectionOrder();
    } else {
      selection_.ListSorted(order);
    }
  });
}

std::shared_ptr<TypeOnDateList> VelkoroPrivate::OnDays(int16_t index) {
  const DateTextDict::Entry& entry = ListingEntry(selection_.listing(), index, " OnDays");
  std::shared_ptr<TypeOnDateList> result(new TypeOnDateList);
  result->on_date_ = ToSerial(entry.first);
  return result;
}

int16_t VelkoroPrivate::OnDaysCount() const {
  return Count16(selection_.Count());
}

bool VelkoroPrivate::OnExists(double date) {
  const DateKey day = DayOf(date);
  // The question starts with a clear error state once the date is a day; a date that is none
  // leaves it alone.
  errors_.Clear();
  RequirePageOf(date);
  // Keys are whole days: a date with a time of day is never one of them.
  return IsWholeDay(date) && selection_.Contains(day);
}

Variant VelkoroPrivate::CurOnDate() const {
  const Variant& last = selection_.last();
  if (last.IsNull()) return Variant::Null();
  return Variant::Date(ToSerial(ToDateKey(last.ToDate())));
}

}  // namespace velkoro
