#include "business/business_calendar.h"

#include <algorithm>
#include <cstdio>

#include "dates/calendar_error.h"
#include "dates/date_primitives.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

const DateKey kFirstDay{chr::year{kMinDateYear} / chr::January / 1};
const DateKey kLastDay{chr::year{kMaxDateYear} / chr::December / 31};

bool InRange(DateKey day) { return kFirstDay <= day && day <= kLastDay; }

std::string DayText(DateKey day) {
  const chr::year_month_day date = day.YearMonthDay();
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", YearNumber(date.year()),
                MonthNumber(date.month()), DayNumber(date.day()));
  return text;
}

DateKey FirstDayOf(int year) { return DateKey(chr::year{year} / chr::January / 1); }
int DaysInYear(int year) { return chr::year{year}.is_leap() ? 366 : 365; }
struct DayInYear {
  int year;
  size_t index;  // 0 for 1 January
};
DayInYear Locate(DateKey day) {
  const chr::year year = day.YearMonthDay().year();
  const DateKey first(year / chr::January / 1);
  return {YearNumber(year), static_cast<size_t>((day - first).count())};
}

// The arguments as the error words: dates as "yyyy/mm/dd", numbers in decimal. Written only
// when a call fails, since formatting costs more than the answer.
std::string Word(DateKey day) { return DayText(day); }
std::string Word(int64_t n) { return std::to_string(n); }
template <typename... Args>
std::vector<std::string> Words(Args... args) {
  return {Word(args)...};
}

template <typename... Args>
void RequireInRange(std::initializer_list<DateKey> days, Args... args) {
  for (DateKey day : days) {
    if (!InRange(day)) throw CalendarError(CalendarFault::kBadArguments, Words(args...));
  }
}

template <typename... Args>
[[noreturn]] void RaiseOutOfRange(Args... args) {
  throw CalendarError(CalendarFault::kResultOutOfRange, Words(args...));
}

}  // namespace

WeeklyOff::WeeklyOff() {
  off_[chr::Saturday.c_encoding()] = true;
  off_[chr::Sunday.c_encoding()] = true;
}

std::optional<WeeklyOff> WeeklyOff::Parse(std::string_view mask) {
  if (mask.size() != 7 || mask.find_first_not_of("01") != std::string_view::npos ||
      mask == "1111111") {
    return std::nullopt;
  }
  WeeklyOff out;
  out.off_ = {};
  for (unsigned i = 0; i < 7; ++i) {
    // The mask starts on Monday.
    out.off_[chr::weekday{(i + 1) % 7}.c_encoding()] = mask[i] == '1';
  }
  return out;
}

std::string WeeklyOff::Mask() const {
  std::string mask;
  for (unsigned i = 0; i < 7; ++i) mask += IsOff(chr::weekday{(i + 1) % 7}) ? '1' : '0';
  return mask;
}

std::optional<RollRule> ParseRollRule(std::string_view text) {
  if (text == "following") return RollRule::kFollowing;
  if (text == "preceding") return RollRule::kPreceding;
  if (text == "modified-following") return RollRule::kModifiedFollowing;
  if (text == "modified-preceding") return RollRule::kModifiedPreceding;
  return std::nullopt;
}

BusinessCalendar::BusinessCalendar(BusinessRules rules, MonthHolidaySource holidays)
    : rules_(std::move(rules)), holidays_(std::move(holidays)) {}

DayStatus BusinessCalendar::StatusWith(DateKey day, const HolidayList* month_holidays) const {
  if (rules_.open.Find(day)) return {};
  if (rules_.holidays_closed && month_holidays) {
    for (const HolidayEntry& e : *month_holidays) {
      if (e.date == day) return {ClosedKind::kHoliday, std::string(GetHolyDayTag(e.text))};
    }
  }
  if (const DayList::Entry* closure = rules_.closed.Find(day)) {
    return {ClosedKind::kClosure, closure->name};
  }
  if (rules_.weekly_off.IsOff(day.Weekday())) {
    return {ClosedKind::kWeeklyOff, std::string(kWeeklyOffReason)};
  }
  return {};
}

DayStatus BusinessCalendar::StatusOf(DateKey day) const {
  RequireInRange({day}, day);
  const chr::year_month_day date = day.YearMonthDay();
  const HolidayList holidays = holidays_(date.year() / date.month());
  return StatusWith(day, &holidays);
}

bool BusinessCalendar::IsBusinessDay(DateKey day) const {
  RequireInRange({day}, day);
  const DayInYear at = Locate(day);
  const YearCounts& counts = CountsOf(at.year);
  return counts.through[at.index + 1] != counts.through[at.index];
}

std::vector<ClosedDay> BusinessCalendar::ClosedDays(DateKey from, DateKey to) const {
  RequireInRange({from, to}, from, to);
  std::vector<ClosedDay> out;
  std::optional<chr::year_month> month;
  HolidayList holidays;
  for (DateKey day = from; day <= to; ++day) {
    const chr::year_month_day date = day.YearMonthDay();
    if (month != date.year() / date.month()) {
      month = date.year() / date.month();
      holidays = holidays_(*month);
    }
    DayStatus status = StatusWith(day, &holidays);
    if (!status.IsBusinessDay()) out.push_back({day, std::move(status)});
  }
  return out;
}

