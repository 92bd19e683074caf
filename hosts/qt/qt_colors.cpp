#include "qt_colors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace velkoro::qt {
namespace {

struct PaletteRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

constexpr PaletteRole Active(QPalette::ColorRole role) {
  return {QPalette::Active, role};
}

constexpr std::optional<PaletteRole> kNoRole;

struct SystemColorEntry {
  const char* name;
  std::optional<PaletteRole> role;
};

// By system colour index: its name and the palette role that plays its part. Colours the
// desktop has no role for (the desktop background, the caption gradients, ...) keep the classic
// scheme's value.
const std::array<SystemColorEntry, kSystemColorCount> kSystemColors = {{
    {"Scroll bar", Active(QPalette::Button)},
    {"Desktop", kNoRole},
    {"Active caption", Active(QPalette::Highlight)},
    {"Inactive caption", kNoRole},
    {"Menu", Active(QPalette::Window)},
    {"Window", Active(QPalette::Base)},
    {"Window frame", Active(QPalette::Shadow)},
    {"Menu text", Active(QPalette::WindowText)},
    {"Window text", Active(QPalette::Text)},
    {"Caption text", Active(QPalette::HighlightedText)},
    {"Active border", Active(QPalette::Window)},
    {"Inactive border", Active(QPalette::Window)},
    {"Application workspace", Active(QPalette::Dark)},
    {"Highlight", Active(QPalette::Highlight)},
    {"Highlight text", Active(QPalette::HighlightedText)},
    {"Button face", Active(QPalette::Button)},
    {"Button shadow", Active(QPalette::Dark)},
    {"Grey text", PaletteRole{QPalette::Disabled, QPalette::Text}},
    {"Button text", Active(QPalette::ButtonText)},
    {"Inactive caption text", kNoRole},
    {"Button highlight", Active(QPalette::Light)},
    {"3D dark shadow", Active(QPalette::Shadow)},
    {"3D light", Active(QPalette::Midlight)},
    {"Tooltip text", Active(QPalette::ToolTipText)},
    {"Tooltip background", Active(QPalette::ToolTipBase)},
    {"System colour 25", kNoRole},
    {"Hot-tracked item", Active(QPalette::Link)},
    {"Active caption gradient", kNoRole},
    {"Inactive caption gradient", kNoRole},
    {"Menu highlight", Active(QPalette::Highlight)},
    {"Menu bar", Active(QPalette::Window)},
}};

// The top bit marks a system colour and the bits below it are the table index: 0x8000000F is entry
// 15, "Button face".
constexpr uint32_t kSystemFlag = 0x80000000u;

double RelativeLuminance(const QColor& color) {
  auto linear = [](float v) {
    return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

// Below 3:1 text starts to vanish: only then is a colour the user or the control chose moved,
// and then as far as text of a cell's size needs to read comfortably, 4.5:1.
constexpr double kVanishingContrast = 3.0;
constexpr double kReadableContrast = 4.5;
// A back this dark or darker is a dark theme's (mid grey, 0x777777, is about 0.18).
constexpr double kDarkBackLuminance = 0.18;

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableInk(const QColor& ink, const QColor& back) {
  if (!ink.isValid() || !back.isValid() || RelativeLuminance(back) > kDarkBackLuminance ||
      ContrastRatio(ink, back) >= kVanishingContrast) {
    return ink;
  }
  const QColor hsl = ink.toHsl();
  QColor lighter = ink;
  for (int lightness = hsl.lightness(); lightness <= 255; lightness += 5) {
    lighter = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
    if (ContrastRatio(lighter, back) >= kReadableContrast) break;
  }
  return lighter;
}

QColor ToQColor(OleColor color, const QPalette& palette) {
  // This check has to come first: the table is indexed below without a bounds check of its own,
  // relying on a valid system colour to have an index under kSystemColorCount.
  if (!IsValidOleColor(color)) return {};
  const auto bits = static_cast<uint32_t>(color);
  if (bits & kSystemFlag) {
    if (const auto& role = kSystemColors[bits & ~kSystemFlag].role) {
      return palette.color(role->group, role->role);
    }
  }
  return QColor::fromRgb(OleColorToRgb(color));
}

QString SystemColorName(int index) {
  if (index < 0 || index >= kSystemColorCount) return {};
  return QString::fromLatin1(kSystemColors[static_cast<size_t>(index)].name);
}

OleColor ToOleColor(const QColor& color) {
  // Red sits in the low byte: red 255, green 128, blue 0 gives 0x000080FF.
  return static_cast<OleColor>((color.blue() << 16) | (color.green() << 8) | color.red());
}

}  // namespace velkoro::qt
