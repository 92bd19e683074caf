#include "holidays/holiday_law.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "holidays/strip_bits.h"
#include "koyomi/solar_events.h"
#include "platform/ole_date.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

constexpr int kOpen = std::numeric_limits<int>::max();

// The position of a day, a month or a bit in a per-day or per-month list: never negative.
constexpr size_t Slot(int day_of_month) {
  return static_cast<size_t>(day_of_month);
}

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

// In month order, so that a month's rows are one run of the table (see kMonthRows). Within a
// month, where two rows give one day the earlier row's holiday holds it.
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

// kMonthRows[m - 1] to kMonthRows[m] are the rows of month m.
constexpr std::array<size_t, 13> kMonthRows = [] {
  std::array<size_t, 13> bounds{};
  for (size_t i = 0; i < kLawRows.size(); ++i)
    bounds[static_cast<size_t>(kLawRows[i].month)] = i + 1;
  for (size_t m = 1; m < bounds.size(); ++m) bounds[m] = std::max(bounds[m], bounds[m - 1]);
  return bounds;
}();
static_assert(std::is_sorted(kLawRows.begin(), kLawRows.end(),
                             [](const LawRow& a, const LawRow& b) { return a.month < b.month; }),
              "a month's rows must be one run of the table");

std::span<const LawRow> RowsOfMonth(int month) {
  const auto m = Slot(month);  // 1 to 12
  return std::span(kLawRows).subspan(kMonthRows[m - 1], kMonthRows[m] - kMonthRows[m - 1]);
}

constexpr bool InForce(const LawRow& row, int year) {
  return year >= row.first_year && year <= row.last_year;
}

// Days that special laws made national holidays. None of them falls on a day of the rows.
struct SpecialDay {
  std::chrono::year_month_day date;
  std::string_view name;
};
constexpr std::array kSpecialDays = {
    SpecialDay{chr::year{1959} / 4 / 10, "皇太子明仁親王の結婚の儀"},
    SpecialDay{chr::year{1989} / 2 / 24, "昭和天皇の大喪の礼"},
    SpecialDay{chr::year{1990} / 11 / 12, "即位礼正殿の儀"},
    SpecialDay{chr::year{1993} / 6 / 9, "皇太子徳仁親王の結婚の儀"},
    SpecialDay{chr::year{2019} / 5 / 1, "天皇の即位の日"},
    SpecialDay{chr::year{2019} / 10 / 22, "即位礼正殿の儀"},
};
// The same days as day serials, for a range test.
const std::array<DateKey, kSpecialDays.size()> kSpecialSerials = [] {
  std::array<DateKey, kSpecialDays.size()> serials{};
  for (size_t i = 0; i < kSpecialDays.size(); ++i) serials[i] = DateKey(kSpecialDays[i].date);
  return serials;
}();

// Days on which the law and its amendments took effect.
constexpr chr::year_month_day kLawTookEffect = chr::year{1948} / 7 / 20;
const DateKey kLawInForce = DateKey(kLawTookEffect);
// From here a holiday on a Sunday makes the next day a holiday.
const DateKey kSubstitutesFrom = DateKey(chr::year{1973} / 4 / 12);
// From here a day between two holidays is a holiday.
const DateKey kSandwichedFrom = DateKey(chr::year{1985} / 12 / 27);
// From here a substitute moves on past further holidays, and a sandwiched day may be a Sunday.
const DateKey kRevisionOf2007 = DateKey(chr::year{2007} / 1 / 1);

bool IsSunday(DateKey day) {
  return Weekday(day) == std::chrono::Sunday;
}

// A month as the rows see it.
struct MonthFrame {
  int year;
  int month;
  DateKey first;
  int length;                          // in days
  std::chrono::weekday first_weekday;  // of the 1st

  static MonthFrame Of(int year, int month) {
    const DateKey first = DateKey(chr::year{year} / month / 1);
    return {year, month, first, DaysIn(chr::year{year} / month), Weekday(first)};
  }
  // The neighbour months follow from this one's first day and weekday; only their lengths are
  // looked up.
  MonthFrame Previous() const {
    const int y = month == 1 ? year - 1 : year;
    const int m = month == 1 ? 12 : month - 1;
    const int previous_length = DaysIn(chr::year{y} / m);
    return {y, m, first - chr::days{previous_length}, previous_length,
            first_weekday - chr::days{previous_length}};
  }
  MonthFrame Next() const {
    const int y = month == 12 ? year + 1 : year;
    const int m = month == 12 ? 1 : month + 1;
    return {y, m, first + chr::days{length}, DaysIn(chr::year{y} / m),
            first_weekday + chr::days{length}};
  }
  DateKey last() const { return first + chr::days{length - 1}; }
  bool Holds(DateKey day) const { return day >= first && day <= last(); }
};

// The first day of the month a definition file gave, in the file's order.
std::optional<DateKey> FileEquinox(const EquinoxDays* days, const MonthFrame& month) {
  std::optional<DateKey> found;
  if (!days || days->Empty()) return found;
  days->ForEach([&](DateKey day, const std::string&) {
    if (!found && month.Holds(day)) found = day;
  });
  return found;
}

// The day of March (vernal) or September of a year's equinox holiday, 0 for a year without one.
int LawEquinoxDay(bool vernal, int year) {
  // Every year computed asks for both days: the formula's years are worked out once.
  constexpr int kFirst = 1900, kLast = 2099;
  static const auto kFormulaDays = [] {
    std::array<std::array<int8_t, 2>, kLast - kFirst + 1> days{};
    for (int y = kFirst; y <= kLast; ++y) {
      days[Slot(y - kFirst)] = {static_cast<int8_t>(VernalEquinoxDay(y)),
                                static_cast<int8_t>(AutumnEquinoxDay(y))};
    }
    return days;
  }();
  const int day = year >= kFirst && year <= kLast ? kFormulaDays[Slot(year - kFirst)][vernal ? 0 : 1]
                  : vernal                        ? VernalEquinoxDay(year)
                                                  : AutumnEquinoxDay(year);
  if (day != 0) return day;
  // Where the formula stops (2100), the day of the computed equinox.
  const std::optional<DateKey> computed = SolarLongitudeDay(year, vernal ? 0 : 180);
  return computed ? DayNumber(computed->YearMonthDay().day()) : 0;
}

