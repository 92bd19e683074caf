// The control's business days: the rules its four properties and the definition file give, the
// calendar built from them, and the members hosts call.

#include "core/velkoro_private.h"

namespace velkoro {
namespace {

// The file's entries after the property's: a spec both give is a duplicate, as a [OTHER] line
// repeating a HolyDay spec is.
void AppendEntries(DayList& list, const DayList& more, NameRule names) {
  for (const DayList::Entry& e : more.entries()) list.Add(e.canonical + ":" + e.name, names);
}

}  // namespace

BusinessRules VelkoroPrivate::BusinessRulesOfProperties() {
  BusinessRules rules;
  const Variant weekly = ValueInEffect(PropertyId::WeeklyOff);
  std::optional<WeeklyOff> weekly_off = WeeklyOff::Parse(weekly.DisplayText());
  if (!weekly_off) RefuseProperty(ErrorCode::kBadArgumentValue, "WeeklyOff", weekly);
  rules.weekly_off = *weekly_off;
  rules.holidays_closed = IsOn(ValueInEffect(PropertyId::BusinessHolidays));
  rules.closed.AddList(ValueInEffect(PropertyId::ClosedDays).DisplayText(), NameRule::kRequired);
  rules.open.AddList(ValueInEffect(PropertyId::OpenDays).DisplayText(), NameRule::kOptional);
  AppendEntries(rules.closed, business_.file_closed, NameRule::kRequired);
  AppendEntries(rules.open, business_.file_open, NameRule::kOptional);
  return rules;
}

void VelkoroPrivate::LoadBusinessRules() {
  business_.calendar.reset();
  try {
    business_.rules = BusinessRulesOfProperties();
  } catch (const CalendarError& refused) {
    // A value saved by hand must not stop the load: the fault shows in CalError, and the
    // business days follow the defaults until the value is set again.
    errors_.Record(ControlErrorOf(refused));
    business_.rules = BusinessRules{};
  } catch (const VelkoroError&) {
    business_.rules = BusinessRules{};
  }
}

void VelkoroPrivate::ApplyBusinessRules() {
  business_.rules = BusinessRulesOfProperties();
  business_.calendar.reset();
  RepaintClosedDays();
}

const BusinessCalendar& VelkoroPrivate::BusinessDays() {
  if (!business_.calendar || business_.holiday_generation != rules_.generation()) {
    business_.holiday_generation = rules_.generation();
    // The holidays as painting shows them, without the message box of a conflicting equinox
    // day: the calendar computes its years out of sight, and painting shows the message.
    auto quiet_inputs = [this] {
      HolidayInputs inputs = HolidayInputsNow();
      inputs.on_conflict = nullptr;
      return inputs;
    };
    business_.calendar.emplace(
        business_.rules,
        [quiet_inputs](std::chrono::year_month month) {
          return MonthHolidays(month, quiet_inputs());
        },
        [quiet_inputs, days = HolidayDays{}](std::chrono::year year,
                                             std::vector<DateKey>& out) mutable {
          // Only the days are read: the names are views into the inputs, gone by then.
          YearHolidays(year, quiet_inputs(), days);
          out.clear();
          for (const HolidayDay& day : days) out.push_back(day.date);
        });
  }
  return *business_.calendar;
}

bool VelkoroPrivate::IsBusinessDay(double date) {
  return errors_.Guard([&] { return BusinessDays().IsBusinessDay(ToDateKey(date)); });
}

double VelkoroPrivate::AddBusinessDays(double date, int32_t n) {
  return errors_.Guard([&] { return ToSerial(BusinessDays().AddBusinessDays(ToDateKey(date), n)); });
}

int32_t VelkoroPrivate::BusinessDaysBetween(double from, double to) {
  return errors_.Guard([&] {
    // At most the days of the date range, which fit 32 bits.
    return static_cast<int32_t>(
        BusinessDays().BusinessDaysBetween(ToDateKey(from), ToDateKey(to)));
  });
}

double VelkoroPrivate::RollBusinessDay(double date, const std::string& rule) {
  return errors_.Guard([&] {
    std::optional<RollRule> parsed = ParseRollRule(rule);
    if (!parsed) {
      throw CalendarError(CalendarFault::kBadArguments, {ShortDateText(date), rule});
    }
    return ToSerial(BusinessDays().RollBusinessDay(ToDateKey(date), *parsed));
  });
}

double VelkoroPrivate::NthBusinessDay(int16_t year, int16_t month, int32_t n) {
  return errors_.Guard([&] {
    if (month < 1 || month > 12) {
      throw CalendarError(CalendarFault::kBadArguments,
                          {std::to_string(year), std::to_string(month), std::to_string(n)});
    }
    return ToSerial(BusinessDays().NthBusinessDay(CalendarMonth(year, month), n));
  });
}

DayStatus VelkoroPrivate::BusinessStatusOf(DateKey day) { return BusinessDays().StatusOf(day); }

const DayList::Entry* VelkoroPrivate::ClosureShownOn(DateKey day, bool is_holiday) const {
  const BusinessRules& rules = business_.rules;
  // A weekly day off and a holiday keep their own colours: the closure's colour marks the days
  // a reader would otherwise take for working days.
  if ((is_holiday && rules.holidays_closed) || rules.weekly_off.IsOff(day.Weekday()) ||
      rules.open.Find(day)) {
    return nullptr;
  }
  return rules.closed.Find(day);
}

void VelkoroPrivate::RepaintClosedDays() {
  // Closures are painted with the page; at design time the page shows no dates' colours.
  if (!user_mode_) return;
  const PageMonth page = pages_.Committed();
  ShowCalendarMonth(page.year, page.month);
}

std::vector<ClosedDay> VelkoroPrivate::ClosedDaysBetween(double from, double to) {
  return errors_.Guard([&] { return BusinessDays().ClosedDays(ToDateKey(from), ToDateKey(to)); });
}

}  // namespace velkoro
