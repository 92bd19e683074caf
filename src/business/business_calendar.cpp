/*
 * Decides which days are closed, and counts and moves over business days by turning dates into
 * ranks, the number of business days before them in their year. The rules become one bit per day
 * of a year, the bits become running counts, and the year totals feed runs that link years; a move
 * is then arithmetic on ranks and a search back to a date. The reasons for closed days take a
 * separate path that asks the month source afresh. The const methods fill mutable caches without a
 * lock, so threads that share a calendar must synchronise their calls.
 */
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
// Both end days count, hence the + 1. The value is computed at start-up from the two days above
// and must stay below them, since objects in one file are initialised in order of definition.
const int64_t kDaysInRange = (kLastDay - kFirstDay).count() + 1;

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
int YearOf(DateKey day) { return YearNumber(day.YearMonthDay().year()); }
// Where a year's counts are kept.
size_t SlotOf(int year) { return static_cast<size_t>(year - kMinDateYear); }
// The index is the distance from 1 January, so 1 March is 59 in a common year and 60 in a leap
// year.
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

// The days are what is checked, the args what the error reports: AddBusinessDays checks only its
// day but reports n as well.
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
  // Position 0 maps to weekday 1, Monday, and position 6 to 7 % 7 = 0, Sunday. So "0000011" sets
  // the entries 6 and 0.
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

BusinessCalendar::BusinessCalendar(BusinessRules rules, MonthHolidaySource holidays,
                                   YearHolidayDates year_dates)
    : rules_(std::move(rules)), holidays_(std::move(holidays)), year_dates_(std::move(year_dates)) {
  // Row `first` is the weekly pattern of a year that begins on that weekday. In row 3, Wednesday,
  // entry 0 is a Wednesday and entry 4 is (3 + 4) % 7 = 0, a Sunday. Rows are filled for 366 days,
  // and BusinessDaysOf cuts off the surplus day.
  for (unsigned first = 0; first < 7; ++first) {
    for (size_t i = 0; i < weekly_open_[first].size(); ++i) {
      const chr::weekday weekday{(first + static_cast<unsigned>(i)) % 7};
      weekly_open_[first][i] = !rules_.weekly_off.IsOff(weekday);
    }
  }
}

// The order of the tests decides the reason given: a holiday on a Sunday reports the holiday, not
// the weekly day off. Which days are closed must agree with BusinessDaysOf, which applies the same
// rules to a whole year. With a null month_holidays the holiday test is skipped.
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
  // The running count rises across a day exactly when that day is a business day.
  return counts.through[at.index + 1] != counts.through[at.index];
}

std::vector<ClosedDay> BusinessCalendar::ClosedDays(DateKey from, DateKey to) const {
  RequireInRange({from, to}, from, to);
  std::vector<ClosedDay> out;
  std::optional<chr::year_month> month;
  HolidayList holidays;
  for (DateKey day = from; day <= to; ++day) {
    const chr::year_month_day date = day.YearMonthDay();
    // An empty optional differs from every month, so the first day loads its holidays too; after
    // that the source is asked once per month of the span.
    if (month != date.year() / date.month()) {
      month = date.year() / date.month();
      holidays = holidays_(*month);
    }
    DayStatus status = StatusWith(day, &holidays);
    if (!status.IsBusinessDay()) out.push_back({day, std::move(status)});
  }
  return out;
}

void BusinessCalendar::ReadHolidayDates(int year) const {
  if (year_dates_) return year_dates_(chr::year{year}, holiday_dates_);
  holiday_dates_.clear();
  for (unsigned m = 1; m <= 12; ++m) {
    for (const HolidayEntry& e : holidays_(chr::year{year} / chr::month{m})) {
      holiday_dates_.push_back(e.date);
    }
  }
}