// The day a row gives in a month of its own, or nothing in that month's year.
std::optional<DateKey> DayOf(const LawRow& row, const MonthFrame& month, const EquinoxDays* vernal,
                             const EquinoxDays* autumn) {
  switch (row.rule) {
    case DayRule::kFixed:
      return month.first + chr::days{row.day - 1};
    case DayRule::kNthMonday: {
      // The weekdays' difference counts forward from the 1st: 0 to 6 days.
      const auto to_monday = static_cast<int>((std::chrono::Monday - month.first_weekday).count());
      const int day = to_monday + 1 + (row.day - 1) * 7;
      if (day > month.length) return std::nullopt;
      return month.first + chr::days{day - 1};
    }
    case DayRule::kVernal:
    case DayRule::kAutumn: {
      const bool is_vernal = row.rule == DayRule::kVernal;
      if (auto given = FileEquinox(is_vernal ? vernal : autumn, month)) return given;
      const int day = LawEquinoxDay(is_vernal, month.year);
      if (day == 0) return std::nullopt;
      return month.first + chr::days{day - 1};
    }
  }
  return std::nullopt;
}

// Calls mark(day, name) for the day of each row of a month in force in its year, in the table's
// order, from the day the law took effect.
// The day of a row of a month, or nothing where the row is not in force or the law was not yet.
std::optional<DateKey> DayInForce(const LawRow& row, const MonthFrame& month,
                                  const HolidayInputs& inputs) {
  if (!InForce(row, month.year)) return std::nullopt;
  std::optional<DateKey> day = DayOf(row, month, inputs.vernal, inputs.autumn);
  if (day && *day < kLawInForce) return std::nullopt;
  return day;
}

template <typename Mark>
void ForEachRowDay(const MonthFrame& month, const HolidayInputs& inputs, Mark mark) {
  for (const LawRow& row : RowsOfMonth(month.month)) {
    if (std::optional<DateKey> day = DayInForce(row, month, inputs)) mark(*day, row.name);
  }
}

// A set of days as bits, bit i for the i-th day from some first day.
using DayBits = uint64_t;

// Calls visit(i) for each set bit i, in ascending order.
template <typename Visit>
void ForEachBit(DayBits bits, Visit visit) {
  for (; bits; bits &= bits - 1) visit(std::countr_zero(bits));
}

// The national holidays of the days a month's substitute and sandwiched days depend on: the
// month, the three days before it (a Sunday there passes its day off over at most two more
// holidays into the month) and the day after it (the neighbour of a sandwiched last day). At most
// 3 + 31 + 1 days, so a bit set and a fixed array hold them without an allocation.
class LawWindow {
 public:
  static constexpr int kBefore = 3;
  static constexpr int kAfter = 1;

  LawWindow(const MonthFrame& month, const HolidayInputs& inputs)
      : first_(month.first - chr::days{kBefore}), last_(month.last() + chr::days{kAfter}) {
    AddRows(month.Previous(), inputs);
    AddRows(month, inputs);
    AddRows(month.Next(), inputs);
    for (size_t i = 0; i < kSpecialDays.size(); ++i) Mark(kSpecialSerials[i], kSpecialDays[i].name);
  }

  DateKey first() const { return first_; }
  // The national holidays, bit i for day first() + i.
  DayBits bits() const { return national_; }
  bool IsNational(DateKey day) const {
    return day >= first_ && day <= last_ && (national_ >> Offset(day) & 1);
  }
  // The name of a national holiday of the window.
  std::string_view NameOf(DateKey day) const { return *names_[Slot(Offset(day))]; }

 private:
  void AddRows(const MonthFrame& month, const HolidayInputs& inputs) {
    ForEachRowDay(month, inputs, [this](DateKey day, const std::string_view& name) {
      Mark(day, name);
    });
  }
  // A day already marked keeps its holiday, as the earlier row holds it.
  void Mark(DateKey day, const std::string_view& name) {
    if (day < first_ || day > last_ || IsNational(day)) return;
    national_ |= DayBits{1} << Offset(day);
    names_[Slot(Offset(day))] = &name;
  }
  // The bit of a day of the window.
  int Offset(DateKey day) const { return static_cast<int>((day - first_).count()); }

  DateKey first_;
  DateKey last_;
  DayBits national_ = 0;
  // Read only where national_ has the bit, so left unset elsewhere: the window is built for every
  // month shown or listed.
  std::array<const std::string_view*, kBefore + 31 + kAfter> names_;
};
static_assert(LawWindow::kBefore + 31 + LawWindow::kAfter <= 64, "the window fits its bit set");

// The law's holidays of a month by kind, bit d - 1 for day d. The kinds never share a day: a
// substitute passes the national holidays, a sandwiched day is neither of the two, and an added
// rule's day (AddedDays) takes only a day none of them holds.
struct MonthBits {
  DayBits national = 0;
  DayBits substitute = 0;
  DayBits sandwiched = 0;
  DayBits law() const { return national | substitute | sandwiched; }
};

// The day off a Sunday holiday gives inside the month, or nothing; never a national holiday.
std::optional<DateKey> SubstituteInMonth(DateKey holiday, const LawWindow& law,
                                         const MonthFrame& month) {
  if (holiday < kSubstitutesFrom || !IsSunday(holiday)) return std::nullopt;
  DateKey day = holiday + chr::days{1};
  if (holiday < kRevisionOf2007) {
    if (law.IsNational(day)) return std::nullopt;
  } else {
    // Past the month's end the day off is no longer this month's: the search may stop there.
    while (day <= month.last() && law.IsNational(day)) ++day;
  }
  if (!month.Holds(day)) return std::nullopt;
  return day;
}

