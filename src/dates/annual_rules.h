#pragma once
// Annual rule specs ("mm/dd" or "mm-n-w"), their check, canonical form and Japanese description,
// the definition-list strings of the HolyDay and UserDate properties, and the rules compiled for
// finding their days.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dates/date_primitives.h"
#include "platform/ordered_dict.h"

namespace velkoro {

// Spec text -> name, in list order.
using RuleDict = OrderedDict<std::string, std::string>;

// The holiday list a new control starts with.
inline constexpr std::string_view kDefaultHolidayList =
    "01/01:元旦,01-2-2:成人の日,02/11:建国記念の日,04/29:昭和の日,05/03:憲法記念日,"
    "05/04:みどりの日,05/05:こどもの日,07-3-2:海の日,09-3-2:敬老の日,10-2-2:体育の日,"
    "11/03:文化の日,11/23:勤労感謝の日,12/23:天皇誕生日";

// The characters of text from a 1-based start position up to the first delimiter at or after it.
// next receives the position after the delimiter, or -1 when none was found or the delimiter is
// the last character. Positions count code points; a start below 1 counts as 1.
std::string GetToken(std::string_view text, std::string_view delimiter, int start, int& next);

enum class SpecKind { kNrm1, kNrm2, kNrm3, kErr };
std::string_view SpecKindCode(SpecKind kind);  // "Nrm1", "Nrm2", "Nrm3", "Err"

// "md" for a month and day, "ymd" for a full year/month/day date, else "Err". A month and day are
// judged against a leap year, so 02/29 is a month and day every year.
std::string_view DateKind(std::string_view text);
// Nrm1 for a month and day; Nrm2 for "mm-n-w" (month 01-12 in two digits, n 0-6, w 1-7); Nrm3 for
// "m-n-w" (m 1-9, n 1-6, w 1-7); Err for anything else.
SpecKind CheckDateSpec(std::string_view spec);
// "mm/dd" for Nrm1, the month written with two digits for Nrm3, Nrm2 (and Err) unchanged.
std::string CanonicalSpec(std::string_view spec, SpecKind kind);
// 01月01日, 01月の第2月曜日, 1月の第2月曜日, or ten question marks for any other kind.
std::string DateSpecText(std::string_view spec, SpecKind kind);

// An entry "spec:name" split at its first ":"; without a ":" the whole entry is the spec and the
// name is empty.
struct RuleEntry {
  std::string_view spec;
  std::string_view name;
};
RuleEntry SplitRuleEntry(std::string_view entry);

// Splits a definition list ("spec:name,spec:name") into its rules, as written: empty entries are
// skipped, nothing is trimmed or canonicalised. The same spec twice raises the dictionary's
// key-already-present error.
RuleDict ParseDefinitionList(std::string_view list);
// The same, adding to rules entry by entry: on a repeated spec the entries before it stay.
void ParseDefinitionList(std::string_view list, RuleDict& rules);

// Rules compiled for the month computation: each rule spec brought to its canonical form and
// bucketed by month, in list order. Entries that are no rule spec are left out.
class RuleSet {
 public:
  RuleSet() = default;
  explicit RuleSet(const RuleDict& rules);

  struct Rule {
    // A fixed day ("mm/dd") or the n-th weekday of a month ("mm-n-w"). The n-th weekday keeps
    // the weeks 0 and 6 the spec check lets through; they are not ok() and name no day.
    std::variant<std::chrono::month_day, std::chrono::month_weekday> when;
    std::string name;
    std::chrono::month Month() const;
  };
  const std::vector<Rule>& InMonth(std::chrono::month month) const {
    return by_month_[static_cast<unsigned>(month) - 1];
  }
  // The date of a rule in a year, or nothing when the rule yields none that year.
  static std::optional<DateKey> DateIn(const Rule& rule, std::chrono::year year);
  // The same as a day of the rule's month, given the month's last day and the weekday of its
  // first day; nothing when the rule yields no day. Inline: the year computation asks it for
  // every rule of fourteen months, and a call costs about as much as the answer.
  static std::optional<std::chrono::day> DayOfMonth(const Rule& rule, std::chrono::day last_day,
                                                    std::chrono::weekday first_weekday);

 private:
  std::vector<Rule> by_month_[12];
};

inline std::optional<std::chrono::day> RuleSet::DayOfMonth(const Rule& rule,
                                                           std::chrono::day last_day,
                                                           std::chrono::weekday first_weekday) {
  std::chrono::day day;
  if (const auto* fixed = std::get_if<std::chrono::month_day>(&rule.when)) {
    day = fixed->day();
  } else {
    const std::chrono::weekday_indexed nth =
        std::get<std::chrono::month_weekday>(rule.when).weekday_indexed();
    if (!nth.ok()) return std::nullopt;
    // The weekdays' difference counts forward from the 1st: 0 to 6 days.
    day = std::chrono::day{1} + (nth.weekday() - first_weekday) +
          std::chrono::weeks{nth.index() - 1};
  }
  if (day > last_day) return std::nullopt;
  return day;
}

}  // namespace velkoro
