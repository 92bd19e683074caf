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
  return DateKey(std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday);
}

}  // namespace

HeadlessHost::HeadlessHost()
    : today_(LocalToday()),
      ambient_font_(std::make_shared<Font>()),
      surface_font_(ambient_font_),
      back_color_(kButtonFace) {}

std::optional<bool> HeadlessHost::AmbientUserMode() {
  switch (user_mode_) {
    case UserMode::kRun: return true;
    case UserMode::kDesign: return false;
    case UserMode::kFail: return std::nullopt;
  }
  return std::nullopt;
}

Variant HeadlessHost::ReadProperty(std::string_view key, const Variant& default_value) {
  const std::string name(key);
  if (const Variant* v = bag_.Find(name)) return *v;
  if (const Variant* v = load_defaults_.Find(name)) return *v;
  return default_value;
}

void HeadlessHost::WriteProperty(std::string_view key, const Variant& value, const Variant&) {
  // Every value is kept, also one equal to its default, so a saved bag shows the whole state.
  bag_.Set(std::string(key), value);
}

void HeadlessHost::PropertyChanged(std::string_view name) {
  changes_.emplace_back(name);
  if (on_change_) on_change_(name);
}

void HeadlessHost::SetSurfaceBackColor(int32_t color) {
  if (!IsValidOleColor(color)) Raise(PlatformError::kInvalidPropertyValue);
  back_color_ = color;
}

void HeadlessHost::SetSurfaceBorderStyle(int16_t style) {
  if (style != 0 && style != 1) Raise(PlatformError::kInvalidPropertyValue);
  border_style_ = style;
}

void HeadlessHost::SetSurfaceAppearance(int16_t appearance) {
  if (appearance != 0 && appearance != 1) Raise(PlatformError::kInvalidPropertyValue);
  appearance_ = appearance;
  // As on a real container, switching the appearance brings back the default back colour.
  back_color_ = kButtonFace;
}

void HeadlessHost::SetSurfaceFont(std::shared_ptr<Font> font) {
  if (!font) Raise(PlatformError::kInvalidPropertyValue);
  surface_font_ = std::move(font);
}

MessageAnswer HeadlessHost::ShowMessage(std::string_view text, MessageButtons buttons,
                                        MessageIcon icon, std::string_view title) {
  MessageAnswer answer = buttons == MessageButtons::kOk ? MessageAnswer::kOk : answer_;
  messages_.push_back({std::string(text), buttons, icon, std::string(title), answer});
  if (on_message_) on_message_(messages_.back());
  return answer;
}

void HeadlessHost::RaiseDateEvent(EventId event, DateEvent& date_event) {
  if (event_handler_) automation::RaiseAsArguments(event, date_event, event_handler_);
}

void HeadlessHost::RaisePageMove(EventId event, PageMove& move) {
  if (event_handler_) automation::RaiseAsArguments(event, move, event_handler_);
}

}  // namespace velkoro