// A day between two national holidays that is none itself. Until 2007 a Sunday is none.
bool IsSandwiched(DateKey day, const LawWindow& law) {
  if (day < kSandwichedFrom || law.IsNational(day)) return false;
  if (!law.IsNational(day - chr::days{1}) || !law.IsNational(day + chr::days{1})) return false;
  return day >= kRevisionOf2007 || !IsSunday(day);
}

// A definition file's equinox day that falls on another national holiday leaves that holiday
// in place; the file's mistake is reported as the rule-based computation reports it.
void ReportEquinoxConflicts(const MonthFrame& month, const LawWindow& law,
                            const HolidayInputs& inputs) {
  if (!inputs.on_conflict) return;
  for (auto [days, name] : {std::pair{inputs.vernal, kVernalName}, {inputs.autumn, kAutumnName}}) {
    std::optional<DateKey> day = FileEquinox(days, month);
    if (day && law.IsNational(*day) && law.NameOf(*day) != name) {
      inputs.on_conflict(EquinoxConflictMessage(name, *day));
    }
  }
}

MonthBits LawDaysOf(const MonthFrame& month, const LawWindow& law) {
  MonthBits out;
  const DayBits month_days = (DayBits{1} << month.length) - 1;
  auto bit_of = [&](DateKey day) { return DayBits{1} << (day - month.first).count(); };
  out.national = law.bits() >> LawWindow::kBefore & month_days;
  ForEachBit(law.bits(), [&](int i) {
    const DateKey day = law.first() + chr::days{i};
    if (day > month.last()) return;
    if (std::optional<DateKey> off = SubstituteInMonth(day, law, month)) {
      out.substitute |= bit_of(*off);
    }
  });
  // Only a day with a holiday on each side can be sandwiched.
  const DayBits between = (law.bits() << 1) & (law.bits() >> 1) & ~law.bits();
  ForEachBit(between >> LawWindow::kBefore & month_days & ~out.substitute, [&](int i) {
    if (IsSandwiched(month.first + chr::days{i}, law)) out.sandwiched |= DayBits{1} << i;
  });
  return out;
}

// The days added rules give in the month, with their names.
struct AddedDays {
  DayBits days = 0;
  // Read only where days has the bit.
  std::array<const std::string*, 31> names;
};

AddedDays AddedDaysOf(const MonthFrame& month, const RuleSet* rules, DayBits law_days) {
  AddedDays out;
  if (!rules) return out;
  const std::chrono::month calendar_month{static_cast<unsigned>(month.month)};
  const std::chrono::day last_day{static_cast<unsigned>(month.length)};
  for (const RuleSet::Rule& rule : rules->InMonth(calendar_month)) {
    const auto found = RuleSet::DayOfMonth(rule, last_day, month.first_weekday);
    if (!found) continue;
    const int day = DayNumber(*found);
    const DayBits bit = DayBits{1} << (day - 1);
    if (law_days & bit) continue;
    // Of two rules on one day the later one's name wins, as for rule holidays.
    out.days |= bit;
    out.names[Slot(day - 1)] = &rule.name;
  }
  return out;
}

HolidayList Entries(const MonthFrame& month, const LawWindow& law, const MonthBits& bits,
                    const AddedDays& added, const HolidayInputs& inputs) {
  HolidayList out;
  const DayBits all = bits.law() | added.days;
  out.reserve(static_cast<size_t>(std::popcount(all)));
  ForEachBit(all, [&](int i) {
    const DateKey date = month.first + chr::days{i};
    const DayBits bit = DayBits{1} << i;
    if (bits.national & bit) {
      out.push_back({date, std::string(law.NameOf(date))});
    } else if (bits.substitute & bit) {
      out.push_back({date, MakeDerivedHolidayEntry(inputs.substitute_name)});
    } else if (bits.sandwiched & bit) {
      out.push_back({date, MakeDerivedHolidayEntry(inputs.sandwiched_name)});
    } else {
      out.push_back({date, *added.names[Slot(i)]});
    }
  });
  return out;
}

// Where the months of a year start, in days from 1 January, for a common and a leap year; entry
// 12 is the year's length.
constexpr std::array<std::array<int, 13>, 2> kMonthStarts = [] {
  constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::array<std::array<int, 13>, 2> starts{};
  for (size_t leap = 0; leap < 2; ++leap) {
    for (size_t m = 0; m < 12; ++m) {
      starts[leap][m + 1] = starts[leap][m] + kLengths[m] + (leap && m == 1 ? 1 : 0);
    }
  }
  return starts;
}();

// The days of a year's strip, from three days before 1 January to 1 January of the next year.
using LawYearBits = StripBits<6>;
constexpr int kYearBefore = LawWindow::kBefore;
static_assert(kYearBefore + 366 + LawWindow::kAfter <= LawYearBits::kSize, "a year fits its strip");

// The years in which some row of the table comes into force or lapses, in ascending order:
// between two of them the same rows hold every year.
struct LawEpochs {
  std::array<int, 2 * kLawRows.size()> starts{};
  size_t count = 0;

  // The epoch of a year: 0 before the first start, i for the years from starts[i - 1].
  size_t Of(int year) const {
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.begin() + count, year) -
                               starts.begin());
  }
};
constexpr LawEpochs kLawEpochs = [] {
  LawEpochs epochs;
  for (const LawRow& row : kLawRows) {
    epochs.starts[epochs.count++] = row.first_year;
    if (row.last_year != kOpen) epochs.starts[epochs.count++] = row.last_year + 1;
  }
  std::sort(epochs.starts.begin(), epochs.starts.begin() + epochs.count);
  epochs.count = static_cast<size_t>(
      std::unique(epochs.starts.begin(), epochs.starts.begin() + epochs.count) -
      epochs.starts.begin());
  return epochs;
}();

