// Disabled dates: days a click ignores, painted in FColorDisableDate unless they have their own
// fore colour. Being disabled leaves the selection alone.

#include "core/velkoro_private.h"

namespace velkoro {

void VelkoroPrivate::AddDisableDate(double date) {
  errors_.Guard([&] {
    const DateKey day = DayOf(date);
    RequirePageOf(ToSerial(day));
    if (marks_.IsDisabled(day)) FailForDate(ErrorCode::kAlreadyInList, ToSerial(day));
    pages_.RequireCommitted();
    marks_.Disable(day);
    // A day with its own fore colour keeps showing it; another page's day waits for its paint.
    if (marks_.fore_colors().Exists(ToSerial(day)) || !MakeDayCurrent(day)) return;
    try {
      ui_.GridCal.SetCellForeColor(ColorInEffect(PropertyId::FColorDisableDate));
    } catch (const AutomationError&) {
      Fail(ErrorCode::kBadArgumentValue,
           describe::Labelled(ErrorCode::kBadArgumentValue, kLabelDisableDateColor,
                              Stored(PropertyId::FColorDisableDate).DisplayText()));
    }
  });
}

void VelkoroPrivate::RemoveDisableDate(double date) {
  errors_.Guard([&] {
    const DateKey day = DayOf(date);
    if (!marks_.IsDisabled(day)) FailForDate(ErrorCode::kNotInList, ToSerial(day));
    pages_.RequireCommitted();
    marks_.Enable(day);
    if (MakeDayCurrent(day)) {
      ui_.GridCal.SetCellForeColor(EnabledForeColor(day, ui_.GridCal.Col()));
    }
  });
}

// The painting precedence without the disabled colour: own colour, user date, holiday, weekday.
int32_t VelkoroPrivate::EnabledForeColor(DateKey day, int col) const {
  if (const int32_t* own = marks_.ForeColor(ToSerial(day))) return *own;
  if (page_user_dates_.Exists(day)) return StoredColor(PropertyId::FColorUserDate);
  if (page_holidays_.Exists(day)) return StoredColor(PropertyId::FColorSunday);
  return WeekdayForeColor(ColToWeekday(col));
}

void VelkoroPrivate::ClearDisableDays() {
  errors_.Guard([&] {
    marks_.EnableAll();
    // The former disabled days of the page shown get their ordinary colours back.
    if (pages_.Selected() >= 0) ShowSelectedPage();
  });
}

std::shared_ptr<TypeDisableDateList> VelkoroPrivate::DisableDays(int16_t index) {
  const DateTextDict::Entry& entry = ListingEntry(marks_.disabled(), index, " DisableDays");
  std::shared_ptr<TypeDisableDateList> result(new TypeDisableDateList);
  result->disable_date_ = ToSerial(entry.first);
  return result;
}

int16_t VelkoroPrivate::DisableDaysCount() const {
  return Count16(marks_.disabled().Count());
}

bool VelkoroPrivate::DisableExists(double date) {
  const DateKey day = DayOf(date);
  // The question starts with a clear error state once the date is a day; a date that is none
  // leaves it alone.
  errors_.Clear();
  RequirePageOf(date);
  // Keys are whole days: a date with a time of day is never one of them.
  return IsWholeDay(date) && marks_.IsDisabled(day);
}

}  // namespace velkoro
