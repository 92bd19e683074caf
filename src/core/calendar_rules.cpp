// The control's calls into the calendar engine: what its properties say about the rules goes to
// its CalendarRules (rules/calendar_rules.h), and holidays, Rokuyou and the date primitives are
// asked with the control's state as input.

#include "core/velkoro_private.h"

namespace velkoro {

bool VelkoroPrivate::IsOn(const Variant& value) {
  return IsOneNumber(value);
}

double VelkoroPrivate::MLastDate(int16_t year, int16_t month) {
  return errors_.Guard([&] { return ToSerial(velkoro::MLastDate(year, month)); });
}

bool VelkoroPrivate::UruDoshi(int16_t year) {
  return errors_.Guard([&] { return velkoro::UruDoshi(year); });
}

double VelkoroPrivate::WhNumWday(int16_t year, int16_t month, int16_t num, int16_t w) {
  return errors_.Guard([&] { return ToSerial(velkoro::WhNumWday(year, month, num, w)); });
}

void VelkoroPrivate::ParseHolidayRules() {
  // By the law HolyDay names no holiday: the rules are only those a definition file adds.
  const bool by_law = settings_.On(PropertyId::HolidayLaw);
  const bool from_list = settings_.On(PropertyId::UseHolyDay) && !by_law;
  rules_.ParseHolidays(
      from_list ? std::optional(Stored(PropertyId::HolyDay).DisplayText()) : std::nullopt, by_law);
}

void VelkoroPrivate::ParseUserDateRules() {
  rules_.ParseUserDates(Stored(PropertyId::UserDate).DisplayText());
}

void VelkoroPrivate::LoadDateDefFile() {
  errors_.Guard([&] {
    // A file read anew brings its own eras, and a file no longer named takes its eras along.
    eras_ = EraTable();
    std::string path = Stored(PropertyId::DateDefFile).DisplayText();
    if (!user_mode_ || path.empty()) return;
    rules_.LoadDefinitionFile(path, settings_.On(PropertyId::UseHolyDay), &business_.file_closed,
                              &business_.file_open, &eras_);
  });
}

HolidayInputs VelkoroPrivate::HolidayInputsNow() {
  HolidayInputs inputs = rules_.Inputs(HolidaysOn());
  inputs.on_conflict = [this](const std::string& message) {
    host_.ShowMessage(message, MessageButtons::kOk, MessageIcon::kCritical, kControlTitle);
  };
  return inputs;
}

bool VelkoroPrivate::HolidaysOn() const {
  return settings_.On(PropertyId::UseHolyDay);
}

void VelkoroPrivate::AddMonthHolidays(int year, int month, DateTextDict& target) {
  // Each month's holidays start from a clear error state, as the listings and painting read it.
  errors_.Clear();
  velkoro::AddMonthHolidays(CalendarMonth(year, month), HolidayInputsNow(), target);
}

void VelkoroPrivate::AddMonthUserDates(int year, int month, DateTextDict& target) {
  velkoro::AddMonthUserDates(CalendarMonth(year, month), rules_.user_date_rule_set(), target);
}

const LunarTable& VelkoroPrivate::LunarTableInUse() const {
  return rules_.lunar_table();
}

int16_t VelkoroPrivate::RokuyouOfDate(double date) const {
  return velkoro::RokuyouOfDate(date, rules_.lunar_table(), rules_.rokuyou_days());
}

void VelkoroPrivate::RokuyouOfDays(DateKey first, std::span<int16_t> out) const {
  velkoro::RokuyouOfDays(first, rules_.lunar_table(), rules_.rokuyou_days(), out);
}

void VelkoroPrivate::RokuyouListing(DateKey first, std::span<int16_t> out) {
  RequireDate(ToSerial(first));
  errors_.Guard([&] {
    // Of what DateInfo computes, only the month's holidays can show anything.
    const HolidayInputs inputs = HolidayInputsNow();
    if (MayShowEquinoxConflicts(inputs)) {
      const std::chrono::year_month_day civil = first.YearMonthDay();
      MonthHolidays(civil.year() / civil.month(), inputs);
    }
    RokuyouOfDays(first, out);
  });
}

}  // namespace velkoro