// The days the fixed and n-th Monday rows give a year, which depend only on the rows in force
// (the epoch), on whether the year is a leap year and on the weekday of 1 January: built at
// compile time for every such kind of year, so that a year copies them instead of evaluating
// the table's rows. The equinox days, the special days and the neighbour years' days are left
// to each year.
struct YearTemplate {
  LawYearBits national;
  // The days in date order, each its position on the strip and the name of the row that gave it.
  std::array<uint16_t, kLawRows.size()> index{};
  std::array<const std::string_view*, kLawRows.size()> name{};
  std::array<uint8_t, kLawRows.size()> row{};  // of kLawRows
  size_t count = 0;
  // The equinox rows in force, in the table's order, for the year to find their days.
  std::array<uint8_t, 2> equinox_rows{};
  size_t equinox_count = 0;
};

constexpr YearTemplate BuildYearTemplate(int epoch_year, size_t leap, unsigned january_weekday) {
  YearTemplate out;
  for (size_t r = 0; r < kLawRows.size(); ++r) {
    const LawRow& row = kLawRows[r];
    if (!InForce(row, epoch_year)) continue;
    const int month_start = kMonthStarts[leap][Slot(row.month - 1)];
    const int length = kMonthStarts[leap][Slot(row.month)] - month_start;
    int day = 0;
    if (row.rule == DayRule::kFixed) {
      day = row.day;
    } else if (row.rule == DayRule::kNthMonday) {
      // Weekdays from Sunday 0: the days from the 1st to its first Monday, 0 to 6.
      const int first_weekday = static_cast<int>((january_weekday + Slot(month_start)) % 7);
      day = (8 - first_weekday) % 7 + 1 + (row.day - 1) * 7;
      if (day > length) continue;
    } else {
      out.equinox_rows[out.equinox_count++] = static_cast<uint8_t>(r);
      continue;
    }
    const int index = kYearBefore + month_start + day - 1;
    if (out.national.Test(index)) continue;  // the earlier row holds the day
    out.national.Set(index);
    out.index[out.count] = static_cast<uint16_t>(index);
    out.name[out.count] = &kLawRows[r].name;
    out.row[out.count] = static_cast<uint8_t>(r);
    ++out.count;
  }
  // In date order, so that a year reads each day's name as it reaches the day.
  for (size_t k = 1; k < out.count; ++k) {
    for (size_t j = k; j > 0 && out.index[j - 1] > out.index[j]; --j) {
      std::swap(out.index[j - 1], out.index[j]);
      std::swap(out.name[j - 1], out.name[j]);
      std::swap(out.row[j - 1], out.row[j]);
    }
  }
  return out;
}

// The rows of December and January that can give a day within the days a year's strip takes
// from its neighbour years (the last kBefore days of December, the first kAfter of January):
// the other rows of those months never reach it.
struct EdgeRows {
  std::array<uint8_t, kLawRows.size()> rows{};
  size_t count = 0;
};
constexpr EdgeRows kEdgeRows = [] {
  EdgeRows edge;
  for (size_t r = 0; r < kLawRows.size(); ++r) {
    const LawRow& row = kLawRows[r];
    const bool fixed = row.rule == DayRule::kFixed;
    const bool first_monday = row.rule == DayRule::kNthMonday && row.day == 1;
    const bool reaches =
        (row.month == 12 && ((fixed && row.day > 31 - kYearBefore) ||
                             row.rule == DayRule::kNthMonday)) ||
        (row.month == 1 && ((fixed && row.day <= LawWindow::kAfter) || first_monday));
    if (reaches) edge.rows[edge.count++] = static_cast<uint8_t>(r);
  }
  return edge;
}();

// A year marks its equinox days after the template's: no row may follow an equinox row in its
// month, or that row's day would have to give way to the equinox.
static_assert([] {
  for (size_t r = 0; r + 1 < kLawRows.size(); ++r) {
    const bool equinox = kLawRows[r].rule == DayRule::kVernal || kLawRows[r].rule == DayRule::kAutumn;
    if (equinox && kLawRows[r + 1].month == kLawRows[r].month) return false;
  }
  return true;
}(), "an equinox row is the last of its month");

// kYearTemplates[(epoch * 2 + leap) * 7 + weekday of 1 January from Sunday 0].
constexpr auto kYearTemplates = [] {
  std::array<YearTemplate, (kLawEpochs.count + 1) * 14> templates{};
  for (size_t epoch = 1; epoch <= kLawEpochs.count; ++epoch) {
    for (size_t leap = 0; leap < 2; ++leap) {
      for (unsigned w = 0; w < 7; ++w) {
        templates[(epoch * 2 + leap) * 7 + w] =
            BuildYearTemplate(kLawEpochs.starts[epoch - 1], leap, w);
      }
    }
  }
  return templates;
}();

// A year by the law on one strip of days, from three days before 1 January to 1 January of the
// next year: each month's window (LawWindow) stretched over the twelve months at once. A
// month's substitute and sandwiched days depend on nothing outside its window, so the days the
// year finds in a month are those the month finds alone; the year only avoids building a window,
// evaluating the neighbours' rows and allocating named entries for every month.
class LawYear {
 public:
  static constexpr int kBefore = kYearBefore;
  using Bits = LawYearBits;

  LawYear(int year, const HolidayInputs& inputs)
      : year_(year),
        starts_(kMonthStarts[chr::year{year}.is_leap() ? 1 : 0]),
        january_first_(DateKey(chr::year{year} / 1 / 1)),
        start_(january_first_ - chr::days{kBefore}),
        january_weekday_(january_first_.Weekday()),
        sundays_(SundaysFrom(start_.Weekday())) {
    if (year > YearNumber(kLawTookEffect.year())) {
      AddTemplate(inputs);
    } else {
      for (int month = 1; month <= 12; ++month) AddRows(Month(month), inputs);
    }
    AddEdgeRows(PreviousDecember(), inputs);
    AddEdgeRows(NextJanuary(), inputs);
    for (size_t i = 0; i < kSpecialDays.size(); ++i) Mark(kSpecialSerials[i], kSpecialDays[i].name);
    AddSubstitutes();
    AddSandwiched();
    AddRuleDays(inputs.rules);
  }

