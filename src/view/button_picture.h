#pragma once
// The pictures of the four move buttons, drawn in code: 22 by 22 pixels on the button-face
// colour, a bar and a triangle in the button-text colour while enabled, in grey while disabled.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkoro {

enum class ButtonGlyph {
  kFirst,  // a vertical bar followed by a left-pointing triangle
  kBack,   // a left-pointing triangle
  kFore,   // a right-pointing triangle
  kLast,   // a right-pointing triangle followed by a vertical bar
};

// The glyph's measures in a picture Picture::kSize pixels square: 12 high, a triangle 6 wide at
// its base, a bar 2 wide one pixel apart from it. Front ends that draw the glyph as a shape keep
// these proportions.
struct GlyphMeasures {
  static constexpr int kHeight = 12;
  static constexpr int kTriangleWidth = 6;
  static constexpr int kBarWidth = 2;
  static constexpr int kBarGap = 1;
};

struct Picture {
  static constexpr int kSize = 22;

  int width = kSize;
  int height = kSize;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row from the top left

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  friend bool operator==(const Picture&, const Picture&) = default;
};

Picture DrawButtonPicture(ButtonGlyph glyph, bool enabled);

}  // namespace velkoro
