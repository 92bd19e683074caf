// The control's calls into the calendar engine: rule lists, holidays, the definition file,
// Rokuyou and the date primitives, each with the control's state as input.

#include "core/velkoro.h"
#include "holidays/date_definition_file.h"
#include "rokuyou/computed_lunar_table.h"

namespace velkoro {

bool Velkoro::IsOn(const Variant& value) {
  return IsOneNumber(value);
}

double Velkoro::MLastDate(int16_t year, int16_t month) {
  return errors_.Guard([&] { return ToSerial(velkoro::MLastDate(year, month)); });
}

bool Velkoro::UruDoshi(int16_t year) {
  return errors_.Guard([&] { return velkoro::UruDoshi(year); });
}

double Velkoro::WhNumWday(int16_t year, int16_t month, int16_t num, int16_t w) {
  return errors_.Guard([&] { return ToSerial(velkoro::WhNumWday(year, month, num, w)); });
}

namespace {

// Rebuilds rules from list entry by entry. A repeated spec stops the parse with the dictionary's
// error, and the entries read before it are the rules in effect, as with any other load step
// that fails part way.
void ParseInto(RuleDict& rules, RuleSet& rule_set, const std::optional<std::string>& list) {
  rules.RemoveAll();
  try {
    if (list) ParseDefinitionList(*list, rules);
  } catch (...) {
    rule_set = RuleSet(rules);
    throw;
  }
  rule_set = RuleSet(rules);
}

}  // namespace

void Velkoro::ParseHolidayRules() {
  ++holiday_rules_generation_;
  // By the law HolyDay names no holiday: the rules are only those a definition file adds.
  holidays_by_law_ = settings_.On(PropertyId::HolidayLaw);
  const bool from_list = settings_.On(PropertyId::UseHolyDay) && !holidays_by_law_;
  ParseInto(holiday_rules_, holiday_rule_set_,
            from_list ? std::optional(Stored(PropertyId::HolyDay).DisplayText()) : std::nullopt);
}

void Velkoro::ParseUserDateRules() {
  ParseInto(user_date_rules_, user_date_rule_set_, Stored(PropertyId::UserDate).DisplayText());
}

void Velkoro::LoadDateDefFile() {
  ++holiday_rules_generation_;
  errors_.Guard([&] {
    // A file read anew brings its own eras, and a file no longer named takes its eras along.
    eras_ = EraTable();
    std::string path = Stored(PropertyId::DateDefFile).DisplayText();
    if (!user_mode_ || path.empty()) return;
    DefinitionTargets targets{holiday_rules_,
                              user_date_rules_,
                              *vernal_equinox_days_,
                              *autumn_equinox_days_,
                              substitute_name_,
                              sandwiched_name_,
                              settings_.On(PropertyId::UseHolyDay),
                              &business_.file_closed,
                              &business_.file_open,
                              &eras_};
    try {
      velkoro::LoadDateDefFile(path, targets);
    } catch (...) {
      // What the lines before a faulty one added stays in effect.
      holiday_rule_set_ = RuleSet(holiday_rules_);
      user_date_rule_set_ = RuleSet(user_date_rules_);
      throw;
    }
    holiday_rule_set_ = RuleSet(holiday_rules_);
    user_date_rule_set_ = RuleSet(user_date_rules_);
  });
}

HolidayInputs Velkoro::HolidayInputsNow() {
  HolidayInputs inputs;
  inputs.by_law = holidays_by_law_;
  inputs.rules = &holiday_rule_set_;
  inputs.vernal = vernal_equinox_days_ ? &*vernal_equinox_days_ : nullptr;
  inputs.autumn = autumn_equinox_days_ ? &*autumn_equinox_days_ : nullptr;
  inputs.substitute_name = substitute_name_;
  inputs.sandwiched_name = sandwiched_name_;
  inputs.holidays_on = HolidaysOn();
  inputs.on_conflict = [this](const std::string& message) {
    host_.ShowMessage(message, MessageButtons::kOk, MessageIcon::kCritical, kControlTitle);
  };
  return inputs;
}

bool Velkoro::HolidaysOn() const {
  return settings_.On(PropertyId::UseHolyDay);
}

void Velkoro::AddMonthHolidays(int year, int month, DateTextDict& target) {
  // Each month's holidays start from a clear error state, as the listings and painting read it.
  errors_.Clear();
  velkoro::AddMonthHolidays(CalendarMonth(year, month), HolidayInputsNow(), target);
}

void Velkoro::AddMonthUserDates(int year, int month, DateTextDict& target) {
  velkoro::AddMonthUserDates(CalendarMonth(year, month), user_date_rule_set_, target);
}

const LunarTable& Velkoro::LunarTableInUse() const {
  static const LunarTable kNoTable;
  return lunar_table_ ? *lunar_table_ : kNoTable;
}

int16_t Velkoro::RokuyouOfDate(double date) const {
  return velkoro::RokuyouOfDate(date, LunarTableInUse(), rokuyou_days_);
}

void Velkoro::RokuyouOfDays(DateKey first, std::span<int16_t> out) const {
  velkoro::RokuyouOfDays(first, LunarTableInUse(), rokuyou_days_, out);
}

void Velkoro::SetLunarTableForRange() {
  if (settings_.On(PropertyId::RokuyouRange)) {
    SetComputedLunarTable(*lunar_table_);
    rokuyou_days_ = kComputedRokuyouDays;
  } else {
    SetLunarTable(*lunar_table_);
    rokuyou_days_ = kBuiltInRokuyouDays;
  }
}

}  // namespace velkoro
