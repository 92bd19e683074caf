#include "holidays/month_holidays.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "holidays/holiday_law.h"
#include "holidays/strip_bits.h"
#include "platform/ole_date.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

// The position of a day of a strip, a word of its bits or a month of its year in their arrays:
// none of them is ever negative.
size_t At(int index) {
  return static_cast<size_t>(index);
}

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

// The equinox days' names as the per-day name lists keep names: the text a day points to, as a
// rule's day points to its rule's name. Plain pointers, so the lists can be left unset.
const std::string& VernalNameText() {
  static const std::string text(kVernalName);
  return text;
}
const std::string& AutumnNameText() {
  static const std::string text(kAutumnName);
  return text;
}

// The holidays of one month that need no other day to be known: rule holidays, equinox days from
// a definition file, computed equinox days. Days are 1-based days of the month; names are views
// into the inputs, copied only into the final result.
class MonthBase {
 public:
  MonthBase(YearMonth ym, const HolidayInputs& inputs, bool report_conflicts) : ym_(ym) {
    const std::chrono::year_month month = std::chrono::year{ym.year} / ym.month;
    if (!IsValidDate(month / 1)) return;
    first_ = DateKey(month / 1);
    days_ = DaysIn(month);
    last_day_ = std::chrono::day{static_cast<unsigned>(days_)};
    first_weekday_ = Weekday(first_);
    AddRuleHolidays(inputs.rules);
    bool vernal_given = false;
    bool autumn_given = false;
    if (!AddFileEquinox(inputs.vernal, VernalNameText(), report_conflicts, inputs, vernal_given)) {
      return;
    }
    if (!AddFileEquinox(inputs.autumn, AutumnNameText(), report_conflicts, inputs, autumn_given)) {
      return;
    }
    if (ym.month == 3 && !vernal_given)
      AddComputedEquinox(VernalEquinoxDay(ym.year), VernalNameText());
    if (ym.month == 9 && !autumn_given)
      AddComputedEquinox(AutumnEquinoxDay(ym.year), AutumnNameText());
  }

  DateKey first() const { return first_; }
  int days() const { return days_; }
  bool in_conflict() const { return conflict_; }
  // Days in the order they were found (a rule replacing another's day moves it to the end).
  const int* begin() const { return order_.data(); }
  const int* end() const { return order_.data() + count_; }
  size_t count() const { return count_; }
  std::string_view NameOf(int day) const { return *names_[At(day)]; }
  const int* sundays_begin() const { return sundays_.data(); }
  const int* sundays_end() const { return sundays_.data() + sunday_count_; }

 private:
  bool IsSunday(int day) const {
    return first_weekday_ + std::chrono::days{day - 1} == std::chrono::Sunday;
  }

  // A day already held is replaced: its entry moves to the end with the new name. Sundays are
  // listed once, in the order they first became holidays.
  void Add(int day, const std::string& name) {
    if (held_[At(day)]) {
      int* it = std::find(order_.data(), order_.data() + count_, day);
      std::copy(it + 1, order_.data() + count_, it);
      --count_;
    } else if (IsSunday(day)) {
      sundays_[sunday_count_++] = day;
    }
    held_[At(day)] = true;
    names_[At(day)] = &name;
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
  bool AddFileEquinox(const EquinoxDays* days, const std::string& name, bool report,
                      const HolidayInputs& inputs, bool& given) {
    if (!days) return true;
    std::optional<DateKey> found;
    days->ForEach([&](DateKey day, const std::string&) {
      if (!found && day >= first_ && day < first_ + std::chrono::days{days_}) found = day;
    });
    if (!found) return true;
    int day = static_cast<int>((*found - first_).count()) + 1;
    if (held_[At(day)]) {
      conflict_ = true;
      if (report && inputs.on_conflict) inputs.on_conflict(EquinoxConflictMessage(name, *found));
      return false;
    }
    Add(day, name);
    given = true;
    return true;
  }

  void AddComputedEquinox(int day, const std::string& name) {
    if (day != 0 && !held_[At(day)]) Add(day, name);
  }

  YearMonth ym_;
  DateKey first_{};
  int days_ = 0;
  std::chrono::day last_day_{0};
  std::chrono::weekday first_weekday_ = std::chrono::Sunday;
  bool conflict_ = false;
  std::bitset<kMaxMonthDays + 1> held_;
  // Left unset on purpose, as plain pointers (a month is computed three times per call): a name
  // is read only for a held day, and the day lists only below their counts.
  std::array<const std::string*, kMaxMonthDays + 1> names_;
  std::array<int, kMaxMonthDays> order_;
  size_t count_ = 0;
  std::array<int, kMaxMonthDays> sundays_;
  size_t sunday_count_ = 0;
};

// Holidays of the previous, the computed and the next month on one strip of days. The strip
// starts 31 days before the computed month, so the previous month always fits; three months of
// at most 31 days and a substitute day after them fit in 128 days. Days beyond it are free.
class DayWindow {
 public:
  static constexpr int kSize = 128;
  using Days = std::bitset<kSize>;

