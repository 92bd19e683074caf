#include "holidays/month_holidays.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

#include "holidays/holiday_law.h"
#include "platform/ole_date.h"

namespace velkoro {
namespace {

constexpr int kMaxMonthDays = 31;
constexpr int kFirstEquinoxYear = 1900;
constexpr int kLastEquinoxYear = 2099;

struct YearMonth {
  int year;
  int month;
};

YearMonth PreviousMonth(YearMonth ym) {
  return ym.month == 1 ? YearMonth{ym.year - 1, 12} : YearMonth{ym.year, ym.month - 1};
}
YearMonth NextMonth(YearMonth ym) {
  return ym.month == 12 ? YearMonth{ym.year + 1, 1} : YearMonth{ym.year, ym.month + 1};
}

// The holidays of one month that need no other day to be known: rule holidays, equinox days from
// a definition file, computed equinox days. Days are 1-based days of the month; names are views
// into the inputs, copied only into the final result.
class MonthBase {
 public:
  MonthBase(YearMonth ym, const HolidayInputs& inputs, bool report_conflicts) : ym_(ym) {
    if (!IsValidCivil(ym.year, ym.month, 1)) return;
    first_ = DaySerial({ym.year, ym.month, 1});
    days_ = DaysInMonth(ym.year, ym.month);
    last_day_ = std::chrono::day{static_cast<unsigned>(days_)};
    first_weekday_ = Weekday(first_);
    AddRuleHolidays(inputs.rules);
    bool vernal_given = false;
    bool autumn_given = false;
    if (!AddFileEquinox(inputs.vernal, kVernalName, report_conflicts, inputs, vernal_given)) return;
    if (!AddFileEquinox(inputs.autumn, kAutumnName, report_conflicts, inputs, autumn_given)) return;
    if (ym.month == 3 && !vernal_given) AddComputedEquinox(GetVernalDay(ym.year), kVernalName);
    if (ym.month == 9 && !autumn_given) AddComputedEquinox(GetAutumnDay(ym.year), kAutumnName);
  }

  DateKey first() const { return first_; }
  int days() const { return days_; }
  bool in_conflict() const { return conflict_; }
  // Days in the order they were found (a rule replacing another's day moves it to the end).
  const int* begin() const { return order_.data(); }
  const int* end() const { return order_.data() + count_; }
  std::string_view NameOf(int day) const { return {names_[day].data, names_[day].size}; }
  const int* sundays_begin() const { return sundays_.data(); }
  const int* sundays_end() const { return sundays_.data() + sunday_count_; }

 private:
  bool IsSunday(int day) const {
    return first_weekday_ + std::chrono::days{day - 1} == std::chrono::Sunday;
  }

  // A day already held is replaced: its entry moves to the end with the new name. Sundays are
  // listed once, in the order they first became holidays.
  void Add(int day, std::string_view name) {
    if (held_[day]) {
      int* it = std::find(order_.data(), order_.data() + count_, day);
      std::copy(it + 1, order_.data() + count_, it);
      --count_;
    } else if (IsSunday(day)) {
      sundays_[sunday_count_++] = day;
    }
    held_[day] = true;
    names_[day] = {name.data(), name.size()};
    order_[count_++] = day;
  }

  void AddRuleHolidays(const RuleSet* rules) {
    if (!rules) return;
    const std::chrono::month month{static_cast<unsigned>(ym_.month)};
    for (const RuleSet::Rule& rule : rules->InMonth(month)) {
      if (auto day = RuleSet::DayOfMonth(rule, last_day_, first_weekday_)) {
        Add(DayNumber(*day), rule.name);
      }
    }
  }

  // The first file day of this month; a day that already holds a holiday stops the month (false).
  bool AddFileEquinox(const EquinoxDays* days, std::string_view name, bool report,
                      const HolidayInputs& inputs, bool& given) {
    if (!days) return true;
    std::optional<DateKey> found;
    days->ForEach([&](DateKey day, const std::string&) {
      if (!found && day >= first_ && day < first_ + days_) found = day;
    });
    if (!found) return true;
    int day = *found - first_ + 1;
    if (held_[day]) {
      conflict_ = true;
      if (report && inputs.on_conflict) inputs.on_conflict(EquinoxConflictMessage(name, *found));
      return false;
    }
    Add(day, name);
    given = true;
    return true;
  }

  void AddComputedEquinox(int day, std::string_view name) {
    if (day != 0 && !held_[day]) Add(day, name);
  }

