#pragma once
// The working calendar of a business: which days are closed and why, and the counts and moves
// over business days that delivery, payment and deadline dates are computed with.
//
// A day is closed when it is a weekly day off, a holiday (unless holidays are worked), or a day of
// the closure list; a day of the open list is a business day whatever the rest says.
//
// Every operation answers in time independent of n and of the span, and a question costs the
// years it reaches, not the years between it and the ones asked before. The calendar keeps, for
// each year a question has looked inside, the running count of business days up to each day of
// that year; and runs of consecutive years with the count of business days from the run's
// anchor to each year (year_runs.h), which need only each year's total. A count within a year is
// the difference of two running counts; across years it adds the difference of two years' starts
// in one run. The n-th business day from a day is found by binary search over a run's years and
// then over the year's days.

#include <array>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "business/day_list.h"
#include "business/year_runs.h"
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
// The days of a year's holidays, any order, as the twelve months of the month source give them:
// where only the days count, a whole year at once is cheaper than twelve months with their
// names. `out` is replaced; its storage is reused.
using YearHolidayDates = std::function<void(std::chrono::year, std::vector<DateKey>& out)>;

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
  // Without year_dates, the days are read from the twelve months of `holidays`.
  BusinessCalendar(BusinessRules rules, MonthHolidaySource holidays,
                   YearHolidayDates year_dates = {});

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
  // among the year's first i days (through[0] = 0, through[days in year] = the year's total).
  struct YearCounts {
    std::array<uint16_t, 367> through{};
    int Total(int days) const { return through[static_cast<size_t>(days)]; }
  };
  // The business days of one year, bit i for the year's day i (0 for 1 January).
  using YearDays = std::bitset<366>;

  // The business days of the year's first `index` days, and of its first `index` + 1.
  int RankInYear(DateKey day) const;
  int RankAfterInYear(DateKey day) const;
  // The business day of the given rank counted from 1 January of the year: within the year for
  // 0 <= rank < its total, else in the years after it or, for a negative rank, before it;
  // nothing when that lies outside the date range.
  std::optional<DateKey> DayOfRank(int year, int64_t rank) const;
  // The business day of the given rank among the year's (0 <= rank < the year's total).
  DateKey DayInYearOfRank(int year, int rank) const;
  const YearCounts& CountsOf(int year) const;
  // The run that holds every year of first..last, grown or joined as needed.
  const YearRun& RunCovering(int first, int last) const;
  int TotalOf(int year) const;
  YearDays BusinessDaysOf(int year) const;
  // The days of the year's holidays into holiday_dates_.
  void ReadHolidayDates(int year) const;
  DayStatus StatusWith(DateKey day, const HolidayList* month_holidays) const;

  BusinessRules rules_;
  MonthHolidaySource holidays_;
  YearHolidayDates year_dates_;
  mutable std::vector<DateKey> holiday_dates_;  // year_dates_'s answer, its storage kept
  // The working weekdays of a year whose 1 January falls on the weekday of that C encoding,
  // for 366 days.
  std::array<YearDays, 7> weekly_open_{};
  // The caches, for the rules above (which never change: a new rule is a new calendar), each as
  // its invariant says. counts_ has a slot for every year of the date range once a question
  // asks, filled for the years questions have looked inside.
  mutable std::vector<std::unique_ptr<const YearCounts>> counts_;
  mutable YearRuns runs_;
};

}  // namespace velkoro
