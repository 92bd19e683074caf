// Feeds arbitrary bytes to the date definition file reader as a file's contents, then computes
// holidays and user dates from whatever definitions the lines left behind. The control's own
// errors and the platform's are expected outcomes; anything else escapes and is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "holidays/date_definition_file.h"
#include "platform/errors.h"
#include "platform/ole_date.h"
#include "platform/text_file.h"

namespace {

using namespace velkoro;

struct Definitions {
  RuleDict holiday_rules = ParseDefinitionList(kDefaultHolidayList);
  RuleDict user_rules;
  EquinoxDays vernal;
  EquinoxDays autumn;
  std::string furikae{kDefaultSubstituteName};
  std::string kyujitsu{kDefaultSandwichedName};
};

void ComputeYear(int year, const Definitions& defs) {
  RuleSet holidays(defs.holiday_rules);
  RuleSet users(defs.user_rules);
  HolidayInputs inputs{&holidays,
                       &defs.vernal,
                       &defs.autumn,
                       defs.furikae,
                       defs.kyujitsu,
                       true,
                       [](const std::string&) {}};
  OrderedDict<DateKey, std::string> holiday_days;
  OrderedDict<DateKey, std::string> user_days;
  for (int month = 1; month <= 12; ++month) {
    AddMonthHolidays(CalendarMonth(year, month), inputs, holiday_days);
    AddMonthUserDates(CalendarMonth(year, month), users, user_days);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes choose the UseHolyDay setting and a year around the equinox formula's.
  const bool holidays_on = (data[0] & 1) != 0;
  std::vector<int> years{1895 + data[1] % 210};
  std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

  Definitions defs;
  DefinitionTargets targets{defs.holiday_rules, defs.user_rules, defs.vernal, defs.autumn,
                            defs.furikae,       defs.kyujitsu,   holidays_on};
  try {
    ApplyDefinitionLines(SplitLines(DecodeUserText(bytes)), targets);
  } catch (const CalendarError& e) {
    if (e.words().empty()) __builtin_trap();  // a refusal keeps the words it refused
  } catch (const AutomationError&) {
  }
  // Also the years the file fixed equinox days for, where its days may meet other holidays.
  for (const EquinoxDays* days : {&defs.vernal, &defs.autumn}) {
    for (size_t i = 0; i < days->Count() && i < 3; ++i) {
      years.push_back(YearNumber(days->KeyAt(i).YearMonthDay().year()));
    }
  }
  for (int year : years) ComputeYear(year, defs);
  defs.user_rules.ForEach(
      [](const std::string& spec, const std::string&) { DateSpecText(spec, CheckDateSpec(spec)); });
  return 0;
}