  // The months of the year the law's computation answers: the first and the last month of the
  // date range have a neighbour outside it and have none.
  int first_month() const { return year_ == kMinDateYear ? 2 : 1; }
  int last_month() const { return year_ == kMaxDateYear ? 11 : 12; }

  MonthFrame Month(int month) const {
    const int offset = starts_[Slot(month - 1)];
    return {year_, month, january_first_ + chr::days{offset},
            starts_[Slot(month)] - offset, january_weekday_ + chr::days{offset}};
  }

  // A definition file's equinox day on another national holiday is reported, month by month, as
  // the month computation reports it.
  void ReportEquinoxConflicts(const HolidayInputs& inputs) const {
    if (!inputs.on_conflict || (IsEmpty(inputs.vernal) && IsEmpty(inputs.autumn))) return;
    for (int month = first_month(); month <= last_month(); ++month) {
      const MonthFrame frame = Month(month);
      for (auto [days, name] :
           {std::pair{inputs.vernal, kVernalName}, {inputs.autumn, kAutumnName}}) {
        std::optional<DateKey> day = FileEquinox(days, frame);
        if (day && national_.Test(Index(*day)) && NationalName(Index(*day)) != name) {
          inputs.on_conflict(EquinoxConflictMessage(name, *day));
        }
      }
    }
  }

  // The year's holidays in date order, names as views into the law's table and the inputs.
  void Emit(const HolidayInputs& inputs, HolidayDays& out) const {
    const std::string_view substitute_name(inputs.substitute_name);
    const std::string_view sandwiched_name(inputs.sandwiched_name);
    const int from = kBefore + starts_[Slot(first_month() - 1)];
    const int to = kBefore + starts_[Slot(last_month())];
    // The template's days come in date order, as the strip's: a cursor follows them.
    const Bits template_days = template_ ? template_->national : Bits();
    size_t next_template_day = 0;
    if (template_) {
      while (next_template_day < template_->count && template_->index[next_template_day] < from) {
        ++next_template_day;
      }
    }
    (national_ | substitute_ | sandwiched_ | added_).ForEachBit(from, to, [&](const Bits::Bit& bit) {
      const DateKey date = start_ + chr::days{bit.index};
      if (template_days.Has(bit)) {
        out.push_back({date, *template_->name[next_template_day++], false});
      } else if (national_.Has(bit)) {
        out.push_back({date, *national_names_[Slot(bit.index)], false});
      } else if (substitute_.Has(bit)) {
        out.push_back({date, substitute_name, true});
      } else if (sandwiched_.Has(bit)) {
        out.push_back({date, sandwiched_name, true});
      } else {
        out.push_back({date, *added_names_[Slot(bit.index)], false});
      }
    });
  }

 private:
  static bool IsEmpty(const EquinoxDays* days) { return !days || days->Empty(); }

  // The strip's Sundays for each weekday of its first day, built once.
  static const Bits& SundaysFrom(chr::weekday first_weekday) {
    static const std::array<Bits, 7> kSundays = [] {
      std::array<Bits, 7> masks;
      for (unsigned w = 0; w < 7; ++w) {
        masks[w] = Bits::EveryWeekFrom(
            static_cast<int>((chr::Sunday - chr::weekday{w}).count()));
      }
      return masks;
    }();
    return kSundays[SundayFirstIndex(first_weekday)];
  }

  // The days of the fixed and n-th Monday rows, from the template of the year's kind. The
  // year the law took effect is not one: its rows' days before that day are none.
  // Then the equinox days: an equinox row comes last in its month, so a day another row of the
  // month holds keeps that row's holiday, as marking in the table's order gives.
  void AddTemplate(const HolidayInputs& inputs) {
    const YearTemplate& t =
        kYearTemplates[(kLawEpochs.Of(year_) * 2 + (starts_[12] == 366 ? 1 : 0)) * 7 +
                       SundayFirstIndex(january_weekday_)];
    national_ = t.national;
    template_ = &t;
    for (size_t k = 0; k < t.equinox_count; ++k) {
      const LawRow& row = kLawRows[t.equinox_rows[k]];
      if (auto day = DayOf(row, Month(row.month), inputs.vernal, inputs.autumn)) Mark(*day, row.name);
    }
  }

  // The name of a national holiday of the strip: the template's where the template gave the day.
  std::string_view NationalName(int i) const {
    if (template_ && template_->national.Test(i)) {
      const auto* end = template_->index.begin() + template_->count;
      return *template_->name[Slot(
          static_cast<int>(std::lower_bound(template_->index.begin(), end, i) -
                           template_->index.begin()))];
    }
    return *national_names_[Slot(i)];
  }

  // The days the neighbour years' rows give on the strip.
  void AddEdgeRows(const MonthFrame& month, const HolidayInputs& inputs) {
    for (size_t k = 0; k < kEdgeRows.count; ++k) {
      const LawRow& row = kLawRows[kEdgeRows.rows[k]];
      if (row.month != month.month) continue;
      if (std::optional<DateKey> day = DayInForce(row, month, inputs)) Mark(*day, row.name);
    }
  }

  MonthFrame PreviousDecember() const {
    return {year_ - 1, 12, january_first_ - chr::days{31}, 31, january_weekday_ - chr::days{31}};
  }
  MonthFrame NextJanuary() const {
    const int length = starts_[12];
    return {year_ + 1, 1, january_first_ + chr::days{length}, 31,
            january_weekday_ + chr::days{length}};
  }

  int Index(DateKey day) const { return static_cast<int>((day - start_).count()); }
  bool OnStrip(DateKey day) const {
    return day >= start_ && Index(day) < kBefore + starts_[12] + LawWindow::kAfter;
  }

