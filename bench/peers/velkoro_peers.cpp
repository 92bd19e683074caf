// Velkoro's side of the peer comparison: every holiday of every year 1970-2050, read with its
// date, name and substitute flag, in one of three ways:
//   engine    the calendar engine's year computation with the default holiday list;
//   law       the engine's holidays by the law of each year (what the peers compute: the same
//             holidays, year by year, as the law had them);
//   control   a loaded control's GetYearHolyDays, then every YearHolyDays entry;
//   control-law  the same with HolidayLaw 1, as the velkoro command loads it;
//   control-law-fresh  the same on a new control every sweep, so every year is computed anew;
//   registry  the control row's calls and reads through the dispatch interface, as an automation
//             client makes them: names resolved once, then every call and read by the registry.
// The program times whole sweeps of the 81 years with a monotonic clock for about the given
// number of milliseconds, after one sweep of warm-up, and prints the median sweep as
//   <system> <ns per year> <holidays counted in one sweep>
// on one line, the format run.py reads.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "automation/registry.h"
#include "core/result_objects.h"
#include "core/velkoro.h"
#include "dates/annual_rules.h"
#include "holidays/holiday_law.h"
#include "holidays/month_holidays.h"
#include "loaded_control.h"

namespace velkoro {
namespace {

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2050;
constexpr int kYears = kLastYear - kFirstYear + 1;

// Keeps the compiler from dropping reads whose results nobody uses.
volatile size_t g_sink;

struct Sweep {
  size_t holidays = 0;
  size_t checksum = 0;
};

class EngineSweep {
 public:
  EngineSweep() : rules_(ParseDefinitionList(kDefaultHolidayList)) {
    inputs_.rules = &rules_;
    inputs_.vernal = &no_days_;
    inputs_.autumn = &no_days_;
  }
  Sweep operator()() {
    Sweep s;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      YearHolidays(std::chrono::year{year}, inputs_, days_);
      for (const HolidayDay& day : days_) {
        ++s.holidays;
        s.checksum +=
            static_cast<size_t>(day.date.SerialDay()) + day.name.size() + (day.derived ? 1 : 0);
      }
    }
    return s;
  }

 private:
  RuleSet rules_;
  EquinoxDays no_days_;
  HolidayInputs inputs_;
  HolidayDays days_;
};

class LawSweep {
 public:
  LawSweep() {
    inputs_.vernal = &no_days_;
    inputs_.autumn = &no_days_;
  }
  Sweep operator()() {
    Sweep s;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      YearHolidaysByLaw(std::chrono::year{year}, inputs_, days_);
      for (const HolidayDay& day : days_) {
        ++s.holidays;
        s.checksum +=
            static_cast<size_t>(day.date.SerialDay()) + day.name.size() + (day.derived ? 1 : 0);
      }
    }
    return s;
  }

 private:
  EquinoxDays no_days_;
  HolidayInputs inputs_;
  HolidayDays days_;
};

void ByLaw(HeadlessHost::PropertyBag& bag) { bag.Set("HolidayLaw", int16_t{1}); }

class ControlSweep {
 public:
  ControlSweep() = default;
  explicit ControlSweep(bool by_law)
      : control_(std::make_unique<bench::LoadedControl>(std::chrono::year{2024} / 5 / 15,
                                                        by_law ? ByLaw : nullptr)) {}
  Sweep operator()() {
    Velkoro& c = **control_;
    Sweep s;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      c.GetYearHolyDays(static_cast<int16_t>(year));
      const int16_t count = c.YearHolyDaysCount();
      for (int16_t i = 0; i < count; ++i) {
        std::shared_ptr<TypeHolyDayList> entry = c.YearHolyDays(i);
        ++s.holidays;
        s.checksum += static_cast<size_t>(entry->HolyDay()) +
                      entry->HolyDayTag().AsString()->size() + (entry->Furikae() ? 1 : 0);
      }
    }
    return s;
  }

 protected:
  std::unique_ptr<bench::LoadedControl> control_ = std::make_unique<bench::LoadedControl>();
};

// The control sweep on a control that has computed no year yet: a new control is made and
// loaded before every sweep, outside the timed part, so that each year is computed once and the
// listing cache is never hit.
class FreshControlSweep : public ControlSweep {
 public:
  FreshControlSweep() : ControlSweep(/*by_law=*/true) {}
  void Prepare() {
    control_ = std::make_unique<bench::LoadedControl>(std::chrono::year{2024} / 5 / 15, ByLaw);
  }
};

