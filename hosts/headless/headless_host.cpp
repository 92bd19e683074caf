/*
 * Plays a container in memory: it keeps what the control reports and lets set-up code decide what
 * the control is told. Property changes and message boxes are recorded before their observers run,
 * and events go to a handler if one is set. The day is read from the system clock once, at
 * construction, and stays until set_today.
 */
#include "headless_host.h"

#include <ctime>

#include "automation/registry.h"
#include "platform/errors.h"
#include "platform/ole_color.h"
#include "platform/ole_date.h"

namespace velkoro {
namespace {

DateKey LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so 124, 0 and 15 make 2024/1/15.
  return DateKey(std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday);
}

}  // namespace

// A new surface has no border and the 3D look; its font is the ambient one.
HeadlessHost::HeadlessHost()
    : ContainerSite({.border_style = 0, .appearance = 1}),
      today_(LocalToday()),
      ambient_font_(surface_font()) {}

std::optional<bool> HeadlessHost::AmbientUserMode() {
  switch (user_mode_) {
    case UserMode::kRun: return true;
    case UserMode::kDesign: return false;
    case UserMode::kFail: return std::nullopt;
  }
  return std::nullopt;
}

void HeadlessHost::PropertyChanged(std::string_view name) {
  changes_.emplace_back(name);
  if (on_change_) on_change_(name);
}

MessageAnswer HeadlessHost::ShowMessage(std::string_view text, MessageButtons buttons,
                                        MessageIcon icon, std::string_view title) {
  // The answer is fixed before the observer runs, so calling set_answer there affects the next
  // box, not this one.
  MessageAnswer answer = buttons == MessageButtons::kOk ? MessageAnswer::kOk : answer_;
  messages_.push_back({std::string(text), buttons, icon, std::string(title), answer});
  if (on_message_) on_message_(messages_.back());
  return answer;
}

void HeadlessHost::RaiseDateEvent(EventId event, DateEvent& date_event) {
  // With no handler the event's values stay as they were passed in.
  if (event_handler_) automation::RaiseAsArguments(event, date_event, event_handler_);
}

void HeadlessHost::RaisePageMove(EventId event, PageMove& move) {
  if (event_handler_) automation::RaiseAsArguments(event, move, event_handler_);
}

}  // namespace velkoro