  YearMonth ym_;
  DateKey first_ = 0;
  int days_ = 0;
  std::chrono::day last_day_{0};
  std::chrono::weekday first_weekday_ = std::chrono::Sunday;
  bool conflict_ = false;
  std::bitset<kMaxMonthDays + 1> held_;
  // Left uninitialised on purpose (a month is computed three times per call): a name is read
  // only for a held day, and the day lists only below their counts.
  struct NameRef {
    const char* data;
    size_t size;
  };
  std::array<NameRef, kMaxMonthDays + 1> names_;
  std::array<int, kMaxMonthDays> order_;
  int count_ = 0;
  std::array<int, kMaxMonthDays> sundays_;
  int sunday_count_ = 0;
};

// Holidays of the previous, the computed and the next month on one strip of days. The strip
// starts 31 days before the computed month, so the previous month always fits; three months of
// at most 31 days and a substitute day after them fit in 128 days. Days beyond it are free.
class DayWindow {
 public:
  static constexpr int kSize = 128;
  using Days = std::bitset<kSize>;

  explicit DayWindow(DateKey month_first)
      : start_(month_first - kMaxMonthDays), start_weekday_(Weekday(start_)) {}

  int IndexOf(DateKey day) const { return static_cast<int>(day - start_); }
  DateKey DayAt(int index) const { return start_ + index; }
  bool Holds(int index) const { return index >= 0 && index < kSize && held_[index]; }
  void Mark(int index) {
    if (index >= 0 && index < kSize) held_[index] = true;
  }
  void MarkMonth(const MonthBase& base) {
    for (int day : base) Mark(IndexOf(base.first() + day - 1));
  }
  // Days that are no holiday, follow a holiday and precede one that is not a Sunday.
  Days Sandwiched() const {
    return ~held_ & (held_ << 1) & (held_ >> 1) & ~(SundaysFrom(start_weekday_) >> 1);
  }

 private:
  static const Days& SundaysFrom(std::chrono::weekday first_weekday) {
    static const std::array<Days, 7> kSundays = [] {
      std::array<Days, 7> masks;
      for (unsigned w = 0; w < 7; ++w) {
        const auto first_sunday =
            static_cast<size_t>((std::chrono::Sunday - std::chrono::weekday{w}).count());
        for (size_t index = first_sunday; index < kSize; index += 7) masks[w][index] = true;
      }
      return masks;
    }();
    return kSundays[first_weekday.c_encoding()];
  }

