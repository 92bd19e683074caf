#pragma once
// The date definition file: equinox days fixed for particular years, further holiday and
// user-date rules, and other names for substitute and sandwiched holidays.

#include <string>
#include <vector>

#include "business/day_list.h"
#include "dates/annual_rules.h"
#include "holidays/month_holidays.h"
#include "platform/japanese_era.h"

namespace velkoro {

// What the file adds to or changes.
struct DefinitionTargets {
  RuleDict& holiday_rules;
  RuleDict& user_rules;
  EquinoxDays& vernal;
  EquinoxDays& autumn;
  std::string& substitute_name;
  std::string& sandwiched_name;
  bool holidays_on;  // UseHolyDay is 1: the equinox and [OTHER] sections are read
  // A business's closed and open days ([CLOSED], [OPEN]); null where nobody asks for them.
  DayList* closed_days = nullptr;
  DayList* open_days = nullptr;
  // The eras [ERA] adds after the built-in ones; null where nobody asks for them (the lines are
  // checked all the same).
  EraTable* eras = nullptr;
};

// Applies the lines of a file in order. A line that breaks a rule throws CalendarError (a
// definition fault) with the line as read; what the lines before it changed stays.
void ApplyDefinitionLines(const std::vector<std::string>& lines, DefinitionTargets& targets);
// Reads the file (UTF-8 or CP932) and applies it; a file that cannot be opened changes nothing.
void LoadDateDefFile(const std::string& path, DefinitionTargets& targets);

}  // namespace velkoro