// What an automation client does: every name resolved once through the registry's public
// look-ups (a member's name to its row, a result class's property name to its position), then
// every call through the registry's dispatch with Variant arguments and results, and every
// property of every result object read through the registry.
class RegistrySweep {
 public:
  RegistrySweep()
      : get_year_holy_days_(Found(automation::FindMember("GetYearHolyDays", kCallOrGet))),
        year_holy_days_count_(Found(automation::FindMember("YearHolyDaysCount", kCallOrGet))),
        year_holy_days_(Found(automation::FindMember("YearHolyDays", kCallOrGet))),
        holy_day_(Found(BoundProperty::Find(year_holy_days_.result_class, "HolyDay"))),
        holy_day_tag_(Found(BoundProperty::Find(year_holy_days_.result_class, "HolyDayTag"))),
        furikae_(Found(BoundProperty::Find(year_holy_days_.result_class, "Furikae"))) {}

  Sweep operator()() {
    using automation::Argument;
    using automation::Invoke;
    Velkoro& c = *control_;
    Sweep s;
    Variant scratch;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      const Argument year_arg[] = {Variant(static_cast<int16_t>(year))};
      Invoke(c, get_year_holy_days_, year_arg);
      const int16_t count = Invoke(c, year_holy_days_count_, {}).ToI2();
      for (int16_t i = 0; i < count; ++i) {
        const Argument index_arg[] = {Variant(i)};
        const Variant entry = Invoke(c, year_holy_days_, index_arg);
        ++s.holidays;
        s.checksum += static_cast<size_t>(holy_day_.Read(entry, scratch).ToDate());
        s.checksum += holy_day_tag_.Read(entry, scratch).AsString()->size();
        s.checksum += furikae_.Read(entry, scratch).ToBool() ? 1u : 0u;
      }
    }
    return s;
  }

 private:
  using BoundProperty = automation::BoundProperty;
  static constexpr automation::KindSet kCallOrGet = automation::kCallOrGet;
  template <typename T>
  static const T& Found(const T* found) {
    if (!found) std::abort();
    return *found;
  }
  template <typename T>
  static T Found(std::optional<T> found) {
    if (!found) std::abort();
    return *found;
  }

  bench::LoadedControl control_;
  const automation::Member& get_year_holy_days_;
  const automation::Member& year_holy_days_count_;
  const automation::Member& year_holy_days_;
  BoundProperty holy_day_, holy_day_tag_, furikae_;
};

template <typename Run>
int Measure(const char* system, Run&& run, double budget_ms) {
  using Clock = std::chrono::steady_clock;
  Sweep first = run();  // warm-up; its count is the one reported
  std::vector<double> sweeps_ns;
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double, std::milli>(budget_ms));
  do {
    if constexpr (requires { run.Prepare(); }) run.Prepare();  // untimed
    const Clock::time_point start = Clock::now();
    Sweep s = run();
    const Clock::time_point stop = Clock::now();
    g_sink = s.checksum;
    if (s.holidays != first.holidays) {
      std::fprintf(stderr, "%s: %zu holidays in one sweep, %zu in another\n", system, s.holidays,
                   first.holidays);
      return 1;
    }
    sweeps_ns.push_back(std::chrono::duration<double, std::nano>(stop - start).count());
  } while (Clock::now() < end || sweeps_ns.size() < 5);
  std::nth_element(sweeps_ns.begin(), sweeps_ns.begin() + std::ssize(sweeps_ns) / 2, sweeps_ns.end());
  std::printf("%s %.1f %zu\n", system, sweeps_ns[sweeps_ns.size() / 2] / kYears, first.holidays);
  return 0;
}

int Main(int argc, char** argv) {
  const char* usage =
      "usage: velkoro_peers engine|law|control|control-law|control-law-fresh|registry "
      "[BUDGET_MS]\n";
  if (argc < 2 || argc > 3) {
    std::fputs(usage, stderr);
    return 2;
  }
  const double budget_ms = argc == 3 ? std::atof(argv[2]) : 500;
  const std::string mode = argv[1];
  if (mode == "engine") return Measure("velkoro-engine", EngineSweep(), budget_ms);
  if (mode == "law") return Measure("velkoro-law", LawSweep(), budget_ms);
  if (mode == "control") return Measure("velkoro-control", ControlSweep(), budget_ms);
  if (mode == "control-law") {
    return Measure("velkoro-control-law", ControlSweep(/*by_law=*/true), budget_ms);
  }
  if (mode == "control-law-fresh") {
    return Measure("velkoro-control-law-fresh", FreshControlSweep(), budget_ms);
  }
  if (mode == "registry") return Measure("velkoro-registry", RegistrySweep(), budget_ms);
  std::fputs(usage, stderr);
  return 2;
}

}  // namespace
}  // namespace velkoro

int main(int argc, char** argv) {
  return velkoro::Main(argc, argv);
}