  explicit DayWindow(DateKey month_first)
      : start_(month_first - chr::days{kMaxMonthDays}), start_weekday_(Weekday(start_)) {}

  int IndexOf(DateKey day) const { return static_cast<int>((day - start_).count()); }
  DateKey DayAt(int index) const { return start_ + chr::days{index}; }
  bool Holds(int index) const {
    return index >= 0 && index < kSize && held_[static_cast<size_t>(index)];
  }
  void Mark(int index) {
    if (index >= 0 && index < kSize) held_[static_cast<size_t>(index)] = true;
  }
  void MarkMonth(const MonthBase& base) {
    for (int day : base) Mark(IndexOf(base.first() + chr::days{day - 1}));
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
    return kSundays[SundayFirstIndex(first_weekday)];
  }

  DateKey start_;
  std::chrono::weekday start_weekday_;
  Days held_;
};

// Each Sunday holiday moves a day off to the next day that is no holiday yet. Sundays of the
// previous month come first: their substitutes may land in this month and push this month's.
// The next month's Sundays cannot reach this month or its neighbour days, so they are not needed.
template <typename Emit>
void AddSubstitutes(const MonthBase& base, const MonthBase& computed, DayWindow& window,
                    Emit&& emit) {
  if (base.in_conflict()) return;
  for (const int* s = base.sundays_begin(); s != base.sundays_end(); ++s) {
    int index = window.IndexOf(base.first() + chr::days{*s - 1}) + 1;
    while (window.Holds(index)) ++index;
    window.Mark(index);
    DateKey day = window.DayAt(index);
    if (day >= computed.first() && day < computed.first() + chr::days{computed.days()}) emit(day);
  }
}

// A day that is no holiday between two holidays becomes one, unless the day after is a Sunday.
// Sandwiched days are not holidays that make further days sandwiched, but they are listed in the
// order of the holiday before them (rule order, then substitutes), as they are found by going
// through the month's holidays; one after a day of another month comes last. `found` holds the
// month's holidays so far, in their order.
template <typename Emit>
void AddSandwiched(const MonthBase& computed, const DayWindow& window,
                   std::span<const DateKey> found, Emit&& emit) {
  const int first = window.IndexOf(computed.first());
  const uint64_t month_mask = (uint64_t{1} << computed.days()) - 1;
  // The strip starts before the month, so the month's first index is never negative.
  uint64_t days = ((window.Sandwiched() >> At(first)) & DayWindow::Days(month_mask)).to_ullong();
  std::array<DateKey, kMaxMonthDays> sandwiched;
  size_t count = 0;
  for (; days != 0; days &= days - 1) {
    sandwiched[count++] = window.DayAt(first + std::countr_zero(days));
  }
  auto rank = [&](DateKey day) {
    return std::find(found.begin(), found.end(), day - std::chrono::days{1}) - found.begin();
  };
  std::stable_sort(sandwiched.begin(), sandwiched.begin() + count,
                   [&](DateKey a, DateKey b) { return rank(a) < rank(b); });
  for (size_t i = 0; i < count; ++i) emit(sandwiched[i]);
}

// The holidays of one month in the order the computation finds them, each given to
// emit(date, name, derived) with its name as a view into the inputs.
template <typename Emit>
void ComputeMonth(YearMonth ym, const HolidayInputs& inputs, Emit&& emit) {
  const MonthBase computed(ym, inputs, true);
  if (computed.days() == 0) return;
  for (int day : computed) emit(computed.first() + chr::days{day - 1}, computed.NameOf(day), false);
  if (computed.in_conflict()) return;

  const MonthBase previous(PreviousMonth(ym), inputs, false);
  const MonthBase next(NextMonth(ym), inputs, false);
  DayWindow window(computed.first());
  window.MarkMonth(previous);
  window.MarkMonth(computed);
  window.MarkMonth(next);

  std::array<DateKey, 2 * kMaxMonthDays> found;
  size_t found_count = 0;
  for (int day : computed) found[found_count++] = computed.first() + chr::days{day - 1};
  auto substitute = [&](DateKey day) {
    found[found_count++] = day;
    emit(day, std::string_view(inputs.substitute_name), true);
  };
  AddSubstitutes(previous, computed, window, substitute);
  AddSubstitutes(computed, computed, window, substitute);
  AddSandwiched(computed, window, std::span<const DateKey>(found.data(), found_count),
                [&](DateKey day) { emit(day, std::string_view(inputs.sandwiched_name), true); });
}

// Days of the strip a year is computed on: fourteen months fit in seven words.
using YearStripBits = StripBits<7>;

// Where the fourteen months of a year's strip start, their last days, the weekdays they start on
// and the strip's Sundays. They depend only on whether the year is a leap year and on the weekday
// of the strip's first day: fourteen layouts, built once rather than every year.
class StripLayout {
 public:
  static constexpr int kMonths = 14;  // December before, the twelve, January after