// Starts from the weekly pattern, clears closures and holidays, and sets the open days last.
// Closures and holidays may swap places, since both only clear bits, but the open list must stay
// at the end to win over them.
BusinessCalendar::YearDays BusinessCalendar::BusinessDaysOf(int year) const {
  const DateKey first = FirstDayOf(year);
  YearDays open = weekly_open_[first.Weekday().c_encoding()];
  const int days = DaysInYear(year);
  // Clears bit 365 in a common year; left set, it would add a business day that does not exist to
  // count() and so to the year's total.
  for (size_t i = static_cast<size_t>(days); i < open.size(); ++i) open[i] = false;
  auto mark = [&](const DayList& list, bool business) {
    for (const DayList::Entry& e : list.entries()) {
      for (const DayRange& range : SpecDaysIn(e.spec, chr::year{year})) {
        // SpecDaysIn cuts its ranges to the year, so the offsets stay within its days and need no
        // check here.
        for (auto i = (range.from - first).count(); i <= (range.to - first).count(); ++i) {
          open[static_cast<size_t>(i)] = business;
        }
      }
    }
  };
  mark(rules_.closed, false);
  if (rules_.holidays_closed) {
    ReadHolidayDates(year);
    for (DateKey holiday : holiday_dates_) {
      const auto i = (holiday - first).count();
      // Holiday dates come from a caller's function, so one outside the year is ignored here and
      // cannot index past the bit set.
      if (i >= 0 && i < days) open[static_cast<size_t>(i)] = false;
    }
  }
  // An open day is a business day whatever closes it.
  mark(rules_.open, true);
  return open;
}

// Uses the running counts if the year already has them; otherwise it counts the bits and stores
// nothing, so a run over many years does not create a count table for each.
int BusinessCalendar::TotalOf(int year) const {
  if (const YearCounts* counts = counts_.empty() ? nullptr : counts_[SlotOf(year)].get()) {
    return counts->Total(DaysInYear(year));
  }
  return static_cast<int>(BusinessDaysOf(year).count());
}

// The slots are allocated once for the whole date range and each is filled once, so a returned
// reference stays valid while the calendar lives, even as other years are added.
const BusinessCalendar::YearCounts& BusinessCalendar::CountsOf(int year) const {
  if (counts_.empty()) counts_.resize(SlotOf(kMaxDateYear) + 1);
  std::unique_ptr<const YearCounts>& slot = counts_[SlotOf(year)];
  if (!slot) {
    const YearDays open = BusinessDaysOf(year);
    auto counts = std::make_unique<YearCounts>();
    for (size_t i = 0; i < open.size(); ++i) {
      // Open bits 0, 1, 1 give the counts 0, 0, 1, 2. In a common year the last entry repeats the
      // total, because bit 365 is clear.
      counts->through[i + 1] = static_cast<uint16_t>(counts->through[i] + (open[i] ? 1 : 0));
    }
    slot = std::move(counts);
  }
  return *slot;
}

int BusinessCalendar::RankInYear(DateKey day) const {
  const DayInYear at = Locate(day);
  return CountsOf(at.year).through[at.index];
}

int BusinessCalendar::RankAfterInYear(DateKey day) const {
  const DayInYear at = Locate(day);
  return CountsOf(at.year).through[at.index + 1];
}

// With counts 0, 0, 1, 2, rank 0 finds the first value above 0 at position 2, and 2 - 1 is day
// index 1, 2 January. The rank must be below the year's total: otherwise the search ends past the
// last count and yields 1 January of the next year.
DateKey BusinessCalendar::DayInYearOfRank(int year, int rank) const {
  const YearCounts& counts = CountsOf(year);
  const auto end = counts.through.begin() + DaysInYear(year) + 1;
  // The business day of index `rank` is the day where the running count steps past it.
  const auto step = std::upper_bound(counts.through.begin(), end, rank);
  return FirstDayOf(year) + chr::days{(step - counts.through.begin()) - 1};
}

const YearRun& BusinessCalendar::RunCovering(int first, int last) const {
  // Most questions fall inside a run already made: that look-up needs no totals.
  if (const YearRun* run = runs_.Holding(first); run && run->Holds(last)) return *run;
  return runs_.Covering(first, last, [this](int year) { return TotalOf(year); });
}

// A rank inside the year is answered from its own counts. Any other rank needs a run of years,
// which grows forwards or backwards until it holds the rank.
std::optional<DateKey> BusinessCalendar::DayOfRank(int year, int64_t rank) const {
  if (rank >= 0 && rank < TotalOf(year)) return DayInYearOfRank(year, static_cast<int>(rank));
  const YearRun* run = &RunCovering(year, year);
  // Grow the run towards the rank, year by year (or by a whole run it meets), up to the date
  // range's edge. The rank counts from the year's start; the run's own counts from its anchor,
  // which a join may move.
  while (rank >= run->Start(run->last() + 1) - run->Start(year)) {
    // Tested before growing, so that no year outside the date range is asked for its total.
    if (run->last() == kMaxDateYear) return std::nullopt;
    run = &RunCovering(year, run->last() + 1);
  }
  // The run's first year starts at or before this one, so the difference is zero or negative, and
  // a rank below it lies in a still earlier year.
  while (rank < run->Start(run->first()) - run->Start(year)) {
    if (run->first() == kMinDateYear) return std::nullopt;
    run = &RunCovering(run->first() - 1, year);
  }
  // Moves the rank onto the run's own scale. If this year starts at 250, rank 260 becomes 510; if
  // the year found starts at 500, the day has rank 10 within it.
  const int64_t target = run->Start(year) + rank;
  const int found = run->YearOfRank(target);
  return DayInYearOfRank(found, static_cast<int>(target - run->Start(found)));
}

