/*
 * Orders, counts and steps through serials as a whole day plus a time of day, not as one number.
 */
#include "export/export_span.h"

#include "platform/ole_date.h"

namespace velkoro {

bool Later(double a, double b) {
  const DateKey day_a = WholeDay(a), day_b = WholeDay(b);
  return day_a != day_b ? day_a > day_b : TimeOfDay(a) > TimeOfDay(b);
}

int64_t DayCount(double from, double to) {
  const int64_t days = (WholeDay(to) - WholeDay(from)).count();
  // The last day counts only if from's time fits: 18:00 to 09:00 the next day gives 1.
  return TimeOfDay(from) <= TimeOfDay(to) ? days + 1 : days;
}

double NthDay(double from, int64_t n) {
  return MakeSerial(WholeDay(from) + std::chrono::days{n}, TimeOfDay(from));
}

}  // namespace velkoro
