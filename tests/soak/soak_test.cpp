// A long random session on one control: public calls, clicks, mouse moves, combo picks, button
// presses and page moves, with event handlers that cancel and recolour, and after every step the
// invariants the control keeps. The test command runs a short session; a full one:
//
//   VELKORO_SOAK_STEPS=1000000 build/test/velkoro_tests --gtest_filter='Soak.*'
//
// VELKORO_SOAK_SEED=N repeats a session; a failure names its seed and step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "automation/registry.h"
#include "core/velkoro.h"
#include "headless_host.h"
#include "platform/ole_date.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
constexpr uint64_t kDefaultSteps = 60000;

uint64_t FromEnvironment(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Colours kept apart, so that a cell shows by its colour where it came from: the selection's own
// colours (AddOnDate, AfterOnDate, BColorOnDate), the per-date back colours, the fore colours.
const std::vector<int32_t> kSelectionColours = {0x010203, 0x0A0B0C, 0x123456};
const std::vector<int32_t> kDateBackColours = {0x00FF00, 0x00AA00, 0x005500};
const std::vector<int32_t> kForeColours = {0x000001, 0x330000, 0x660000};

bool Contains(const std::vector<int32_t>& colours, int32_t colour) {
  return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

class Session {
 public:
  explicit Session(uint64_t seed) : random_(seed) {
    host_.set_today(today_);
    host_.set_user_mode(HeadlessHost::UserMode::kRun);
    host_.bag().Set(BagKey("DateDefFile"), Variant(""));
    host_.set_event_handler([this](EventId id, std::vector<Variant>& args) { Handle(id, args); });
    control_ = std::make_unique<Velkoro>(host_);
    control_->Load();
  }

  // One random step; remembers what it raised.
  void Step() {
    raised_.reset();
    clears_ = false;
    try {
      RandomStep();
    } catch (const VelkoroError& e) {
      raised_ = e;
    } catch (const AutomationError&) {
      // The platform's own errors (a pick outside the list, an overflow) leave the error state.
    }
  }

  // The first invariant that does not hold, described; nothing when all hold.
  std::optional<std::string> Broken() {
    if (auto broken = ErrorStateBroken()) return broken;
    if (auto broken = SelectionBroken()) return broken;
    if (auto broken = PageBroken()) return broken;
    return std::nullopt;
  }

  std::string last_step() const { return last_step_; }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int32_t OneOf(const std::vector<int32_t>& colours) {
    return colours[static_cast<size_t>(Pick(0, static_cast<int>(colours.size()) - 1))];
  }
  // A day among a few months around today, so that the sets stay small and often meet.
  double WholeDay() { return ToSerial(today_ + std::chrono::days{Pick(-90, 90)}); }
  double Day() { return WholeDay() + (Chance(0.1) ? 0.25 : 0.0); }

  void Handle(EventId id, std::vector<Variant>& args) {
    const automation::Event* event = automation::FindEvent(id);
    if (!event) return;
    if (auto cancel = event->ByRefIndex("Cancel"); cancel && Chance(0.15)) {
      args[*cancel] = Variant(true);
    }
    if (auto colour = event->ByRefIndex("DBColor"); colour && Chance(0.3)) {
      args[*colour] = Variant(OneOf(kSelectionColours));
    }
  }

  // A call that clears the error state when it starts and, raising nothing, leaves it clear.
  template <typename F>
  void Clearing(const char* what, F&& call) {
    last_step_ = what;
    clears_ = true;
    call();
  }
  template <typename F>
  void Plain(const char* what, F&& call) {
    last_step_ = what;
    call();
  }

  void RandomStep() {
    Velkoro& c = *control_;
    Constituents& ui = c.constituents();
    switch (Pick(0, 27)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return Clearing("click", [&] { ui.GridCal.ClickCell(Pick(0, 6), Pick(0, 6)); });
      case 4:
        return Plain("mouse", [&] { c.GridMouseMove(Pick(-100, 4000), Pick(-100, 3000)); });
      case 5:
        // A user picks an entry; one past the end is refused.
        return Plain("pick", [&] { ui.CmbSelMonth.Pick(Pick(0, ui.CmbSelMonth.ListCount())); });
      case 6:
        return Plain("press", [&] { ui.Buttons()[static_cast<size_t>(Pick(0, 3))]->Click(); });
      case 7:
        return Plain("move", [&] {
          switch (Pick(0, 3)) {
            case 0:
              return c.MoveNextCal();
            case 1:
              return c.MovePrevCal();
            case 2:
              return c.MoveFirstCal();
            default:
              return c.MoveLastCal();
          }
        });
      case 8:
        return Clearing("MoveDirectCal", [&] {
          const std::chrono::year_month_day d =
              (ToDateKey(Day()) + std::chrono::days{Pick(-2000, 2000)}).YearMonthDay();
          c.MoveDirectCal(static_cast<int16_t>(YearNumber(d.year())),
                          static_cast<int16_t>(MonthNumber(d.month())));
        });
      case 9:
      case 10:
        return Clearing("AddOnDate", [&] {
          if (Chance(0.5)) return c.AddOnDate(Day());
          c.AddOnDate(Day(), Variant(OneOf(kSelectionColours)));
        });
      case 11:
        return Clearing("RemoveOnDate", [&] { c.RemoveOnDate(Day()); });
      case 12:
        return Clearing("SortOnDays", [&] {
          static const char* const kOptions[] = {"ASC", "desc", "Entry", "sideways"};
          c.SortOnDays(kOptions[Pick(0, 3)]);
        });
      case 13:
        return Clearing("AddDisableDate", [&] { c.AddDisableDate(Day()); });
      case 14:
        return Clearing("RemoveDisableDate", [&] { c.RemoveDisableDate(Day()); });
      case 15:
        // Whole days: a time of day makes OnExists miss a selected date, and the back colour
        // then goes to its cell as to any other (the control's documented way).
        return Clearing("SetDBColor", [&] { c.SetDBColor(WholeDay(), OneOf(kDateBackColours)); });
      case 16:
        return Clearing("SetDFColor", [&] { c.SetDFColor(Day(), OneOf(kForeColours)); });
      case 17:
        return Clearing("ReSetDBColor", [&] { c.ReSetDBColor(WholeDay()); });
      case 18:
        return Clearing("ReSetDFColor", [&] { c.ReSetDFColor(Day()); });
      case 19:
        return Plain("RegDateTag", [&] { c.RegDateTag(Day(), Variant(Pick(0, 99))); });
      case 20:
        return Plain("DateInfo", [&] { c.DateInfo(Day()); });
      case 21:
        return Clearing("OnExists", [&] { c.OnExists(Day()); });
      case 22:
        return Clearing("set BColorOnDate",
                        [&] { c.SetProperty("BColorOnDate", Variant(OneOf(kSelectionColours))); });
      case 23:
        return Clearing("set MultiSel", [&] { c.SetProperty("MultiSel", int16_t(Pick(0, 1))); });
      case 24:
        return Clearing("set Reki/Youbi", [&] {
          c.SetProperty(Chance(0.5) ? "Reki" : "Youbi", int16_t(Pick(0, 1)));
        });
      case 25:
        return Plain("clear", [&] {
          switch (Pick(0, 9)) {
            case 0:
              return c.ClearOnDays();
            case 1:
              return c.ClearDisableDays();
            case 2:
              return c.ReSetAllDBColor();
            case 3:
              return c.ReSetAllDFColor();
            case 4:
              return c.ClearDateTag();
            default:
              return;
          }
        });
      case 26:
        return Clearing("AddPage", [&] {
          const std::chrono::year_month_day d =
              (ToDateKey(Day()) + std::chrono::days{Pick(-4000, 4000)}).YearMonthDay();
          if (Chance(0.1))
            c.AddPage(static_cast<int16_t>(YearNumber(d.year())),
                      static_cast<int16_t>(MonthNumber(d.month())));
        });
      default:
        if (Chance(0.05)) return Clearing("Reset", [&] { c.Reset(); });
        return Clearing("RestrictPage", [&] {
          if (!Chance(0.05)) return;
          const std::chrono::year_month_day from =
              (today_ - std::chrono::days{Pick(0, 400)}).YearMonthDay();
          const std::chrono::year_month_day to =
              (today_ + std::chrono::days{Pick(0, 400)}).YearMonthDay();
          c.RestrictPage(static_cast<int16_t>(YearNumber(from.year())),
                         static_cast<int16_t>(MonthNumber(from.month())),
                         static_cast<int16_t>(YearNumber(to.year())),
                         static_cast<int16_t>(MonthNumber(to.month())));
        });
    }
  }

  std::optional<std::string> ErrorStateBroken() {
    auto state = control_->CalError();
    if (raised_) {
      if (state->Num() != static_cast<int16_t>(raised_->code()) ||
          state->Description() != raised_->description()) {
        return "CalError " + std::to_string(state->Num()) + " after raising " +
               std::to_string(static_cast<int>(raised_->code()));
      }
    } else if (clears_ && state->Num() != 0) {
      return "CalError " + std::to_string(state->Num()) + " after a call that raised nothing";
    }
    return std::nullopt;
  }

  static bool IsWholeDay(double serial) { return serial == std::trunc(serial); }

  std::optional<std::string> SelectionBroken() {
    Velkoro& c = *control_;
    // In selection order again, the last entry is the last date selected.
    c.SortOnDays("ENTRY");
    const int16_t count = c.OnDaysCount();
    const Variant last = c.CurOnDate();
    if (count == 0) {
      if (!last.IsNull()) return "CurOnDate " + last.DisplayText() + " with nothing selected";
    } else if (last.IsNull() || last.ToDate() != c.OnDays(int16_t(count - 1))->OnDate()) {
      return "CurOnDate " + last.DisplayText() + " is not the last selected date";
    }
    for (int16_t i = 0; i < count; ++i) {
      if (!IsWholeDay(c.OnDays(i)->OnDate())) return "a selected date carries a time of day";
    }
    for (int16_t i = 0; i < c.DisableDaysCount(); ++i) {
      if (!IsWholeDay(c.DisableDays(i)->DisableDate())) return "a disabled date carries a time";
    }
    return std::nullopt;
  }

  std::optional<std::string> PageBroken() {
    Velkoro& c = *control_;
    const Constituents& ui = c.constituents();
    auto page = c.CurPageInfo();
    if (page->Page() != ui.CmbSelMonth.ListIndex() + 1) {
      return "page " + std::to_string(page->Page()) + " but combo entry " +
             std::to_string(ui.CmbSelMonth.ListIndex());
    }
    // The grid shows that month: day 1 in row 1 under its weekday (Sunday first), the last
    // day where the count puts it.
    const DateKey first = DateKey(std::chrono::year{page->Year()} / page->Month() / 1);
    const int col1 = static_cast<int>(SundayFirstIndex(Weekday(first)));
    const int last_index = 7 + col1 + page->DateCount() - 1;
    if (ui.GridCal.TextMatrix(1, col1) != "1" ||
        ui.GridCal.TextMatrix(last_index / 7, last_index % 7) !=
            std::to_string(page->DateCount())) {
      return "the grid does not show " + std::to_string(page->Year()) + "/" +
             std::to_string(page->Month());
    }
    const int32_t on_colour = c.GetProperty("BColorOnDate").ToI4();
    for (int day = 1; day <= page->DateCount(); ++day) {
      const int index = 7 + col1 + day - 1;
      const int32_t back = ui.GridCal.CellBackColorAt(index / 7, index % 7);
      const bool selected = c.OnExists(ToSerial(first + std::chrono::days{day - 1}));
      if (!selected && Contains(kSelectionColours, back)) {
        return "day " + std::to_string(day) + " shows a selection colour but is not selected";
      }
      if (selected && back != on_colour && !Contains(kSelectionColours, back)) {
        return "selected day " + std::to_string(day) + " shows no selection colour";
      }
    }
    if (!IsWholeDay(c.CurOnDate().IsNull() ? 0 : c.CurOnDate().ToDate())) {
      return "CurOnDate carries a time of day";
    }
    return std::nullopt;
  }

  HeadlessHost host_;
  const DateKey today_ = DateKey(std::chrono::year{2024} / 5 / 15);
  std::mt19937_64 random_;
  std::unique_ptr<Velkoro> control_;
  std::optional<VelkoroError> raised_;
  bool clears_ = false;
  std::string last_step_;
};

TEST(Soak, InvariantsHoldAfterEveryStepOfALongRandomSession) {
  const uint64_t seed = FromEnvironment("VELKORO_SOAK_SEED", std::random_device{}());
  const uint64_t steps = FromEnvironment("VELKORO_SOAK_STEPS", kDefaultSteps);
  Session session(seed);
  for (uint64_t step = 1; step <= steps; ++step) {
    session.Step();
    if (auto broken = session.Broken()) {
      FAIL() << "seed " << seed << ", step " << step << " (" << session.last_step()
             << "): " << *broken << "\nrepeat with VELKORO_SOAK_SEED=" << seed
             << " VELKORO_SOAK_STEPS=" << step;
    }
  }
}

}  // namespace
}  // namespace velkoro
