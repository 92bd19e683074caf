#pragma once
// OLE colours: either a plain colour 0x00BBGGRR or 0x80000000 plus the index of one of the
// classic system colours. Front ends turn both into 0xRRGGBB through the one table here.

#include <cstdint>

namespace velkoro {

using OleColor = int32_t;

inline constexpr int kSystemColorCount = 31;

// The OLE colour that stands for system colour `index` (0 to 30).
constexpr OleColor SystemColor(int index) {
  return static_cast<OleColor>(0x80000000u | static_cast<uint32_t>(index));
}

// The system colours the control and its front ends use.
inline constexpr OleColor kAppWorkspace = SystemColor(12);
inline constexpr OleColor kWindow = SystemColor(5);
inline constexpr OleColor kWindowText = SystemColor(8);
inline constexpr OleColor kHighlight = SystemColor(13);
inline constexpr OleColor kHighlightText = SystemColor(14);
inline constexpr OleColor kButtonFace = SystemColor(15);
inline constexpr OleColor kButtonShadow = SystemColor(16);
inline constexpr OleColor kGrayText = SystemColor(17);
inline constexpr OleColor kButtonText = SystemColor(18);
inline constexpr OleColor kInfoText = SystemColor(23);
inline constexpr OleColor kInfoBackground = SystemColor(24);

bool IsValidOleColor(OleColor color);
// 0xRRGGBB of a valid colour; an invalid one is refused with the invalid-property-value error.
uint32_t OleColorToRgb(OleColor color);

}  // namespace velkoro