  static const StripLayout& Of(bool leap, std::chrono::weekday start_weekday) {
    static const std::array<StripLayout, 14> kLayouts = [] {
      std::array<StripLayout, 14> layouts;
      for (unsigned w = 0; w < 7; ++w) {
        layouts[w] = StripLayout(false, std::chrono::weekday{w});
        layouts[7 + w] = StripLayout(true, std::chrono::weekday{w});
      }
      return layouts;
    }();
    return kLayouts[(leap ? 7 : 0) + SundayFirstIndex(start_weekday)];
  }

  // The month of slot m, 1 to 12.
  static int MonthOf(int m) { return m == 0 ? 12 : m == kMonths - 1 ? 1 : m; }

  // Strip index of the first day of slot m; slot kMonths is the end of the strip's months.
  int first(int m) const { return first_[At(m)]; }
  std::chrono::day last_day(int m) const { return last_day_[At(m)]; }
  std::chrono::weekday first_weekday(int m) const { return first_weekday_[At(m)]; }
  const YearStripBits& sundays() const { return sundays_; }

  StripLayout() = default;
  StripLayout(bool leap, std::chrono::weekday start_weekday) {
    static constexpr std::array<unsigned, 13> kDays = {0,  31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};
    first_[0] = 0;
    for (int m = 0; m < kMonths; ++m) {
      const unsigned days = m == 2 && leap ? 29 : kDays[At(MonthOf(m))];
      last_day_[At(m)] = std::chrono::day{days};
      first_[At(m + 1)] = first_[At(m)] + static_cast<int>(days);
      first_weekday_[At(m)] = start_weekday + std::chrono::days{first_[At(m)]};
    }
    const auto first_sunday = static_cast<int>((std::chrono::Sunday - start_weekday).count());
    sundays_ = YearStripBits::EveryWeekFrom(first_sunday);
  }

