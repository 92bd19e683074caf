/*
 * Today is the date fixed at construction when there is one, otherwise the system's local date,
 * read afresh on each call.
 */
#include "clock.h"

#include <ctime>

#include "platform/ole_date.h"

namespace velkoro::cli {

DateKey Clock::Today() const {
  if (fixed_today_) return *fixed_today_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateKey(std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday);
}

int Clock::CurrentYear() const {
  return YearNumber(Today().YearMonthDay().year());
}

}  // namespace velkoro::cli
