#pragma once
// What every container of the control does alike, whatever it draws on: the property bag a load
// reads (the bag's value, else the host's load default, else the control's own default) and the
// save writes in full, and the control surface's back colour, border, appearance and font with
// the rules a container applies to them (a colour must be an OLE colour; border style and
// appearance are 0 or 1; a new appearance brings back the default back colour). The headless
// host and the Qt host build on it and add what is theirs: mode, clock, message boxes, events,
// size and drawing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/host_services.h"
#include "property_bag.h"

namespace velkoro {

class ContainerSite : public HostServices {
 public:
  // The border style and appearance a newly placed control's surface has.
  struct Surface {
    int16_t border_style = 0;
    int16_t appearance = 0;
  };
  // The surface starts with a font object of its own.
  explicit ContainerSite(Surface initial);

  PropertyBag& bag() { return bag_; }
  const PropertyBag& bag() const { return bag_; }
  // Values a load reads for keys the bag does not hold, before the control's own defaults.
  void set_load_defaults(PropertyBag defaults) { load_defaults_ = std::move(defaults); }
  const PropertyBag& load_defaults() const { return load_defaults_; }
  // What a load reads for the key short of the control's own default: the bag's value, else the
  // load default; nothing when neither holds the key.
  const Variant* BagOrLoadDefault(const std::string& key) const;

  std::shared_ptr<Font> surface_font() const { return surface_font_; }

  // HostServices.
  Variant ReadProperty(std::string_view key, const Variant& default_value) override;
  // Every value is kept, also one equal to its default, so that a saved bag shows the whole
  // state and reads back the same whatever the defaults of a later version.
  void WriteProperty(std::string_view key, const Variant& value,
                     const Variant& default_value) override;
  int32_t SurfaceBackColor() override { return back_color_; }
  void SetSurfaceBackColor(int32_t color) override;
  void SetSurfaceBorderStyle(int16_t style) override;
  int16_t SurfaceBorderStyle() override { return border_style_; }
  void SetSurfaceAppearance(int16_t appearance) override;
  int16_t SurfaceAppearance() override { return appearance_; }
  void SetSurfaceFont(std::shared_ptr<Font> font) override;

 protected:
  // Called after the surface's colour, border, appearance or font changed.
  virtual void SurfaceChanged() {}

 private:
  PropertyBag bag_;
  PropertyBag load_defaults_;
  std::shared_ptr<Font> surface_font_;
  int32_t back_color_;
  int16_t border_style_;
  int16_t appearance_;
};

}  // namespace velkoro
