#include "qt_colors.h"

#include <array>
#include <optional>

namespace velkoro::qt {
namespace {

struct PaletteRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

constexpr PaletteRole Active(QPalette::ColorRole role) { return {QPalette::Active, role}; }

// By system colour index. Colours the desktop has no role for (the desktop background, the
// caption gradients, ...) keep the classic scheme's value.
const std::array<std::optional<PaletteRole>, kSystemColorCount> kRoles = {
    Active(QPalette::Button),                          // 0 scroll bar
    std::nullopt,                                      // 1 desktop
    Active(QPalette::Highlight),                       // 2 active caption
    std::nullopt,                                      // 3 inactive caption
    Active(QPalette::Window),                          // 4 menu
    Active(QPalette::Base),                            // 5 window
    Active(QPalette::Shadow),                          // 6 window frame
    Active(QPalette::WindowText),                      // 7 menu text
    Active(QPalette::Text),                            // 8 window text
    Active(QPalette::HighlightedText),                 // 9 caption text
    Active(QPalette::Window),                          // 10 active border
    Active(QPalette::Window),                          // 11 inactive border
    Active(QPalette::Dark),                            // 12 application workspace
    Active(QPalette::Highlight),                       // 13 highlight
    Active(QPalette::HighlightedText),                 // 14 highlight text
    Active(QPalette::Button),                          // 15 button face
    Active(QPalette::Dark),                            // 16 button shadow
    PaletteRole{QPalette::Disabled, QPalette::Text},   // 17 grey text
    Active(QPalette::ButtonText),                      // 18 button text
    std::nullopt,                                      // 19 inactive caption text
    Active(QPalette::Light),                           // 20 button highlight
    Active(QPalette::Shadow),                          // 21 3D dark shadow
    Active(QPalette::Midlight),                        // 22 3D light
    Active(QPalette::ToolTipText),                     // 23 tooltip text
    Active(QPalette::ToolTipBase),                     // 24 tooltip background
    std::nullopt,                                      // 25
    Active(QPalette::Link),                            // 26 hot-tracked item
    std::nullopt,                                      // 27 active caption gradient
    std::nullopt,                                      // 28 inactive caption gradient
    Active(QPalette::Highlight),                       // 29 menu highlight
    Active(QPalette::Window),                          // 30 menu bar
};

constexpr uint32_t kSystemFlag = 0x80000000u;

}  // namespace

QColor ToQColor(OleColor color, const QPalette& palette) {
  if (!IsValidOleColor(color)) return {};
  const auto bits = static_cast<uint32_t>(color);
  if (bits & kSystemFlag) {
    if (const auto& role = kRoles[bits & ~kSystemFlag]) {
      return palette.color(role->group, role->role);
    }
  }
  return QColor::fromRgb(OleColorToRgb(color));
}

OleColor ToOleColor(const QColor& color) {
  return static_cast<OleColor>((color.blue() << 16) | (color.green() << 8) | color.red());
}

}  // namespace velkoro::qt
