/*
 * Answers the year listings and Rokuyou straight from the date rules, without a control. The
 * constructor reads the bag once, parses the holiday and user-date lists, lets the date definition
 * file work on them, and freezes the result into two RuleSets. Each listing then runs those rules
 * over the twelve months into a fresh table and sorts it, so one query leaves nothing behind for
 * the next.
 */
#include <string_view>
#include <utility>

#include "calendar.h"
#include "dates/rule_spec.h"
#include "holidays/date_definition_file.h"
#include "holidays/month_holidays.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::cli {
namespace {

// Bag keys and the values the control reads when a key is absent.
constexpr std::string_view kUseHolyDayKey = "UseHolyDay";
constexpr int16_t kUseHolyDayDefault = 1;
constexpr std::string_view kHolyDayKey = "HolyDay";
constexpr std::string_view kUserDateKey = "UserDate";
constexpr std::string_view kUserDateDefault = "";
constexpr std::string_view kDateDefFileKey = "DateDefFile";
constexpr std::string_view kDateDefFileDefault = "DateDef.TXT";

// The default stands in only for a missing key; a key that holds Null or empty text is returned as
// it is.
Variant ReadProperty(const PropertyBag& bag, std::string_view key, Variant default_value) {
  auto it = bag.find(std::string(key));
  return it == bag.end() ? default_value : it->second;
}

// Holidays are on only while UseHolyDay equals 1 as a number. Null compares as unknown, which
// turns them off; text that is not a number fails with the runtime's type mismatch.
bool HolidaysOn(const Variant& use_holy_day) {
  if (use_holy_day.IsNull()) return false;
  return use_holy_day.ToR8() == 1;
}

using DayTable = OrderedDict<DateKey, std::string>;

class EngineCalendar final : public Calendar {
 public:
  EngineCalendar(const PropertyBag& bag, MessageSink show_message)
      : show_message_(std::move(show_message)) {
    SetLunarTable(lunar_table_);
    holidays_on_ = HolidaysOn(ReadProperty(bag, kUseHolyDayKey, kUseHolyDayDefault));
    std::string holy_day = ReadProperty(bag, kHolyDayKey, kDefaultHolidayList).ToText();
    // With holidays off the HolyDay text is not parsed at all, so a mistake in it cannot raise an
    // error.
    RuleDict holiday_rules = holidays_on_ ? ParseDefinitionList(holy_day) : RuleDict{};
    RuleDict user_rules =
        ParseDefinitionList(ReadProperty(bag, kUserDateKey, kUserDateDefault).ToText());
    std::string def_file = ReadProperty(bag, kDateDefFileKey, kDateDefFileDefault).ToText();
    // Empty text in the bag means no definition file, whereas a missing key means the default file
    // name.
    if (!def_file.empty()) {
      DefinitionTargets targets{holiday_rules, user_rules,     vernal_,     autumn_,
                                furikae_name_, kyujitsu_name_, holidays_on_};
      LoadDateDefFile(def_file, targets);
    }
    // Built last, because the definition file is handed the two dictionaries above and what it
    // does to them must be in the sets.
    holiday_rules_ = RuleSet(holiday_rules);
    user_rules_ = RuleSet(user_rules);
  }

  std::vector<ListedDay> YearHolyDays(int year) override {
    HolidayInputs inputs = Inputs();
    DayTable days;
    for (int month = 1; month <= 12; ++month) GetMonthHolyDays(year, month, inputs, days);
    // Months are collected in order, but the entries within the table need not be, hence the sort
    // before listing.
    SortDateDict("Asc", days);
    std::vector<ListedDay> listed;
    days.ForEach([&](DateKey date, const std::string& entry) {
      listed.push_back({date, std::string(GetHolyDayTag(entry)), IsFurikaeEntry(entry)});
    });
    return listed;
  }

  std::vector<ListedDay> YearUserDays(int year) override {
    DayTable days;
    for (int month = 1; month <= 12; ++month) GetMonthUserDays(year, month, user_rules_, days);
    SortDateDict("Asc", days);
    std::vector<ListedDay> listed;
    days.ForEach([&](DateKey date, const std::string& name) { listed.push_back({date, name}); });
    return listed;
  }

  int16_t Rokuyou(DateKey day) const override { return GetRokuyou(ToSerial(day), lunar_table_); }

 private:
  // The result points into this calendar's members and its conflict handler captures this, so it
  // must not outlive the calendar; YearHolyDays builds one per call.
  HolidayInputs Inputs() const {
    HolidayInputs inputs;
    inputs.rules = &holiday_rules_;
    inputs.vernal = &vernal_;
    inputs.autumn = &autumn_;
    inputs.furikae_name = furikae_name_;
    inputs.kyujitsu_name = kyujitsu_name_;
    inputs.holidays_on = holidays_on_;
    inputs.on_conflict = [this](const std::string& message) {
      show_message_(std::string(kControlTitle), message);
    };
    return inputs;
  }

  MessageSink show_message_;
  LunarTable lunar_table_;
  bool holidays_on_ = false;
  RuleSet holiday_rules_;
  RuleSet user_rules_;
  EquinoxDays vernal_;
  EquinoxDays autumn_;
  std::string furikae_name_{kDefaultFurikaeName};
  std::string kyujitsu_name_{kDefaultKyujitsuName};
};

}  // namespace

std::unique_ptr<Calendar> LoadEngineCalendar(const PropertyBag& bag, MessageSink show_message) {
  return std::make_unique<EngineCalendar>(bag, std::move(show_message));
}

}  // namespace velkoro::cli
