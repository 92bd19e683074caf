#pragma once
// The calendar's rules: the national holidays (the HolyDay rules, or the law of each day with the
// rules on top), the derived-holiday names and equinox days a definition file gives, the user
// dates, and the lunar table Rokuyou is read from. The control says what its properties hold; the
// rules compile that and give the engine its inputs.
//
// Invariants:
// - each compiled rule set matches its rule list after every change, a failed parse and a faulty
//   definition file included (what was read before the fault stays in effect);
// - generation() changes with every change of the holiday rules, the equinox days and the
//   derived-holiday names, so that years computed before know when they are stale;
// - the equinox days and the lunar table exist from EnterRunMode on (design time has neither).

#include <cstdint>
#include <optional>
#include <string>

#include "business/day_list.h"
#include "dates/annual_rules.h"
#include "holidays/month_holidays.h"
#include "platform/japanese_era.h"
#include "rokuyou/rokuyou.h"

namespace velkoro {

class CalendarRules {
 public:
  // Rebuilds the holiday rules from list; none gives no rules. by_law: the law names the
  // national holidays from the next computation on. A repeated spec raises the dictionary's
  // error, and the entries before it are the rules in effect.
  void ParseHolidays(const std::optional<std::string>& list, bool by_law);
  void ParseUserDates(const std::string& list);
  // Applies a definition file (run mode only): holidays and equinox days when holidays_on,
  // user dates, derived-holiday names, and where asked for a business's closed and open days and
  // the eras it adds. A faulty line raises its error; the lines before it stay in effect.
  void LoadDefinitionFile(const std::string& path, bool holidays_on, DayList* closed,
                          DayList* open, EraTable* eras);

  // Creates the equinox days and the lunar table, the latter for the range asked.
  void EnterRunMode(bool computed_lunar_range);
  bool in_run_mode() const { return lunar_table_.has_value(); }
  // The built-in lunar table, or the computed one of 1873-2100 (run mode only).
  void UseLunarRange(bool computed);

  // The engine's holiday inputs for the rules in effect; what to do about a conflict is the
  // caller's to add.
  HolidayInputs Inputs(bool holidays_on) const;
  const RuleSet& holiday_rule_set() const { return holiday_rule_set_; }
  const RuleSet& user_date_rule_set() const { return user_date_rule_set_; }
  uint64_t generation() const { return generation_; }

  // An empty table at design time.
  const LunarTable& lunar_table() const;
  const RokuyouDays& rokuyou_days() const { return rokuyou_days_; }

 private:
  void Recompile();

  RuleDict holiday_rules_, user_date_rules_;
  RuleSet holiday_rule_set_, user_date_rule_set_;
  bool by_law_ = false;
  std::string substitute_name_{kDefaultSubstituteName};
  std::string sandwiched_name_{kDefaultSandwichedName};
  std::optional<EquinoxDays> vernal_equinox_days_, autumn_equinox_days_;
  uint64_t generation_ = 0;
  std::optional<LunarTable> lunar_table_;
  RokuyouDays rokuyou_days_ = kBuiltInRokuyouDays;  // the days lunar_table_ answers for
};

}  // namespace velkoro