// Works from a closed day as well. If 5 business days precede it in its year, the ranks before and
// after it are both 5, so n = 1 looks for rank 5, the next business day, and n = -1 for rank 4,
// the one before.
DateKey BusinessCalendar::AddBusinessDays(DateKey day, int64_t n) const {
  RequireInRange({day}, day, n);
  if (n == 0) return day;
  // More business days than the range has days lead out of it, whichever day they start from;
  // refused before the ranks are added, where a huge n would overflow.
  if (n > kDaysInRange || n < -kDaysInRange) RaiseOutOfRange(day, n);
  // After day: the business days from the one after it; before day: those below its rank.
  const int64_t rank = n > 0 ? RankAfterInYear(day) + n - 1 : RankInYear(day) + n;
  std::optional<DateKey> found = DayOfRank(YearOf(day), rank);
  if (!found) RaiseOutOfRange(day, n);
  return *found;
}

int64_t BusinessCalendar::BusinessDaysBetween(DateKey from, DateKey to) const {
  RequireInRange({from, to}, from, to);
  if (to < from) return -BusinessDaysBetween(to, from);
  const int first = YearOf(from);
  const int last = YearOf(to);
  // Across years this part may be negative. With 240 business days before `from` in its year and
  // 10 up to `to` in the next, it is -230; adding 250 between the two year starts gives 20.
  const int64_t within = RankAfterInYear(to) - RankInYear(from);
  if (first == last) return within;
  const YearRun& run = RunCovering(first, last);
  return run.Start(last) - run.Start(first) + within;
}

DateKey BusinessCalendar::RollBusinessDay(DateKey day, RollRule rule) const {
  RequireInRange({day}, day);
  if (IsBusinessDay(day)) return day;
  // The day is closed, so its rank is that of the next business day, and one less is that of the
  // previous one. Early in January the latter may be -1, which DayOfRank finds in an earlier year.
  const std::optional<DateKey> following = DayOfRank(YearOf(day), RankInYear(day));
  const std::optional<DateKey> preceding = DayOfRank(YearOf(day), RankInYear(day) - 1);
  auto same_month = [&](const std::optional<DateKey>& other) {
    return other && other->YearMonthDay().year() == day.YearMonthDay().year() &&
           other->YearMonthDay().month() == day.YearMonthDay().month();
  };
  std::optional<DateKey> rolled;
  switch (rule) {
    case RollRule::kFollowing: rolled = following; break;
    case RollRule::kPreceding: rolled = preceding; break;
    case RollRule::kModifiedFollowing:
      // With weekends off, Saturday 31 May 2025 has its following business day on 2 June, in
      // another month, so it rolls back to Friday 30 May. If no preceding day exists in the date
      // range, the following one stands.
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
  // Checked before any rank is taken, because RankInYear does not test its day against the date
  // range.
  if (!month.ok() || !IsValidDate(month / 1) || n == 0) {
    throw CalendarError(CalendarFault::kBadArguments, words());
  }
  // The month's business days lie within its year: their ranks are the year's.
  const int64_t first = RankInYear(DateKey(month / 1));
  // One past the month's last rank. With first 20 and end 40, n = 1 gives rank 20 and n = -1 gives
  // 39, while n = 21 gives 40 and is refused.
  const int64_t end = RankAfterInYear(DateKey(chr::year_month_day{month / chr::last}));
  const int64_t rank = n > 0 ? first + n - 1 : end + n;
  if (rank < first || rank >= end) throw CalendarError(CalendarFault::kBadArguments, words());
  // The rank lies within the year, so DayOfRank answers from its first branch and the optional
  // holds a day.
  return *DayOfRank(YearNumber(month.year()), rank);
}

}  // namespace velkoro
