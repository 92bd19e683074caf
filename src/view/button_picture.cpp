#include "view/button_picture.h"

#include <algorithm>

#include "platform/ole_color.h"

namespace velkoro {
namespace {

// The glyph is 12 pixels high, centred vertically: rows 5 to 16.
constexpr int kGlyphTop = 5;
constexpr int kGlyphRows = GlyphMeasures::kHeight;
// A triangle is 6 pixels wide at its base; the bar is 2 wide, one pixel apart from the triangle.
constexpr int kTriangleWidth = GlyphMeasures::kTriangleWidth;
constexpr int kBarWidth = GlyphMeasures::kBarWidth;
constexpr int kBarGap = GlyphMeasures::kBarGap;
// Left edges that centre each glyph horizontally.
constexpr int kLoneTriangleLeft = (Picture::kSize - kTriangleWidth) / 2;
constexpr int kBarLeft = (Picture::kSize - kBarWidth - kBarGap - kTriangleWidth) / 2;

class Canvas {
 public:
  explicit Canvas(uint32_t background)
      : picture_{Picture::kSize, Picture::kSize,
                 std::vector<uint32_t>(Picture::kSize * Picture::kSize, background)} {}

  void Fill(int x, int y, uint32_t colour) {
    picture_.pixels[static_cast<size_t>(y * picture_.width + x)] = colour;  // a point inside
  }

  void Bar(int left, uint32_t ink) {
    for (int y = kGlyphTop; y < kGlyphTop + kGlyphRows; ++y) {
      for (int x = left; x < left + kBarWidth; ++x) Fill(x, y, ink);
    }
  }

  // A triangle whose apex, two rows high, is at column `left` and whose base is the column
  // kTriangleWidth - 1 to its right; each row toward the middle is one pixel longer.
  void LeftTriangle(int left, uint32_t ink) {
    const int base = left + kTriangleWidth - 1;
    for (int row = 0; row < kGlyphRows; ++row) {
      const int length = std::min(row, kGlyphRows - 1 - row) + 1;
      for (int x = base - length + 1; x <= base; ++x) Fill(x, kGlyphTop + row, ink);
    }
  }

  void Mirror() {
    for (int y = 0; y < picture_.height; ++y) {
      auto row = picture_.pixels.begin() + y * picture_.width;
      std::reverse(row, row + picture_.width);
    }
  }

  Picture Take() { return std::move(picture_); }

 private:
  Picture picture_;
};

}  // namespace

// The right-pointing pictures are the mirror images of the left-pointing ones.
Picture DrawButtonPicture(ButtonGlyph glyph, bool enabled) {
  Canvas canvas(OleColorToRgb(kButtonFace));
  const uint32_t ink = OleColorToRgb(enabled ? kButtonText : kGrayText);
  const bool with_bar = glyph == ButtonGlyph::kFirst || glyph == ButtonGlyph::kLast;
  if (with_bar) {
    canvas.Bar(kBarLeft, ink);
    canvas.LeftTriangle(kBarLeft + kBarWidth + kBarGap, ink);
  } else {
    canvas.LeftTriangle(kLoneTriangleLeft, ink);
  }
  if (glyph == ButtonGlyph::kFore || glyph == ButtonGlyph::kLast) canvas.Mirror();
  return canvas.Take();
}

}  // namespace velkoro