BusinessCalendar::YearCounts BusinessCalendar::BuildYear(int year) const {
  const DateKey first = FirstDayOf(year);
  const int days = DaysInYear(year);
  std::array<bool, 366> holiday{};
  if (rules_.holidays_closed) {
    for (unsigned m = 1; m <= 12; ++m) {
      for (const HolidayEntry& e : holidays_(chr::year{year} / chr::month{m})) {
        const auto i = (e.date - first).count();
        if (i >= 0 && i < days) holiday[static_cast<size_t>(i)] = true;
      }
    }
  }
  YearCounts counts;
  for (int i = 0; i < days; ++i) {
    const DateKey day = first + chr::days{i};
    bool closed;
    if (rules_.open.Find(day)) {
      closed = false;
    } else {
      closed = holiday[static_cast<size_t>(i)] || rules_.weekly_off.IsOff(day.Weekday()) ||
               rules_.closed.Find(day);
    }
    const auto at = static_cast<size_t>(i);
    counts.through[at + 1] = static_cast<uint16_t>(counts.through[at] + (closed ? 0 : 1));
  }
  return counts;
}

const BusinessCalendar::YearCounts& BusinessCalendar::CountsOf(int year) const {
  if (years_.empty()) {
    anchor_year_ = first_year_ = year;
    years_.push_back(BuildYear(year));
  }
  while (year < first_year_) {
    YearCounts earlier = BuildYear(first_year_ - 1);
    earlier.before = years_.front().before - earlier.Total(DaysInYear(first_year_ - 1));
    years_.push_front(earlier);
    --first_year_;
  }
  while (year >= first_year_ + static_cast<int>(years_.size())) {
    const int last = first_year_ + static_cast<int>(years_.size()) - 1;
    YearCounts later = BuildYear(last + 1);
    later.before = years_.back().before + years_.back().Total(DaysInYear(last));
    years_.push_back(later);
  }
  return years_[static_cast<size_t>(year - first_year_)];
}

int64_t BusinessCalendar::Rank(DateKey day) const {
  const DayInYear at = Locate(day);
  const YearCounts& counts = CountsOf(at.year);
  return counts.before + counts.through[at.index];
}

std::optional<DateKey> BusinessCalendar::DayOfRank(int64_t rank) const {
  // Grow the cache at the end the rank lies beyond, year by year, up to the date range's edge.
  // Every rank comes from Rank(), so the cache holds at least the year it was taken in.
  while (rank < years_.front().before) {
    if (first_year_ == kMinDateYear) return std::nullopt;
    CountsOf(first_year_ - 1);
  }
  for (;;) {
    const int last = first_year_ + static_cast<int>(years_.size()) - 1;
    if (rank < years_.back().before + years_.back().Total(DaysInYear(last))) break;
    if (last == kMaxDateYear) return std::nullopt;
    CountsOf(last + 1);
  }
  // The last year that starts at or below the rank holds it: a year of no business days starts
  // where the next one does, and the search passes over it.
  auto after = std::upper_bound(years_.begin(), years_.end(), rank,
                                [](int64_t r, const YearCounts& c) { return r < c.before; });
  const YearCounts& counts = *std::prev(after);
  const int year = first_year_ + static_cast<int>(std::prev(after) - years_.begin());
  const auto within = static_cast<uint16_t>(rank - counts.before);
  const auto end = counts.through.begin() + DaysInYear(year) + 1;
  // The business day of index `within` is the day where the running count steps past it.
  const auto step = std::upper_bound(counts.through.begin(), end, within);
  return FirstDayOf(year) + chr::days{(step - counts.through.begin()) - 1};
}

DateKey BusinessCalendar::AddBusinessDays(DateKey day, int64_t n) const {
  RequireInRange({day}, day, n);
  if (n == 0) return day;
  // After day: the business days from the one after it; before day: those below its rank.
  const int64_t rank = n > 0 ? RankAfter(day) + n - 1 : Rank(day) + n;
  std::optional<DateKey> found = DayOfRank(rank);
  if (!found) RaiseOutOfRange(day, n);
  return *found;
}

int64_t BusinessCalendar::BusinessDaysBetween(DateKey from, DateKey to) const {
  RequireInRange({from, to}, from, to);
  if (to < from) return -BusinessDaysBetween(to, from);
  return RankAfter(to) - Rank(from);
}

DateKey BusinessCalendar::RollBusinessDay(DateKey day, RollRule rule) const {
  RequireInRange({day}, day);
  if (IsBusinessDay(day)) return day;
  const std::optional<DateKey> following = DayOfRank(Rank(day));
  const std::optional<DateKey> preceding = DayOfRank(Rank(day) - 1);
  auto same_month = [&](const std::optional<DateKey>& other) {
    return other && other->YearMonthDay().year() == day.YearMonthDay().year() &&
           other->YearMonthDay().month() == day.YearMonthDay().month();
  };
  std::optional<DateKey> rolled;
  switch (rule) {
    case RollRule::kFollowing: rolled = following; break;
    case RollRule::kPreceding: rolled = preceding; break;
    case RollRule::kModifiedFollowing:
      rolled = same_month(following) || !preceding ? following : preceding;
      break;
    case RollRule::kModifiedPreceding:
      rolled = same_month(preceding) || !following ? preceding : following;
      break;
  }
  if (!rolled) RaiseOutOfRange(day);
  return *rolled;
}

DateKey BusinessCalendar::NthBusinessDay(chr::year_month month, int64_t n) const {
  auto words = [&] {
    return Words(int64_t{YearNumber(month.year())}, int64_t{MonthNumber(month.month())}, n);
  };
  if (!month.ok() || !IsValidDate(month / 1) || n == 0) {
    throw CalendarError(CalendarFault::kBadArguments, words());
  }
  const int64_t first = Rank(DateKey(month / 1));
  const int64_t end = RankAfter(DateKey(chr::year_month_day{month / chr::last}));
  const int64_t rank = n > 0 ? first + n - 1 : end + n;
  if (rank < first || rank >= end) throw CalendarError(CalendarFault::kBadArguments, words());
  return *DayOfRank(rank);
}

}  // namespace velkoro