  DateKey start_;
  std::chrono::weekday start_weekday_;
  Days held_;
};

void AppendBase(const MonthBase& base, HolidayList& out) {
  for (int day : base) out.push_back({base.first() + day - 1, std::string(base.NameOf(day))});
}

// Each Sunday holiday moves a day off to the next day that is no holiday yet. Sundays of the
// previous month come first: their substitutes may land in this month and push this month's.
// The next month's Sundays cannot reach this month or its neighbour days, so they are not needed.
void AddSubstitutes(const MonthBase& base, const MonthBase& computed, DayWindow& window,
                    const std::string& entry, HolidayList& out) {
  if (base.in_conflict()) return;
  for (const int* s = base.sundays_begin(); s != base.sundays_end(); ++s) {
    int index = window.IndexOf(base.first() + *s - 1) + 1;
    while (window.Holds(index)) ++index;
    window.Mark(index);
    DateKey day = window.DayAt(index);
    if (day >= computed.first() && day < computed.first() + computed.days()) {
      out.push_back({day, entry});
    }
  }
}

// A day that is no holiday between two holidays becomes one, unless the day after is a Sunday.
// Sandwiched days are not holidays that make further days sandwiched, but they are listed in the
// order of the holiday before them (rule order, then substitutes), as they are found by going
// through the month's holidays; one after a day of another month comes last.
void AddSandwiched(const MonthBase& computed, const DayWindow& window, const std::string& entry,
                   HolidayList& out) {
  const int first = window.IndexOf(computed.first());
  const uint64_t month_mask = (uint64_t{1} << computed.days()) - 1;
  uint64_t days = ((window.Sandwiched() >> first) & DayWindow::Days(month_mask)).to_ullong();
  const size_t holidays = out.size();
  for (; days != 0; days &= days - 1) {
    out.push_back({window.DayAt(first + std::countr_zero(days)), entry});
  }
  auto rank = [&](const HolidayEntry& sandwiched) {
    auto before = std::find_if(out.begin(), out.begin() + holidays, [&](const HolidayEntry& h) {
      return h.date + 1 == sandwiched.date;
    });
    return before - out.begin();
  };
  std::stable_sort(out.begin() + holidays, out.end(),
                   [&](const HolidayEntry& a, const HolidayEntry& b) { return rank(a) < rank(b); });
}

}  // namespace

namespace {

int YearOf(std::chrono::year_month month) { return static_cast<int>(month.year()); }
int MonthOf(std::chrono::year_month month) {
  return static_cast<int>(static_cast<unsigned>(month.month()));
}

}  // namespace

HolidayList MonthHolidays(std::chrono::year_month month, const HolidayInputs& inputs) {
  if (inputs.by_law) return MonthHolidaysByLaw(month, inputs);
  HolidayList out;
  if (!inputs.holidays_on) return out;
  const YearMonth ym{YearOf(month), MonthOf(month)};
  const MonthBase computed(ym, inputs, true);
  if (computed.days() == 0) return out;
  out.reserve(std::distance(computed.begin(), computed.end()) + 2);
  AppendBase(computed, out);
  if (computed.in_conflict()) return out;

  const MonthBase previous(PreviousMonth(ym), inputs, false);
  const MonthBase next(NextMonth(ym), inputs, false);
  DayWindow window(computed.first());
  window.MarkMonth(previous);
  window.MarkMonth(computed);
  window.MarkMonth(next);

  const std::string furikae = MakeFurikaeEntry(inputs.furikae_name);
  AddSubstitutes(previous, computed, window, furikae, out);
  AddSubstitutes(computed, computed, window, furikae, out);
  AddSandwiched(computed, window, MakeFurikaeEntry(inputs.kyujitsu_name), out);
  return out;
}

HolidayList MonthUserDates(std::chrono::year_month calendar_month, const RuleSet& user_rules) {
  const int year = YearOf(calendar_month);
  const int month = MonthOf(calendar_month);
  HolidayList out;
  if (!IsValidCivil(year, month, 1)) return out;
  const DateKey first = DaySerial({year, month, 1});
  const std::chrono::weekday first_weekday = Weekday(first);
  const std::chrono::day last_day = (calendar_month / std::chrono::last).day();
  std::bitset<kMaxMonthDays + 1> taken;
  for (const RuleSet::Rule& rule : user_rules.InMonth(calendar_month.month())) {
    const auto found = RuleSet::DayOfMonth(rule, last_day, first_weekday);
    if (!found) continue;
    const int day = DayNumber(*found);
    if (taken[static_cast<size_t>(day)]) continue;
    taken[static_cast<size_t>(day)] = true;
    out.push_back({first + day - 1, rule.name});
  }
  return out;
}

void GetMonthHolyDays(std::chrono::year_month month, const HolidayInputs& inputs,
                      OrderedDict<DateKey, std::string>& target) {
  for (HolidayEntry& entry : MonthHolidays(month, inputs)) {
    target.Remove(entry.date);
    target.Add(entry.date, std::move(entry.text));
  }
}

void GetMonthUserDays(std::chrono::year_month month, const RuleSet& user_rules,
                      OrderedDict<DateKey, std::string>& target) {
  for (HolidayEntry& entry : MonthUserDates(month, user_rules)) {
    target.TryAdd(entry.date, std::move(entry.text));
  }
}

int16_t GetVernalDay(int year) {
  if (year < kFirstEquinoxYear || year > kLastEquinoxYear) return 0;
  return static_cast<int16_t>(std::trunc(year * 0.24242 - (year / 4) + 35.84));
}

int16_t GetAutumnDay(int year) {
  if (year < kFirstEquinoxYear || year > kLastEquinoxYear) return 0;
  return static_cast<int16_t>(std::trunc(year * 0.24204 - (year / 4) + 39.01));
}

std::string EquinoxConflictMessage(std::string_view equinox_name, DateKey day) {
  std::string message = "日付定義ﾌｧｲﾙの";
  message += equinox_name;
  message += " '";
  message += ShortDateText(ToSerial(day));
  message += "' は 他の祝祭日と重複しています。";
  return message;
}

std::string MakeFurikaeEntry(std::string_view name) {
  std::string entry(kCrLf);
  entry += name;
  return entry;
}

bool IsFurikaeEntry(std::string_view entry) {
  return entry.starts_with(kCrLf);
}

std::string_view GetHolyDayTag(std::string_view entry) {
  return IsFurikaeEntry(entry) ? entry.substr(kCrLf.size()) : entry;
}

}  // namespace velkoro
