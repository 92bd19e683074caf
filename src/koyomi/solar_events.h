#pragma once
// The computed instants of the solar terms, the seasonal longitudes and the new moons, 1873 to
// 2100 (tools/lunisolar), in Japan time to the minute.

#include <cstdint>
#include <optional>

#include "platform/ole_date.h"

namespace velkoro {

// A moment of Japan time, truncated to the minute: minutes since 1899-12-30 00:00.
class JapanMinute {
 public:
  static constexpr int32_t kPerDay = 1440;
  constexpr JapanMinute() = default;
  constexpr explicit JapanMinute(int32_t minutes) : minutes_(minutes) {}
  static constexpr JapanMinute At(DateKey day, int32_t minute_of_day) {
    return JapanMinute(day.SerialDay() * kPerDay + minute_of_day);
  }
  constexpr int32_t Minutes() const { return minutes_; }
  constexpr DateKey Day() const { return DateKey::FromSerialDay(FloorDiv(minutes_, kPerDay)); }
  constexpr int32_t MinuteOfDay() const { return minutes_ - Day().SerialDay() * kPerDay; }
  friend constexpr auto operator<=>(JapanMinute, JapanMinute) = default;

 private:
  static constexpr int32_t FloorDiv(int32_t a, int32_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
  }
  int32_t minutes_ = 0;
};

// The years the solar events cover.
inline constexpr int kFirstSolarYear = 1873;
inline constexpr int kLastSolarYear = 2100;

// The instant in the year the Sun's apparent longitude reaches degrees: a multiple of 15 (the
// 24 solar terms) or one of 27, 80, 100, 117, 207 and 297. Nothing outside the years or for
// another longitude.
std::optional<JapanMinute> SolarLongitudeInstant(int year, int degrees);
// The day of that instant.
std::optional<DateKey> SolarLongitudeDay(int year, int degrees);

// The last new moon at or before the moment; nothing before the first one the table holds
// (1872-12) or after the table's last day.
std::optional<JapanMinute> NewMoonAtOrBefore(JapanMinute moment);

}  // namespace velkoro
