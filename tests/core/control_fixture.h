#pragma once
// A control over the in-memory host, with a fixed clock and a log of the events it raised.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/velkoro.h"
#include "headless_host.h"
#include "support/expect_raises.h"

namespace velkoro::test {

inline std::string EventName(EventId id) {
  switch (id) {
    case EventId::kBeforeOnDate: return "BeforeOnDate";
    case EventId::kAfterOnDate: return "AfterOnDate";
    case EventId::kBeforeOffDate: return "BeforeOffDate";
    case EventId::kAfterOffDate: return "AfterOffDate";
    case EventId::kBeforeCalMove: return "BeforeCalMove";
    case EventId::kAfterCalMove: return "AfterCalMove";
  }
  return "?";
}

class ControlTest : public ::testing::Test {
 protected:
  ControlTest() {
    host.set_today(DateKey(std::chrono::year{2024} / 5 / 15));
    host.set_event_handler([this](EventId id, std::vector<Variant>& args) {
      // Logged as the handler left its by-reference arguments.
      if (on_event) on_event(id, args);
      std::string line = EventName(id) + "(";
      for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ",";
        line += args[i].DisplayText();
      }
      events.push_back(line + ")");
    });
  }

  // Creates the control and loads it from the bag in the given mode.
  Velkoro& Loaded(HeadlessHost::UserMode mode = HeadlessHost::UserMode::kRun) {
    control = std::make_unique<Velkoro>(host);
    host.set_user_mode(mode);
    control->Load();
    events.clear();
    return *control;
  }
  Velkoro& Created() {
    control = std::make_unique<Velkoro>(host);
    events.clear();
    return *control;
  }

  GridModel& grid() { return control->constituents().GridCal; }
  ComboModel& combo() { return control->constituents().CmbSelMonth; }

  HeadlessHost host;
  std::unique_ptr<Velkoro> control;
  std::vector<std::string> events;
  std::function<void(EventId, std::vector<Variant>&)> on_event;
};

}  // namespace velkoro::test