 private:
  std::array<int, kMonths + 1> first_{};
  std::array<std::chrono::day, kMonths> last_day_{};
  std::array<std::chrono::weekday, kMonths> first_weekday_{};
  YearStripBits sundays_;
};

// A year on one strip of days, from 1 December of the year before to 31 January of the year
// after: the rule and equinox holidays of its fourteen months, every Sunday holiday's substitute
// in date order, then the sandwiched days. Computed alone, each month sees only itself and its
// two neighbours; the strip sees them all at once. The two agree unless a run of holidays
// strings a whole month together (only then can a Sunday two months away reach a month's days)
// or a definition file fixes an equinox day (a clash with another holiday stops a month), and in
// those cases the year is left to the months.
class YearStrip {
 public:
  // False when the year must be computed month by month.
  static bool Compute(int year, const HolidayInputs& inputs, HolidayDays& out) {
    if (year - 1 < kMinDateYear || year + 1 > kMaxDateYear) return false;
    YearStrip strip(year);
    if (strip.HasFileEquinox(inputs.vernal) || strip.HasFileEquinox(inputs.autumn)) return false;
    strip.AddBaseHolidays(inputs.rules);
    strip.AddSubstitutes(inputs.substitute_name);
    if (strip.HasMonthLongRun()) return false;
    strip.Emit(inputs.sandwiched_name, out);
    return true;
  }

 private:
  static constexpr int kMonths = StripLayout::kMonths;

  explicit YearStrip(int year)
      : year_(year),
        start_(DateKey(std::chrono::year{year - 1} / std::chrono::December / 1)),
        layout_(StripLayout::Of(std::chrono::year{year}.is_leap(), start_.Weekday())) {}

  bool HasFileEquinox(const EquinoxDays* days) const {
    if (!days || days->Empty()) return false;
    bool found = false;
    const DateKey end = start_ + std::chrono::days{layout_.first(kMonths)};
    days->ForEach([&](DateKey day, const std::string&) { found |= day >= start_ && day < end; });
    return found;
  }

  void Hold(int index, const std::string& name) {
    base_.Set(index);
    names_[At(index)] = &name;
  }

  // Rules in list order, a later rule taking over the day of an earlier one; the computed
  // equinox day only where no rule holds the day.
  void AddBaseHolidays(const RuleSet* rules) {
    for (int m = 0; m < kMonths; ++m) {
      if (!rules) break;
      const std::chrono::month month{static_cast<unsigned>(StripLayout::MonthOf(m))};
      for (const RuleSet::Rule& rule : rules->InMonth(month)) {
        if (auto day = RuleSet::DayOfMonth(rule, layout_.last_day(m), layout_.first_weekday(m))) {
          Hold(layout_.first(m) + DayNumber(*day) - 1, rule.name);
        }
      }
    }
    AddEquinox(3, VernalEquinoxDay(year_), VernalNameText());
    AddEquinox(9, AutumnEquinoxDay(year_), AutumnNameText());
    held_ = base_;
  }

  void AddEquinox(int month, int day, const std::string& name) {
    if (day == 0) return;
    const int index = layout_.first(month) + day - 1;
    if (!base_.Test(index)) Hold(index, name);
  }

  // The day each Sunday holiday moves to is the first free day after it; the set of days
  // taken does not depend on the order the Sundays are taken in.
  void AddSubstitutes(const std::string& substitute_name) {
    (base_ & layout_.sundays()).ForEach(0, YearStripBits::kSize, [&](int sunday) {
      int index = sunday + 1;
      while (index < YearStripBits::kSize && held_.Test(index)) ++index;
      if (index < YearStripBits::kSize) {
        held_.Set(index);
        names_[At(index)] = &substitute_name;
      }
    });
  }

  // True when 28 days in a row are holidays. The usual year has no eight in a row, which the
  // first test tells at once.
  bool HasMonthLongRun() const {
    if (!held_.HasFullByte()) return false;
    YearStripBits run = held_ & held_.Down(1);  // bit i: days i, i+1 held
    run = run & run.Down(2);                // i .. i+3
    run = run & run.Down(4);                // i .. i+7
    run = run & run.Down(8);                // i .. i+15
    run = run & run.Down(12);               // i .. i+27
    return run.Any();
  }

  // Every day of the twelve months that holds a name by now (rule, equinox, substitute) or is
  // sandwiched, in date order. Only the rule and equinox days are not derived.
  void Emit(const std::string& sandwiched_name, HolidayDays& out) {
    const YearStripBits sandwiched =
        ~held_ & held_.UpOne() & held_.Down(1) & ~layout_.sundays().Down(1);
    const int from = layout_.first(1);
    const int to = layout_.first(kMonths - 1);
    sandwiched.ForEach(from, to, [&](int i) { names_[At(i)] = &sandwiched_name; });
    (held_ | sandwiched).ForEach(from, to, [&](int i) {
      out.push_back({start_ + chr::days{i}, *names_[At(i)], !base_.Test(i)});
    });
  }

