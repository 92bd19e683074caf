#include "holidays/holiday_law.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "platform/ole_date.h"

namespace velkoro {
namespace {

constexpr int kOpen = std::numeric_limits<int>::max();

// How a holiday of the law finds its day in a year.
enum class DayRule { kFixed, kNthMonday, kVernal, kAutumn };

// One holiday of the law over the years one wording of it was in force. A holiday moved for a
// single year is its own row, and the general rows leave that year out.
struct LawRow {
  std::string_view name;
  int first_year;
  int last_year;
  DayRule rule;
  int month;
  int day;  // the day of a fixed date, n of the n-th Monday
};

constexpr std::array kLawRows = {
    LawRow{"元日", 1949, kOpen, DayRule::kFixed, 1, 1},
    LawRow{"成人の日", 1949, 1999, DayRule::kFixed, 1, 15},
    LawRow{"成人の日", 2000, kOpen, DayRule::kNthMonday, 1, 2},
    LawRow{"建国記念の日", 1967, kOpen, DayRule::kFixed, 2, 11},
    LawRow{"天皇誕生日", 2020, kOpen, DayRule::kFixed, 2, 23},
    LawRow{kVernalName, 1949, kOpen, DayRule::kVernal, 3, 0},
    LawRow{"天皇誕生日", 1949, 1988, DayRule::kFixed, 4, 29},
    LawRow{"みどりの日", 1989, 2006, DayRule::kFixed, 4, 29},
    LawRow{"昭和の日", 2007, kOpen, DayRule::kFixed, 4, 29},
    LawRow{"憲法記念日", 1949, kOpen, DayRule::kFixed, 5, 3},
    LawRow{"みどりの日", 2007, kOpen, DayRule::kFixed, 5, 4},
    LawRow{"こどもの日", 1949, kOpen, DayRule::kFixed, 5, 5},
    LawRow{"海の日", 1996, 2002, DayRule::kFixed, 7, 20},
    LawRow{"海の日", 2003, 2019, DayRule::kNthMonday, 7, 3},
    // The Tokyo Olympic and Paralympic years moved three holidays around the games.
    LawRow{"海の日", 2020, 2020, DayRule::kFixed, 7, 23},
    LawRow{"スポーツの日", 2020, 2020, DayRule::kFixed, 7, 24},
    LawRow{"海の日", 2021, 2021, DayRule::kFixed, 7, 22},
    LawRow{"スポーツの日", 2021, 2021, DayRule::kFixed, 7, 23},
    LawRow{"海の日", 2022, kOpen, DayRule::kNthMonday, 7, 3},
    LawRow{"山の日", 2016, 2019, DayRule::kFixed, 8, 11},
    LawRow{"山の日", 2020, 2020, DayRule::kFixed, 8, 10},
    LawRow{"山の日", 2021, 2021, DayRule::kFixed, 8, 8},
    LawRow{"山の日", 2022, kOpen, DayRule::kFixed, 8, 11},
    LawRow{"敬老の日", 1966, 2002, DayRule::kFixed, 9, 15},
    LawRow{"敬老の日", 2003, kOpen, DayRule::kNthMonday, 9, 3},
    LawRow{kAutumnName, 1948, kOpen, DayRule::kAutumn, 9, 0},
    LawRow{"体育の日", 1966, 1999, DayRule::kFixed, 10, 10},
    LawRow{"体育の日", 2000, 2019, DayRule::kNthMonday, 10, 2},
    LawRow{"スポーツの日", 2022, kOpen, DayRule::kNthMonday, 10, 2},
    LawRow{"文化の日", 1948, kOpen, DayRule::kFixed, 11, 3},
    LawRow{"勤労感謝の日", 1948, kOpen, DayRule::kFixed, 11, 23},
    LawRow{"天皇誕生日", 1989, 2018, DayRule::kFixed, 12, 23},
};

// Days that special laws made national holidays.
struct SpecialDay {
  CivilDate date;
  std::string_view name;
};
constexpr std::array kSpecialDays = {
    SpecialDay{{1959, 4, 10}, "皇太子明仁親王の結婚の儀"},
    SpecialDay{{1989, 2, 24}, "昭和天皇の大喪の礼"},
    SpecialDay{{1990, 11, 12}, "即位礼正殿の儀"},
    SpecialDay{{1993, 6, 9}, "皇太子徳仁親王の結婚の儀"},
    SpecialDay{{2019, 5, 1}, "天皇の即位の日"},
    SpecialDay{{2019, 10, 22}, "即位礼正殿の儀"},
};

// Days on which the law and its amendments took effect.
const DateKey kLawInForce = DaySerial({1948, 7, 20});
// From here a holiday on a Sunday makes the next day a holiday.
const DateKey kSubstitutesFrom = DaySerial({1973, 4, 12});
// From here a day between two holidays is a holiday.
const DateKey kSandwichedFrom = DaySerial({1985, 12, 27});
// From here a substitute moves on past further holidays, and a sandwiched day may be a Sunday.
const DateKey kRevisionOf2007 = DaySerial({2007, 1, 1});

std::optional<DateKey> FileEquinox(const EquinoxDays* days, int year, int month) {
  std::optional<DateKey> found;
  if (!days) return found;
  days->ForEach([&](DateKey day, const std::string&) {
    CivilDate date = CivilFromDay(day);
    if (!found && date.year == year && date.month == month) found = day;
  });
  return found;
}

std::optional<DateKey> DayOf(const LawRow& row, int year, const EquinoxDays* vernal,
                             const EquinoxDays* autumn) {
  switch (row.rule) {
    case DayRule::kFixed:
      return DaySerial({year, row.month, row.day});
    case DayRule::kNthMonday:
      return NthWeekday(CalendarMonth(year, row.month), std::chrono::Monday[row.day]);
    case DayRule::kVernal:
    case DayRule::kAutumn: {
      bool is_vernal = row.rule == DayRule::kVernal;
      if (auto given = FileEquinox(is_vernal ? vernal : autumn, year, row.month)) return given;
      int day = is_vernal ? GetVernalDay(year) : GetAutumnDay(year);
      if (day == 0) return std::nullopt;
      return DaySerial({year, row.month, day});
    }
  }
  return std::nullopt;
}

bool IsSunday(DateKey day) { return Weekday(day) == std::chrono::Sunday; }

// The national holidays of the years a month and its neighbour days touch, with the substitute
// and sandwiched days the law derives from them.
class LawDays {
 public:
  LawDays(int first_year, int last_year, const HolidayInputs& inputs) {
    for (int year = first_year; year <= last_year; ++year) {
      std::vector<NationalHoliday> days = NationalHolidays(year, inputs.vernal, inputs.autumn);
      national_.insert(national_.end(), days.begin(), days.end());
    }
  }

