#pragma once
// An in-memory container: property bag, run/design mode, clock, scripted message-box answers and
// an event sink whose handlers may call back into the control. Tests and the script host use it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "container_site.h"
#include "property_bag.h"

namespace velkoro {

class HeadlessHost : public ContainerSite {
 public:
  enum class UserMode { kRun, kDesign, kFail };

  struct ShownMessage {
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    std::string title;
    MessageAnswer answer;
  };

  using EventHandler = std::function<void(EventId, std::vector<Variant>&)>;
  using PropertyBag = velkoro::PropertyBag;

  HeadlessHost();

  // Set-up by tests and scripts.
  void set_user_mode(UserMode mode) { user_mode_ = mode; }
  void set_today(DateKey day) { today_ = day; }
  void set_size(int32_t width, int32_t height) { width_ = width, height_ = height; }
  // The answer every following message box gets (OK boxes always answer OK).
  void set_answer(MessageAnswer answer) { answer_ = answer; }
  void set_event_handler(EventHandler handler) { event_handler_ = std::move(handler); }
  void set_message_observer(std::function<void(const ShownMessage&)> f) { on_message_ = f; }
  void set_change_observer(std::function<void(std::string_view)> f) { on_change_ = f; }
  const std::vector<ShownMessage>& messages() const { return messages_; }
  const std::vector<std::string>& changes() const { return changes_; }

  // HostServices.
  std::optional<bool> AmbientUserMode() override;
  std::shared_ptr<Font> AmbientFont() override { return ambient_font_; }
  void PropertyChanged(std::string_view name) override;
  int32_t SurfaceWidth() override { return width_; }
  int32_t SurfaceHeight() override { return height_; }
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::string_view title) override;
  DateKey Today() override { return today_; }
  // The handler gets the event's positional argument list, as a script binds it.
  void RaiseDateEvent(EventId event, DateEvent& date_event) override;
  void RaisePageMove(EventId event, PageMove& move) override;

 private:
  UserMode user_mode_ = UserMode::kRun;
  DateKey today_;
  int32_t width_ = 3600;
  int32_t height_ = 2820;
  MessageAnswer answer_ = MessageAnswer::kYes;
  std::shared_ptr<Font> ambient_font_;
  std::vector<ShownMessage> messages_;
  std::vector<std::string> changes_;
  EventHandler event_handler_;
  std::function<void(const ShownMessage&)> on_message_;
  std::function<void(std::string_view)> on_change_;
};

}  // namespace velkoro
