/*
 * Keeps rule dictionaries and compiles them into the rule sets computations read. A host list
 * replaces one dictionary, while a definition file is applied to both along with the equinox days
 * and derived names. EnterRunMode has to come before LoadDefinitionFile, and Inputs then gathers
 * the current state for the engine.
 */
#include "rules/calendar_rules.h"

#include "holidays/date_definition_file.h"
#include "rokuyou/computed_lunar_table.h"

namespace velkoro {
namespace {

// Rebuilds rules from list entry by entry. A repeated spec stops the parse with the dictionary's
// error, and the entries read before it are the rules in effect, as with any other load step
// that fails part way.
void ParseInto(RuleDict& rules, RuleSet& rule_set, const std::optional<std::string>& list) {
  rules.RemoveAll();
  try {
    if (list) ParseDefinitionList(*list, rules);
  } catch (...) {
    // Without this, the rule set would still hold the previous list's rules while the dictionary
    // holds the new one's.
    rule_set = RuleSet(rules);
    throw;
  }
  rule_set = RuleSet(rules);
}

}  // namespace

void CalendarRules::ParseHolidays(const std::optional<std::string>& list, bool by_law) {
  // Raised before parsing, so a parse that throws still marks earlier computed years stale.
  ++generation_;
  by_law_ = by_law;
  ParseInto(holiday_rules_, holiday_rule_set_, list);
}

void CalendarRules::ParseUserDates(const std::string& list) {
  ParseInto(user_date_rules_, user_date_rule_set_, list);
}

void CalendarRules::LoadDefinitionFile(const std::string& path, bool holidays_on,
                                       DayList* closed, DayList* open, EraTable* eras) {
  ++generation_;
  // Dereferences the equinox optionals, which are empty until EnterRunMode.
  DefinitionTargets targets{holiday_rules_,
                            user_date_rules_,
                            *vernal_equinox_days_,
                            *autumn_equinox_days_,
                            substitute_name_,
                            sandwiched_name_,
                            holidays_on,
                            closed,
                            open,
                            eras};
  try {
    velkoro::LoadDateDefFile(path, targets);
  } catch (...) {
    Recompile();
    throw;
  }
  Recompile();
}

void CalendarRules::Recompile() {
  holiday_rule_set_ = RuleSet(holiday_rules_);
  user_date_rule_set_ = RuleSet(user_date_rules_);
}

void CalendarRules::EnterRunMode(bool computed_lunar_range) {
  // Replaces equinox days already loaded, so definition files are applied afterwards.
  vernal_equinox_days_.emplace();
  autumn_equinox_days_.emplace();
  lunar_table_.emplace();
  UseLunarRange(computed_lunar_range);
}

void CalendarRules::UseLunarRange(bool computed) {
  // At design time the choice is not remembered; EnterRunMode passes it again.
  if (!lunar_table_) return;
  if (computed) {
    SetComputedLunarTable(*lunar_table_);
    rokuyou_days_ = kComputedRokuyouDays;
  } else {
    SetLunarTable(*lunar_table_);
    rokuyou_days_ = kBuiltInRokuyouDays;
  }
}

HolidayInputs CalendarRules::Inputs(bool holidays_on) const {
  HolidayInputs inputs;
  inputs.by_law = by_law_;
  // Points into this object, so the inputs must not outlive it.
  inputs.rules = &holiday_rule_set_;
  inputs.vernal = vernal_equinox_days_ ? &*vernal_equinox_days_ : nullptr;
  inputs.autumn = autumn_equinox_days_ ? &*autumn_equinox_days_ : nullptr;
  inputs.substitute_name = substitute_name_;
  inputs.sandwiched_name = sandwiched_name_;
  inputs.holidays_on = holidays_on;
  return inputs;
}

const LunarTable& CalendarRules::lunar_table() const {
  // Static, so the returned reference stays valid after the call.
  static const LunarTable kNoTable;
  return lunar_table_ ? *lunar_table_ : kNoTable;
}

}  // namespace velkoro
