// The control's calls into the calendar engine: rule lists, holidays, the definition file,
// Rokuyou and the date primitives, each with the control's state as input.

#include "core/velkoro.h"
#include "holidays/date_definition_file.h"
#include "rokuyou/computed_lunar_table.h"

namespace velkoro {

bool Velkoro::IsOn(const Variant& value) {
  double number;
  if (value.type() == VarType::kString) {
    return ParseNumber(*value.AsString(), number) && number == 1;
  }
  return value.IsNumeric() && value.ToR8() == 1;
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

void Velkoro::ParseHolyDayList() {
  ++holiday_rules_generation_;
  // By the law HolyDay names no holiday: the rules are only those a definition file adds.
  m_HolidaysByLaw = IsOn(m_HolidayLaw);
  const bool from_list = IsOn(m_UseHolyDay) && !m_HolidaysByLaw;
  ParseInto(m_HolyDayRules, m_HolyDayRuleSet,
            from_list ? std::optional(m_HolyDay.DisplayText()) : std::nullopt);
}

void Velkoro::ParseUserDateList() {
  ParseInto(m_UserDateRules, m_UserDateRuleSet, m_UserDate.DisplayText());
}

void Velkoro::LoadDateDefFile() {
  ++holiday_rules_generation_;
  errors_.Guard([&] {
    std::string path = m_DateDefFile.DisplayText();
    if (!m_UserMode || path.empty()) return;
    DefinitionTargets targets{m_HolyDayRules, m_UserDateRules, *m_VernalDays,   *m_AutumnDays,
                              m_FurikaeName,  m_KyujitsuName,  IsOn(m_UseHolyDay)};
    try {
      velkoro::LoadDateDefFile(path, targets);
    } catch (...) {
      // What the lines before a faulty one added stays in effect.
      m_HolyDayRuleSet = RuleSet(m_HolyDayRules);
      m_UserDateRuleSet = RuleSet(m_UserDateRules);
      throw;
    }
    m_HolyDayRuleSet = RuleSet(m_HolyDayRules);
    m_UserDateRuleSet = RuleSet(m_UserDateRules);
  });
}

HolidayInputs Velkoro::HolidayInputsNow() {
  HolidayInputs inputs;
  inputs.by_law = m_HolidaysByLaw;
  inputs.rules = &m_HolyDayRuleSet;
  inputs.vernal = m_VernalDays ? &*m_VernalDays : nullptr;
  inputs.autumn = m_AutumnDays ? &*m_AutumnDays : nullptr;
  inputs.furikae_name = m_FurikaeName;
  inputs.kyujitsu_name = m_KyujitsuName;
  inputs.holidays_on = IsOn(m_UseHolyDay);
  inputs.on_conflict = [this](const std::string& message) {
    host_.ShowMessage(message, MessageButtons::kOk, MessageIcon::kCritical, kControlTitle);
  };
  return inputs;
}

void Velkoro::GetMonthHolyDays(int year, int month, DateTextDict& target) {
  // Each month's holidays start from a clear error state, as the listings and painting read it.
  errors_.Clear();
  velkoro::GetMonthHolyDays(CalendarMonth(year, month), HolidayInputsNow(), target);
}

void Velkoro::GetMonthUserDays(int year, int month, DateTextDict& target) {
  velkoro::GetMonthUserDays(CalendarMonth(year, month), m_UserDateRuleSet, target);
}

int16_t Velkoro::GetRokuyou(double date) const {
  static const LunarTable kNoTable;
  return velkoro::GetRokuyou(date, m_LunarTable ? *m_LunarTable : kNoTable, m_RokuyouDays);
}

void Velkoro::SetLunarTableForRange() {
  if (IsOn(m_RokuyouRange)) {
    SetComputedLunarTable(*m_LunarTable);
    m_RokuyouDays = kComputedRokuyouDays;
  } else {
    SetLunarTable(*m_LunarTable);
    m_RokuyouDays = kBuiltInRokuyouDays;
  }
}

}  // namespace velkoro
