#pragma once
// What the control asks of its container: ambient properties, the property bag, change
// notification, the control surface, message boxes, today's date and the event sink.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events.h"
#include "platform/font.h"
#include "platform/ole_date.h"
#include "platform/variant.h"

namespace velkoro {

enum class MessageButtons { kOk, kYesNo };
enum class MessageIcon { kNone, kWarning, kCritical };
enum class MessageAnswer { kOk, kYes, kNo };

class HostServices {
 public:
  virtual ~HostServices() = default;

  // True in a running application, false in a form designer; nothing when the container cannot
  // answer (which counts as design mode).
  virtual std::optional<bool> AmbientUserMode() = 0;
  virtual std::shared_ptr<Font> AmbientFont() = 0;

  // The stored value of a key, or the default when the key is absent; values keep their type.
  virtual Variant ReadProperty(std::string_view key, const Variant& default_value) = 0;
  virtual void WriteProperty(std::string_view key, const Variant& value,
                             const Variant& default_value) = 0;
  virtual void PropertyChanged(std::string_view name) = 0;

  // The control surface. Setters refuse invalid values with a platform error; changing the
  // border style or the appearance may reset the back colour.
  virtual int32_t SurfaceBackColor() = 0;
  virtual void SetSurfaceBackColor(int32_t color) = 0;
  virtual void SetSurfaceBorderStyle(int16_t style) = 0;
  virtual int16_t SurfaceBorderStyle() = 0;
  virtual void SetSurfaceAppearance(int16_t appearance) = 0;
  virtual int16_t SurfaceAppearance() = 0;
  virtual void SetSurfaceFont(std::shared_ptr<Font> font) = 0;
  virtual int32_t SurfaceWidth() = 0;   // twips
  virtual int32_t SurfaceHeight() = 0;  // twips

  virtual MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons,
                                    MessageIcon icon, std::string_view title) = 0;
  // Today's local date.
  virtual DateKey Today() = 0;
  // Call the host's handler synchronously; the handler may change the event's answers (cancel,
  // back_color) in place and may call back into the control.
  virtual void RaiseDateEvent(EventId event, DateEvent& date_event) = 0;
  virtual void RaisePageMove(EventId event, PageMove& move) = 0;
};

}  // namespace velkoro