  void AddRows(const MonthFrame& month, const HolidayInputs& inputs) {
    ForEachRowDay(month, inputs, [this](DateKey day, const std::string_view& name) {
      Mark(day, name);
    });
  }
  // A day already marked keeps its holiday, as the earlier row holds it.
  void Mark(DateKey day, const std::string_view& name) {
    if (!OnStrip(day) || national_.Test(Index(day))) return;
    national_.Set(Index(day));
    national_names_[Slot(Index(day))] = &name;
  }

  // Each Sunday holiday gives the next day off, from 2007 the next day that is no national
  // holiday.
  void AddSubstitutes() {
    (national_ & sundays_).ForEach(0, Bits::kSize, [&](int sunday) {
      const DateKey day = start_ + chr::days{sunday};
      if (day < kSubstitutesFrom) return;
      int off = sunday + 1;
      if (day < kRevisionOf2007) {
        if (national_.Test(off)) return;
      } else {
        while (national_.Test(off)) ++off;
      }
      substitute_.Set(off);
    });
  }

  // A day between two national holidays that is none itself nor a substitute; until 2007 a
  // Sunday is none.
  void AddSandwiched() {
    const Bits between = national_.UpOne() & national_.Down(1) & ~national_ & ~substitute_;
    if (!between.Any()) return;  // as in most years
    between.ForEach(kBefore, kBefore + starts_[12], [&](int i) {
      const DateKey day = start_ + chr::days{i};
      if (day >= kSandwichedFrom && (day >= kRevisionOf2007 || !sundays_.Test(i))) {
        sandwiched_.Set(i);
      }
    });
  }

  // Added rules take the days the law left free; of two on one day the later one's name wins.
  void AddRuleDays(const RuleSet* rules) {
    if (!rules) return;
    const Bits law = national_ | substitute_ | sandwiched_;
    for (int month = 1; month <= 12; ++month) {
      const std::vector<RuleSet::Rule>& in_month =
          rules->InMonth(chr::month{static_cast<unsigned>(month)});
      if (in_month.empty()) continue;
      const MonthFrame frame = Month(month);
      const chr::day last_day{static_cast<unsigned>(frame.length)};
      for (const RuleSet::Rule& rule : in_month) {
        const auto found = RuleSet::DayOfMonth(rule, last_day, frame.first_weekday);
        if (!found) continue;
        const int i = kBefore + starts_[Slot(month - 1)] + DayNumber(*found) - 1;
        if (law.Test(i)) continue;
        added_.Set(i);
        added_names_[Slot(i)] = &rule.name;
      }
    }
  }

  int year_;
  const std::array<int, 13>& starts_;
  DateKey january_first_;
  DateKey start_;
  chr::weekday january_weekday_;
  const Bits& sundays_;
  // The fixed and n-th Monday days of the year's kind, whose names national_names_ leaves out;
  // none for a year before the law's first whole year.
  const YearTemplate* template_ = nullptr;
  Bits national_, substitute_, sandwiched_, added_;
  // Read only where national_ (outside the template's days) or added_ has the bit, so left
  // unset elsewhere, as the month's.
  std::array<const std::string_view*, Bits::kSize> national_names_;
  std::array<const std::string*, Bits::kSize> added_names_;
};

// ---- The years from 1974 listed from their kind ----
// From 1974 every day of a year's strip has substitute days (from 1973-04-12), from 1986 also
// sandwiched days (from 1985-12-27), under the revised rules from 2007, and no epoch spans 2007.
// So the substitute and sandwiched days a year's template gives are fixed by its kind and the
// rules of its years (DayOffRules), and
// only March and September have days that move from year to year: a month's holidays depend on
// nothing but the national holidays from three days before it to one day after it (LawWindow),
// and the equinox days lie inside their months, away from the other months' windows. A year of
// such a kind copies the days of its kind outside March and September and works out those two
// months alone. A special law's day, a definition file's equinox day or added rules, and a day
// off that would leave March or September send the year to the strip.
constexpr int kListedFrom = 1974;

// The rules for days off in force on every day of a year's strip.
enum class DayOffRules : uint8_t { kSubstitutes, kSandwiched, kRevised };
constexpr size_t kDayOffRuleSets = 3;
constexpr DayOffRules DayOffRulesOf(int year) {
  return year < 1986 ? DayOffRules::kSubstitutes
         : year < 2007 ? DayOffRules::kSandwiched
                       : DayOffRules::kRevised;
}
static_assert(std::binary_search(kLawEpochs.starts.begin(),
                                 kLawEpochs.starts.begin() + kLawEpochs.count, 2007),
              "an epoch starts with the revised rules, so that a kind has one set of rules");
static_assert(kEdgeRows.count == 1 && kLawRows[kEdgeRows.rows[0]].month == 1 &&
                  kLawRows[kEdgeRows.rows[0]].rule == DayRule::kFixed &&
                  kLawRows[kEdgeRows.rows[0]].day == 1 &&
                  kLawRows[kEdgeRows.rows[0]].first_year < kListedFrom &&
                  kLawRows[kEdgeRows.rows[0]].last_year == kOpen,
              "the strip's only day from a neighbour year is the next 1 January, every year");

static_assert(std::all_of(kSpecialDays.begin(), kSpecialDays.end(),
                          [](const SpecialDay& day) {
                            return day.date.month() != chr::January &&
                                   day.date.month() != chr::December;
                          }),
              "a special day lies on its own year's strip alone");

enum class ListedKind : uint8_t { kNational, kSubstitute, kSandwiched };

// The days of a kind of year outside March and September, in date order.
struct KindDays {
  static constexpr size_t kMax = 32;  // a kind with more fails to build
  std::array<uint16_t, kMax> index{};  // on the strip
  std::array<ListedKind, kMax> kind{};
  std::array<uint8_t, kMax> row{};  // of a national day, in kLawRows
  size_t count = 0;
  size_t before_march = 0;      // how many lie before March
  size_t before_september = 0;  // and before September
};

