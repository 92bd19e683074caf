#pragma once
// The working calendar of a business: which days are closed and why, and the counts and moves
// over business days that delivery, payment and deadline dates are computed with.
//
// A day is closed when it is a weekly day off, a holiday (unless holidays are worked), or a day of
// the closure list; a day of the open list is a business day whatever the rest says.
//
// Every operation answers in time independent of n and of the span: the calendar keeps, per year,
// the running count of business days up to each day of that year, and for each year the count of
// business days since a fixed anchor. A count over a span is the difference of two such ranks; the
// n-th business day from a day is the day whose rank is the day's rank plus n, found by binary
// search over the years and then over the year's days.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "business/day_list.h"
#include "holidays/month_holidays.h"

namespace velkoro {

// The weekly days off, as spreadsheets write them: seven characters "0"/"1" for Monday to Sunday,
// "1" a day off.
class WeeklyOff {
 public:
  // Saturday and Sunday.
  WeeklyOff();
  // Nothing for a text that is not seven "0"/"1", or that takes every day off: a week needs a
  // working day.
  static std::optional<WeeklyOff> Parse(std::string_view mask);
  bool IsOff(std::chrono::weekday weekday) const { return off_[weekday.c_encoding()]; }
  // The Monday-to-Sunday mask.
  std::string Mask() const;

 private:
  std::array<bool, 7> off_{};  // indexed by the weekday's C encoding, Sunday 0
};

inline constexpr std::string_view kDefaultWeeklyOff = "0000011";
// The reason a weekly day off gives.
inline constexpr std::string_view kWeeklyOffReason = "週休日";

struct BusinessRules {
  WeeklyOff weekly_off;
  bool holidays_closed = true;  // false: a shop that works on holidays
  DayList closed;
  DayList open;
};

// The holidays of one month as the calendar control computes them (date order not required).
using MonthHolidaySource = std::function<HolidayList(std::chrono::year_month)>;

// Why a day is closed; kBusinessDay for a day that is not.
enum class ClosedKind : uint8_t { kBusinessDay, kHoliday, kClosure, kWeeklyOff };

struct DayStatus {
  ClosedKind kind = ClosedKind::kBusinessDay;
  // The holiday's or the closure's name, kWeeklyOffReason, or empty on a business day.
  std::string reason;
  bool IsBusinessDay() const { return kind == ClosedKind::kBusinessDay; }
};

struct ClosedDay {
  DateKey date;
  DayStatus status;
};

// How a closed day rolls to a business day. The modified rules stay in the day's month unless
// the month has no business day that way.
enum class RollRule : uint8_t { kFollowing, kPreceding, kModifiedFollowing, kModifiedPreceding };
// "following", "preceding", "modified-following", "modified-preceding"; nothing for other text.
std::optional<RollRule> ParseRollRule(std::string_view text);

// Days and results must lie within 0100-01-01..9999-12-31. A day outside it throws CalendarError
// kBadArguments; a result outside it throws kResultOutOfRange, never a wrong date. Both carry the
// operation's arguments as words.
class BusinessCalendar {
 public:
  BusinessCalendar(BusinessRules rules, MonthHolidaySource holidays);

  bool IsBusinessDay(DateKey day) const;
  // Why the day is closed (computed afresh: names are not cached).
  DayStatus StatusOf(DateKey day) const;
  // The closed days of from..to in date order (empty when to < from).
  std::vector<ClosedDay> ClosedDays(DateKey from, DateKey to) const;

  // The n-th business day after day (n > 0), before it (n < 0), or day itself (n = 0); day need
  // not be a business day.
  DateKey AddBusinessDays(DateKey day, int64_t n) const;
  // The business days d with from <= d <= to; negative (the count of to..from) when to < from.
  int64_t BusinessDaysBetween(DateKey from, DateKey to) const;
  // day when it is a business day, else the business day the rule picks.
  DateKey RollBusinessDay(DateKey day, RollRule rule) const;
  // The n-th business day of the month, from its end when n < 0 (-1 the last). n = 0 or beyond
  // the month's business days throws kBadArguments.
  DateKey NthBusinessDay(std::chrono::year_month month, int64_t n) const;

  const BusinessRules& rules() const { return rules_; }

 private:
  // The business-day counts of one year. Invariant: through[i] is the number of business days
  // among the year's first i days (through[0] = 0, through[days in year] = the year's total), and
  // before is the number of business days from the anchor's 1 January up to this year's
  // 1 January, negative for a year before the anchor.
  struct YearCounts {
    int64_t before = 0;
    std::array<uint16_t, 367> through{};
    int Total(int days) const { return through[static_cast<size_t>(days)]; }
  };

  // Business days from the anchor's 1 January up to (not including) day: the day's rank. A
  // business day's rank is its index among all business days.
  int64_t Rank(DateKey day) const;
  int64_t RankAfter(DateKey day) const { return Rank(day) + (IsBusinessDay(day) ? 1 : 0); }
  // The business day of the given rank; nothing when it lies outside the date range.
  std::optional<DateKey> DayOfRank(int64_t rank) const;
  // The counts of a year, building the years between the cached ones and it first.
  const YearCounts& CountsOf(int year) const;
  YearCounts BuildYear(int year) const;
  bool ClosedByRules(DateKey day, const std::vector<DateKey>& holidays) const;
  DayStatus StatusWith(DateKey day, const HolidayList* month_holidays) const;

  BusinessRules rules_;
  MonthHolidaySource holidays_;
  // The cache: the counts of the consecutive years first_year_ .. first_year_ + years_.size() - 1,
  // each as its invariant says, for the rules above (which never change: a new rule is a new
  // calendar). Empty until the first question; it grows at either end as questions reach
  // further, so the anchor (the first year ever built) stays fixed.
  mutable std::deque<YearCounts> years_;
  mutable int first_year_ = 0;
  mutable int anchor_year_ = 0;
};

}  // namespace velkoro
