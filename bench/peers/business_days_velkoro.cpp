// Velkoro's side of the business-day comparison with moment-business-days: the same calls
// (AddBusinessDays for n = 1, 250, 10,000; BusinessDaysBetween over 1, 10, 100 years from start
// days spread over a year) on a control loaded as an application loads it, with the national
// holidays by the law and Saturday and Sunday off. Prints "<operation> <size> <median ns>", each
// the median of batches timed with steady_clock for about the given milliseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "loaded_control.h"

namespace {

using Clock = std::chrono::steady_clock;

double MedianNs(const std::function<void(int)>& call, double budget_ms) {
  constexpr int kBatch = 1000;
  call(0);  // the first call builds the years it reaches; the control keeps them
  std::vector<double> per_call;
  const auto end = Clock::now() + std::chrono::duration<double, std::milli>(budget_ms);
  int i = 1;
  do {
    const auto t0 = Clock::now();
    for (int k = 0; k < kBatch; ++k) call(i++);
    per_call.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                       kBatch);
  } while (Clock::now() < end || per_call.size() < 5);
  std::nth_element(per_call.begin(), per_call.begin() + static_cast<long>(per_call.size() / 2),
                   per_call.end());
  return per_call[per_call.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const double budget_ms = argc > 1 ? std::atof(argv[1]) : 300;
  // No definition file: the national holidays alone, as the peer's dataset has them.
  velkoro::bench::LoadedControl loaded(std::chrono::year{2026} / 5 / 7, [](auto& bag) {
    bag.Set("HolidayLaw", int16_t{1});
    bag.Set("DateDefFile", velkoro::Variant(""));
  });
  velkoro::Velkoro& control = *loaded;
  const double start = 46149;  // 2026-05-07
  auto start_of = [&](int i) { return start + i % 365; };
  double sink = 0;
  for (int n : {1, 250, 10000}) {
    const double ns = MedianNs([&](int i) { sink += control.AddBusinessDays(start_of(i), n); },
                               budget_ms);
    std::printf("add %d %.0f\n", n, ns);
  }
  for (int years : {1, 10, 100}) {
    const double ns = MedianNs(
        [&](int i) {
          sink += control.BusinessDaysBetween(start_of(i), start_of(i) + years * 365);
        },
        budget_ms);
    std::printf("between %d %.0f\n", years, ns);
  }
  if (sink < 0) std::puts("");
  return 0;
}