  bool IsNational(DateKey day) const {
    return std::binary_search(
        national_.begin(), national_.end(), NationalHoliday{day, {}},
        [](const NationalHoliday& a, const NationalHoliday& b) { return a.date < b.date; });
  }
  const std::vector<NationalHoliday>& national() const { return national_; }

  // The day a Sunday holiday gives off, or nothing when the rule of its day gives none.
  std::optional<DateKey> SubstituteFor(DateKey sunday) const {
    if (sunday < kSubstitutesFrom || !IsSunday(sunday)) return std::nullopt;
    DateKey day = sunday + 1;
    if (sunday < kRevisionOf2007) {
      if (IsNational(day)) return std::nullopt;
      return day;
    }
    while (IsNational(day)) ++day;
    return day;
  }

  // A day between two national holidays. Until 2007 a Sunday is none; a substitute holiday is
  // none either, which the caller sees, as it only asks about days that are no holiday yet.
  bool IsSandwiched(DateKey day) const {
    if (day < kSandwichedFrom || IsNational(day)) return false;
    if (!IsNational(day - 1) || !IsNational(day + 1)) return false;
    return day >= kRevisionOf2007 || !IsSunday(day);
  }

 private:
  std::vector<NationalHoliday> national_;  // in date order across the years
};

// A definition file's equinox day that falls on another national holiday leaves that holiday
// in place; the file's mistake is reported as the rule-based computation reports it.
void ReportEquinoxConflicts(int year, int month, const std::vector<NationalHoliday>& national,
                            const HolidayInputs& inputs) {
  if (!inputs.on_conflict) return;
  for (auto [days, name] : {std::pair{inputs.vernal, kVernalName}, {inputs.autumn, kAutumnName}}) {
    std::optional<DateKey> day = FileEquinox(days, year, month);
    if (!day) continue;
    for (const NationalHoliday& holiday : national) {
      if (holiday.date == *day && holiday.name != name) {
        inputs.on_conflict(EquinoxConflictMessage(name, *day));
      }
    }
  }
}

void AddRuleDays(int year, int month, const RuleSet& rules, const std::vector<bool>& held,
                 DateKey first, HolidayList& out) {
  const int days = DaysInMonth(year, month);
  const std::chrono::weekday first_weekday = Weekday(first);
  const std::chrono::day last_day{static_cast<unsigned>(days)};
  // Of two rules on one day the later one's name wins, as for rule holidays.
  std::vector<size_t> slot(days + 1, std::numeric_limits<size_t>::max());
  const std::chrono::month calendar_month{static_cast<unsigned>(month)};
  for (const RuleSet::Rule& rule : rules.InMonth(calendar_month)) {
    const auto found = RuleSet::DayOfMonth(rule, last_day, first_weekday);
    if (!found) continue;
    const int day = DayNumber(*found);
    if (held[static_cast<size_t>(day)]) continue;
    if (slot[day] != std::numeric_limits<size_t>::max()) {
      out[slot[day]].text = rule.name;
      continue;
    }
    slot[day] = out.size();
    out.push_back({first + day - 1, rule.name});
  }
}

}  // namespace

std::vector<NationalHoliday> NationalHolidays(int year, const EquinoxDays* vernal,
                                              const EquinoxDays* autumn) {
  std::vector<NationalHoliday> out;
  if (!IsValidCivil(year, 1, 1)) return out;
  auto holds = [&out](DateKey day) {
    return std::any_of(out.begin(), out.end(),
                       [day](const NationalHoliday& h) { return h.date == day; });
  };
  for (const LawRow& row : kLawRows) {
    if (year < row.first_year || year > row.last_year) continue;
    std::optional<DateKey> day = DayOf(row, year, vernal, autumn);
    // A day a definition file gave to an equinox that another holiday already holds keeps the
    // other holiday's name.
    if (day && *day >= kLawInForce && !holds(*day)) out.push_back({*day, row.name});
  }
  for (const SpecialDay& special : kSpecialDays) {
    if (special.date.year == year) out.push_back({DaySerial(special.date), special.name});
  }
  std::sort(out.begin(), out.end(),
            [](const NationalHoliday& a, const NationalHoliday& b) { return a.date < b.date; });
  return out;
}

HolidayList MonthHolidaysByLaw(std::chrono::year_month calendar_month,
                               const HolidayInputs& inputs) {
  HolidayList out;
  const int year = static_cast<int>(calendar_month.year());
  const int month = static_cast<int>(static_cast<unsigned>(calendar_month.month()));
  if (!inputs.holidays_on || !IsValidCivil(year, month, 1)) return out;
  const DateKey first = DaySerial({year, month, 1});
  const int days = DaysInMonth(year, month);
  const DateKey last = first + days - 1;
  // A substitute lands at most three days after its Sunday (a Sunday before two more holidays),
  // and a sandwiched day needs the day after it.
  const DateKey window_first = first - 3;
  const DateKey window_last = last + 1;
  if (!IsValidCivil(CivilFromDay(window_first).year, 1, 1) ||
      !IsValidCivil(CivilFromDay(window_last).year, 12, 31)) {
    return out;
  }
  const LawDays law(CivilFromDay(window_first).year, CivilFromDay(window_last).year, inputs);
  ReportEquinoxConflicts(year, month, law.national(), inputs);

  std::vector<bool> held(days + 1, false);
  auto in_month = [&](DateKey day) { return day >= first && day <= last; };
  for (const NationalHoliday& holiday : law.national()) {
    if (in_month(holiday.date)) {
      out.push_back({holiday.date, std::string(holiday.name)});
      held[holiday.date - first + 1] = true;
    }
  }
  const std::string furikae = MakeFurikaeEntry(inputs.furikae_name);
  for (const NationalHoliday& holiday : law.national()) {
    if (holiday.date < window_first || holiday.date > last) continue;
    std::optional<DateKey> day = law.SubstituteFor(holiday.date);
    if (day && in_month(*day) && !held[*day - first + 1]) {
      out.push_back({*day, furikae});
      held[*day - first + 1] = true;
    }
  }
  const std::string kyujitsu = MakeFurikaeEntry(inputs.kyujitsu_name);
  for (int day = 1; day <= days; ++day) {
    if (!held[day] && law.IsSandwiched(first + day - 1)) {
      out.push_back({first + day - 1, kyujitsu});
      held[day] = true;
    }
  }
  if (inputs.rules) AddRuleDays(year, month, *inputs.rules, held, first, out);
  std::stable_sort(out.begin(), out.end(),
                   [](const HolidayEntry& a, const HolidayEntry& b) { return a.date < b.date; });
  return out;
}

}  // namespace velkoro
