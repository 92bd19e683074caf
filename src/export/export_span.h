#pragma once
// The span of days an export writes: from one date to another, each day at the first date's
// time of day. These are pure functions of the two serials; they throw nothing.

#include <cstdint>

namespace velkoro {

// Serials in time order. Before 1899-12-30 a serial's time of day counts away from zero, so
// the plain numbers are not in order there; whole day and time of day always are.
bool Later(double a, double b);
// The days from `from` on, each at from's time of day, that are not later than `to`.
int64_t DayCount(double from, double to);
// The n-th day of the span (0 is `from` itself), at from's time of day.
double NthDay(double from, int64_t n);

}  // namespace velkoro
