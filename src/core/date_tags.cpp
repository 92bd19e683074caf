// The host's tags on dates and everything the control knows about one date. Tags are keyed by
// the date exactly as the host passed it; painting and the tooltips look them up by whole days.

#include "core/velkoro_private.h"
#include "koyomi/day_notes.h"

namespace velkoro {

void VelkoroPrivate::RequireDate(double date) {
  if (!InDateRange(date)) Raise(PlatformError::kOverflow);
}

const std::string* VelkoroPrivate::FindDay(const DateTextDict& table, double date) {
  DateKey day = ToDateKey(date);
  return ToSerial(day) == date ? table.Find(day) : nullptr;
}

void VelkoroPrivate::RegDateTag(double date, const Variant& tag) {
  RequireDate(date);
  // The tag shows at once when tags are displayed, which needs the page shown.
  if (IsOn(Stored(PropertyId::DispTag))) pages_.RequireCommitted();
  // Null, Empty and the empty text all mean "no tag".
  marks_.SetTag(date, tag);
  if (!settings_.On(PropertyId::DispTag)) return;
  const PageMonth page = pages_.Committed();
  std::optional<GridCell> cell = MappingOf(page.year, page.month).CellOf(ToDateKey(date));
  if (!cell) return;
  // The text every repaint writes, so a tag on a date with a time of day shows nowhere.
  ui_.GridCal.SetTextMatrix(cell->row, cell->col, DayText(ToDateKey(date)));
}

void VelkoroPrivate::ClearDateTag() {
  if (IsOn(Stored(PropertyId::DispTag))) pages_.RequireCommitted();
  marks_.ClearTags();
  if (!settings_.On(PropertyId::DispTag)) return;
  const PageMonth page = pages_.Committed();
  ShowDayTexts(page.year, page.month);
}

std::shared_ptr<TypeDateInfo> VelkoroPrivate::DateInfo(double date) {
  RequireDate(date);
  return errors_.Guard([&] { return PeekDateInfo(date); });
}

std::shared_ptr<TypeDateInfo> VelkoroPrivate::PeekDateInfo(double date) {
  if (!InDateRange(date)) return nullptr;
  std::shared_ptr<TypeDateInfo> info(new TypeDateInfo);
  info->info_date_ = date;
  info->tag_ = TagTextOf(date);
  info->on_date_ = FindDay(selection_.days(), date) != nullptr;

  // The date's own month, whether or not it is a page: the painted tables may show another.
  std::chrono::year_month_day civil = ToDateKey(date).YearMonthDay();
  DateTextDict month_days;
  // The engine's computation itself: the control's own procedure clears the error state.
  velkoro::AddMonthHolidays(CalendarMonth(YearNumber(civil.year()), MonthNumber(civil.month())),
                            HolidayInputsNow(), month_days);
  const std::string* holiday = FindDay(month_days, date);
  info->holy_day_ = holiday != nullptr;
  info->furikae_ = holiday && IsDerivedHolidayEntry(*holiday);
  info->tag_holy_day_ = Variant(holiday ? GetHolyDayTag(*holiday) : std::string_view());

  month_days.RemoveAll();
  AddMonthUserDates(YearNumber(civil.year()), MonthNumber(civil.month()), month_days);
  const std::string* user_date = FindDay(month_days, date);
  info->user_date_ = user_date != nullptr;
  info->tag_user_date_ = Variant(user_date ? *user_date : std::string());

  info->disable_date_ = FindDay(marks_.disabled(), date) != nullptr;
  info->rokuyou_ = RokuyouOfDate(date);
  info->rokuyou_name_ = std::string(RokuyouNameOf(info->rokuyou_));
  DayStatus status = BusinessStatusOf(ToDateKey(date));
  info->business_day_ = status.IsBusinessDay();
  info->closed_reason_ = std::move(status.reason);
  if (std::optional<LunisolarDate> lunisolar = LunisolarDateOf(ToDateKey(date))) {
    info->kyureki_ = LunisolarMonthDayText(*lunisolar);
  }
  info->sekki_ = std::string(SolarTermOn(ToDateKey(date)));
  return info;
}

}  // namespace velkoro