constexpr KindDays BuildKindDays(const YearTemplate& t, size_t leap, unsigned january,
                                 DayOffRules rules) {
  const bool revised = rules == DayOffRules::kRevised;
  KindDays out;
  const std::array<int, 13>& starts = kMonthStarts[leap];
  const int first = kYearBefore, end = kYearBefore + starts[12];
  LawYearBits national = t.national;
  national.Set(end);  // 1 January of the next year
  const LawYearBits sundays =
      LawYearBits::EveryWeekFrom(static_cast<int>((7 - (january + 7 - kYearBefore) % 7) % 7));
  LawYearBits substitute, sandwiched;
  (national & sundays).ForEach(0, end + 1, [&](int sunday) {
    int off = sunday + 1;
    if (!revised && national.Test(off)) return;
    while (national.Test(off)) ++off;
    substitute.Set(off);
  });
  LawYearBits between = national.UpOne() & national.Down(1) & ~national & ~substitute;
  if (!revised) between = between & ~sundays;
  if (rules != DayOffRules::kSubstitutes) {
    between.ForEach(first, end, [&](int i) { sandwiched.Set(i); });
  }
  const int march = first + starts[2], april = first + starts[3];
  const int september = first + starts[8], october = first + starts[9];
  size_t next_named = 0;  // the template's days are in date order
  (national | substitute | sandwiched).ForEach(first, end, [&](int i) {
    const bool in_march = i >= march && i < april, in_september = i >= september && i < october;
    if (in_march || in_september) {
      if (national.Test(i)) ++next_named;
      return;
    }
    out.index[out.count] = static_cast<uint16_t>(i);
    if (national.Test(i)) {
      out.kind[out.count] = ListedKind::kNational;
      out.row[out.count] = t.row[next_named++];
    } else {
      out.kind[out.count] = substitute.Test(i) ? ListedKind::kSubstitute : ListedKind::kSandwiched;
    }
    ++out.count;
    if (i < march) out.before_march = out.count;
    if (i < september) out.before_september = out.count;
  });
  return out;
}

// kKindDays[rules][index of kYearTemplates], built for the epochs that have years under those
// rules from kListedFrom on; the others are never asked for.
constexpr auto kKindDays = [] {
  std::array<std::array<KindDays, kYearTemplates.size()>, kDayOffRuleSets> kinds{};
  for (size_t epoch = 1; epoch <= kLawEpochs.count; ++epoch) {
    const int first_year = std::max(kLawEpochs.starts[epoch - 1], kListedFrom);
    const int last_year = epoch < kLawEpochs.count ? kLawEpochs.starts[epoch] - 1 : kOpen;
    for (size_t r = 0; r < kDayOffRuleSets; ++r) {
      const auto rules = static_cast<DayOffRules>(r);
      const bool has_years = (first_year <= last_year && DayOffRulesOf(first_year) <= rules &&
                              DayOffRulesOf(last_year) >= rules);
      if (!has_years) continue;
      for (size_t leap = 0; leap < 2; ++leap) {
        for (unsigned w = 0; w < 7; ++w) {
          const size_t k = (epoch * 2 + leap) * 7 + w;
          kinds[r][k] = BuildKindDays(kYearTemplates[k], leap, w, rules);
        }
      }
    }
  }
  return kinds;
}();

// Bits 0, 7, 14, ... 63.
constexpr uint64_t kEveryWeek = [] {
  uint64_t bits = 0;
  for (int i = 0; i < 64; i += 7) bits |= uint64_t{1} << i;
  return bits;
}();

class KindYear {
 public:
  KindYear(int year, const HolidayInputs& inputs, HolidayDays& out)
      : year_(year),
        inputs_(inputs),
        out_(out),
        starts_(kMonthStarts[chr::year{year}.is_leap() ? 1 : 0]),
        january_first_(DateKey(chr::year{year} / 1 / 1)),
        start_(january_first_ - chr::days{kYearBefore}),
        january_(static_cast<unsigned>(SundayFirstIndex(january_first_.Weekday()))),
        kind_index_((kLawEpochs.Of(year) * 2 + (starts_[12] == 366 ? 1 : 0)) * 7 + january_),
        rules_(DayOffRulesOf(year)) {}

  // Whether the year is one its kind lists: then `out` holds its days.
  static bool Applies(int year, const HolidayInputs& inputs) {
    if (year < kListedFrom || year >= kMaxDateYear) return false;
    if (!IsEmpty(inputs.vernal) || !IsEmpty(inputs.autumn)) return false;
    if (inputs.rules) {
      for (unsigned m = 1; m <= 12; ++m) {
        if (!inputs.rules->InMonth(chr::month{m}).empty()) return false;
      }
    }
    for (const SpecialDay& special : kSpecialDays) {
      if (YearNumber(special.date.year()) == year) return false;
    }
    return true;
  }

  // The year's days; false, with `out` to be cleared, where a day off would leave its month.
  bool List() {
    const KindDays& days = kKindDays[static_cast<size_t>(rules_)][kind_index_];
    Copy(days, 0, days.before_march);
    if (!ListMonth(3)) return false;
    Copy(days, days.before_march, days.before_september);
    if (!ListMonth(9)) return false;
    Copy(days, days.before_september, days.count);
    return true;
  }

 private:
  static bool IsEmpty(const EquinoxDays* days) { return !days || days->Empty(); }

  void Copy(const KindDays& days, size_t from, size_t to) {
    // By ListedKind: a national day has its row's name.
    const std::string_view derived_names[] = {{}, inputs_.substitute_name, inputs_.sandwiched_name};
    for (size_t k = from; k < to; ++k) {
      const ListedKind kind = days.kind[k];
      out_.push_back({start_ + chr::days{days.index[k]},
                      kind == ListedKind::kNational ? kLawRows[days.row[k]].name
                                                    : derived_names[static_cast<size_t>(kind)],
                      kind != ListedKind::kNational});
    }
  }

