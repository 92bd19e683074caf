#pragma once
// Automation values drawn from fuzz input: every variant type, with the values that sit at the
// edges of what the control takes (whole days and times of day near today's pages, colours,
// 16-bit limits, text with and without meaning).

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/font.h"
#include "platform/ole_date.h"
#include "platform/variant.h"

namespace velkoro::fuzz {

// 15 May 2024: the day the targets take for today.
inline DateKey Today() {
  return DateKey(std::chrono::year{2024} / 5 / 15);
}
inline double TodaySerial() {
  return ToSerial(Today());
}

// A date serial, mostly within a few years of today, sometimes with a time of day, sometimes
// anywhere a double can be.
inline double DateSerial(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return in.ConsumeFloatingPoint<double>();
    case 1:
      return TodaySerial() + in.ConsumeIntegralInRange(-3000000, 3000000);
    case 2:
      return TodaySerial() + in.ConsumeIntegralInRange(-2000, 2000) +
             in.ConsumeProbability<double>();
    default:
      return TodaySerial() + in.ConsumeIntegralInRange(-2000, 2000);
  }
}

inline std::string Text(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return ShortDateText(TodaySerial() + in.ConsumeIntegralInRange(-2000, 2000));
    case 1:
      return std::to_string(in.ConsumeIntegral<int32_t>());
    default:
      return in.ConsumeRandomLengthString(24);
  }
}

inline Variant Value(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 10)) {
    case 0:
      return Variant();
    case 1:
      return Variant::Null();
    case 2:
      return Variant(in.ConsumeIntegral<int16_t>());
    case 3:
      return Variant(in.ConsumeIntegralInRange<int16_t>(-2, 13));
    case 4:
      return Variant(in.ConsumeIntegral<int32_t>());
    case 5:
      return Variant(in.ConsumeBool() ? in.ConsumeFloatingPoint<double>()
                                      : in.ConsumeIntegralInRange(-2, 3000) / 2.0);
    case 6:
      return Variant(in.ConsumeBool());
    case 7:
      // Also beyond the date services' years, as a bag file can hold such a date.
      return Variant::Date(DateSerial(in));
    case 8:
      return Variant(Text(in));
    case 9:
      if (in.ConsumeBool()) return Variant(std::shared_ptr<AutomationObject>());
      return Variant(std::shared_ptr<AutomationObject>(
          std::make_shared<Font>("IPAGothic", in.ConsumeIntegralInRange(1, 40) / 2.0,
                                 in.ConsumeBool(), in.ConsumeBool())));
    default:
      // Plain and system colours, and their neighbours just outside.
      return Variant(static_cast<int32_t>(in.PickValueInArray<uint32_t>(
          {0u, 0xFFu, 0xFFFFFFu, 0x1000000u, 0x8000000Fu, 0x8000001Eu, 0x8000001Fu, 0xFFFFFFFFu})));
  }
}

}  // namespace velkoro::fuzz
