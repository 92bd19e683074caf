/*
 * Keeps the bag and the surface state that a container gives a control. Reads go from the bag to
 * the load defaults to the caller's default, while writes go to the bag alone. The surface setters
 * check their argument before storing it and then call SurfaceChanged, so an override of that sees
 * the new state.
 */
#include "container_site.h"

#include <string>

#include "platform/errors.h"
#include "platform/ole_color.h"

namespace velkoro {

ContainerSite::ContainerSite(Surface initial)
    : surface_font_(std::make_shared<Font>()),
      back_color_(kButtonFace),
      border_style_(initial.border_style),
      appearance_(initial.appearance) {}

const Variant* ContainerSite::BagOrLoadDefault(const std::string& key) const {
  // A key held with an Empty value still counts as found. The pointer leads into the container's
  // own bags, so it must not be kept across a change to them.
  if (const Variant* v = bag_.Find(key)) return v;
  return load_defaults_.Find(key);
}

Variant ContainerSite::ReadProperty(std::string_view key, const Variant& default_value) {
  const Variant* value = BagOrLoadDefault(std::string(key));
  return value ? *value : default_value;
}

void ContainerSite::WriteProperty(std::string_view key, const Variant& value, const Variant&) {
  bag_.Set(std::string(key), value);
}

void ContainerSite::SetSurfaceBackColor(int32_t color) {
  if (!IsValidOleColor(color)) Raise(PlatformError::kInvalidPropertyValue);
  back_color_ = color;
  SurfaceChanged();
}

void ContainerSite::SetSurfaceBorderStyle(int16_t style) {
  if (style != 0 && style != 1) Raise(PlatformError::kInvalidPropertyValue);
  border_style_ = style;
  SurfaceChanged();
}

void ContainerSite::SetSurfaceAppearance(int16_t appearance) {
  if (appearance != 0 && appearance != 1) Raise(PlatformError::kInvalidPropertyValue);
  appearance_ = appearance;
  // As on the classic container, a new appearance brings back the default back colour; the
  // control sets its own again right after.
  back_color_ = kButtonFace;
  // Called once, after both fields are set, so an override does not see the new appearance with
  // the old colour.
  SurfaceChanged();
}

void ContainerSite::SetSurfaceFont(std::shared_ptr<Font> font) {
  if (!font) Raise(PlatformError::kInvalidPropertyValue);
  surface_font_ = std::move(font);
  SurfaceChanged();
}

}  // namespace velkoro