  // March or September as its window gives it: bit j is the day j - kBefore of the month.
  bool ListMonth(int month) {
    static constexpr int kBefore = LawWindow::kBefore;
    const YearTemplate& t = kYearTemplates[kind_index_];
    const int first = kYearBefore + starts_[Slot(month - 1)];
    const int length = starts_[Slot(month)] - starts_[Slot(month - 1)];
    const uint64_t window_days = (uint64_t{1} << (kBefore + length + LawWindow::kAfter)) - 1;
    const uint64_t month_days = ((uint64_t{1} << length) - 1) << kBefore;
    uint64_t national = t.national.Window(first - kBefore) & window_days;
    // The equinox row of the month, if one is in force; a day the template holds keeps its own.
    int equinox_bit = -1;
    const LawRow* equinox_row = nullptr;
    for (size_t k = 0; k < t.equinox_count; ++k) {
      const LawRow& row = kLawRows[t.equinox_rows[k]];
      if (row.month != month) continue;
      const int day = LawEquinoxDay(row.rule == DayRule::kVernal, year_);
      if (day == 0) continue;
      if (day < 2 || day > length - 3) return false;  // it would reach another month's window
      const int bit = kBefore + day - 1;
      if (national >> bit & 1) continue;
      national |= uint64_t{1} << bit;
      equinox_bit = bit;
      equinox_row = &row;
    }
    const bool revised = rules_ == DayOffRules::kRevised;
    const unsigned window_weekday =
        (january_ + static_cast<unsigned>(first) + 7 - kYearBefore - kBefore + 7) % 7;
    const uint64_t sundays = kEveryWeek << ((7 - window_weekday) % 7);
    uint64_t substitute = 0;
    for (uint64_t bits = national & sundays; bits != 0; bits &= bits - 1) {
      int off = std::countr_zero(bits) + 1;
      if (!revised && (national >> off & 1)) continue;
      while (national >> off & 1) ++off;
      if (off >= kBefore + length) return false;  // another month's day off
      substitute |= uint64_t{1} << off;
    }
    uint64_t sandwiched = (national << 1) & (national >> 1) & ~national & ~substitute;
    if (!revised) sandwiched &= ~sundays;
    if (rules_ == DayOffRules::kSubstitutes) sandwiched = 0;
    for (uint64_t bits = (national | substitute | sandwiched) & month_days; bits != 0;
         bits &= bits - 1) {
      const int j = std::countr_zero(bits);
      const DateKey date = start_ + chr::days{first - kBefore + j};
      if (national >> j & 1) {
        out_.push_back({date,
                        j == equinox_bit ? equinox_row->name : TemplateName(t, first - kBefore + j),
                        false});
      } else if (substitute >> j & 1) {
        out_.push_back({date, inputs_.substitute_name, true});
      } else {
        out_.push_back({date, inputs_.sandwiched_name, true});
      }
    }
    return true;
  }

  static std::string_view TemplateName(const YearTemplate& t, int index) {
    const auto* at = std::lower_bound(t.index.begin(), t.index.begin() + t.count, index);
    return *t.name[Slot(static_cast<int>(at - t.index.begin()))];
  }

  int year_;
  const HolidayInputs& inputs_;
  HolidayDays& out_;
  const std::array<int, 13>& starts_;
  DateKey january_first_;
  DateKey start_;
  unsigned january_;
  size_t kind_index_;
  DayOffRules rules_;
};

}  // namespace

void YearHolidaysByLaw(std::chrono::year year, const HolidayInputs& inputs, HolidayDays& out) {
  out.clear();
  const int number = static_cast<int>(year);
  if (!inputs.holidays_on || number < kMinDateYear || number > kMaxDateYear) return;
  if (KindYear::Applies(number, inputs)) {
    if (KindYear(number, inputs, out).List()) return;
    out.clear();
  }
  const LawYear law(number, inputs);
  law.ReportEquinoxConflicts(inputs);
  law.Emit(inputs, out);
}

std::vector<NationalHoliday> NationalHolidays(int year, const EquinoxDays* vernal,
                                              const EquinoxDays* autumn) {
  std::vector<NationalHoliday> out;
  if (year < kMinDateYear || year > kMaxDateYear) return out;
  auto holds = [&out](DateKey day) {
    return std::any_of(out.begin(), out.end(),
                       [day](const NationalHoliday& h) { return h.date == day; });
  };
  for (const LawRow& row : kLawRows) {
    if (!InForce(row, year)) continue;
    std::optional<DateKey> day = DayOf(row, MonthFrame::Of(year, row.month), vernal, autumn);
    // A day a definition file gave to an equinox that another holiday already holds keeps the
    // other holiday's name.
    if (day && *day >= kLawInForce && !holds(*day)) out.push_back({*day, row.name});
  }
  for (const SpecialDay& special : kSpecialDays) {
    if (YearNumber(special.date.year()) == year)
      out.push_back({DateKey(special.date), special.name});
  }
  std::sort(out.begin(), out.end(),
            [](const NationalHoliday& a, const NationalHoliday& b) { return a.date < b.date; });
  return out;
}

HolidayList MonthHolidaysByLaw(std::chrono::year_month calendar_month,
                               const HolidayInputs& inputs) {
  const int year = static_cast<int>(calendar_month.year());
  const int month = static_cast<int>(static_cast<unsigned>(calendar_month.month()));
  if (!inputs.holidays_on || !IsValidDate(calendar_month / 1)) return {};
  // The window reaches into both neighbour months; the first and last months of the date range
  // have one outside it and get nothing.
  if ((year == kMinDateYear && month == 1) || (year == kMaxDateYear && month == 12)) return {};
  const MonthFrame frame = MonthFrame::Of(year, month);
  const LawWindow law(frame, inputs);
  ReportEquinoxConflicts(frame, law, inputs);
  const MonthBits bits = LawDaysOf(frame, law);
  const AddedDays added = AddedDaysOf(frame, inputs.rules, bits.law());
  return Entries(frame, law, bits, added, inputs);
}

}  // namespace velkoro