  int year_;
  DateKey start_;
  const StripLayout& layout_;
  YearStripBits base_, held_;
  // Left unset on purpose: a name is read only for a day of held_ or a sandwiched day, which
  // are given theirs as they become holidays, and clearing the 448 days of a strip for every
  // year made the year computation 40% slower.
  std::array<const std::string*, YearStripBits::kSize> names_;
};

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
  out.reserve(8);
  ComputeMonth({YearOf(month), MonthOf(month)}, inputs,
               [&](DateKey day, std::string_view name, bool derived) {
                 out.push_back({day, derived ? MakeDerivedHolidayEntry(name) : std::string(name)});
               });
  return out;
}

void YearHolidays(std::chrono::year calendar_year, const HolidayInputs& inputs, HolidayDays& out) {
  if (inputs.by_law) return YearHolidaysByLaw(calendar_year, inputs, out);
  const int year = static_cast<int>(calendar_year);
  out.clear();
  if (!inputs.holidays_on || YearStrip::Compute(year, inputs, out)) return;
  out.clear();
  for (int month = 1; month <= 12; ++month) {
    const size_t first = out.size();
    ComputeMonth({year, month}, inputs, [&](DateKey day, std::string_view name, bool derived) {
      out.push_back({day, name, derived});
    });
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const HolidayDay& a, const HolidayDay& b) { return a.date < b.date; });
  }
}

HolidayList MonthUserDates(std::chrono::year_month calendar_month, const RuleSet& user_rules) {
  HolidayList out;
  if (!IsValidDate(calendar_month / 1)) return out;
  const DateKey first = DateKey(calendar_month / 1);
  const std::chrono::weekday first_weekday = Weekday(first);
  const std::chrono::day last_day = (calendar_month / std::chrono::last).day();
  std::bitset<kMaxMonthDays + 1> taken;
  for (const RuleSet::Rule& rule : user_rules.InMonth(calendar_month.month())) {
    const auto found = RuleSet::DayOfMonth(rule, last_day, first_weekday);
    if (!found) continue;
    const int day = DayNumber(*found);
    if (taken[static_cast<size_t>(day)]) continue;
    taken[static_cast<size_t>(day)] = true;
    out.push_back({first + chr::days{day - 1}, rule.name});
  }
  return out;
}

void AddMonthHolidays(std::chrono::year_month month, const HolidayInputs& inputs,
                      OrderedDict<DateKey, std::string>& target) {
  for (HolidayEntry& entry : MonthHolidays(month, inputs)) {
    target.Remove(entry.date);
    target.Add(entry.date, std::move(entry.text));
  }
}

void AddMonthUserDates(std::chrono::year_month month, const RuleSet& user_rules,
                       OrderedDict<DateKey, std::string>& target) {
  for (HolidayEntry& entry : MonthUserDates(month, user_rules)) {
    target.TryAdd(entry.date, std::move(entry.text));
  }
}

int16_t VernalEquinoxDay(int year) {
  if (year < kFirstEquinoxYear || year > kLastEquinoxYear) return 0;
  return static_cast<int16_t>(std::trunc(year * 0.24242 - (year / 4) + 35.84));
}

int16_t AutumnEquinoxDay(int year) {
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

bool MayShowEquinoxConflicts(const HolidayInputs& inputs) {
  const bool file_days = (inputs.vernal && !inputs.vernal->Empty()) ||
                         (inputs.autumn && !inputs.autumn->Empty());
  return inputs.holidays_on && file_days && inputs.on_conflict;
}

std::string MakeDerivedHolidayEntry(std::string_view name) {
  std::string entry(kCrLf);
  entry += name;
  return entry;
}

bool IsDerivedHolidayEntry(std::string_view entry) {
  return entry.starts_with(kCrLf);
}

std::string_view GetHolyDayTag(std::string_view entry) {
  return IsDerivedHolidayEntry(entry) ? entry.substr(kCrLf.size()) : entry;
}

}  // namespace velkoro
