/*
 * Checks the drawn button glyphs by their pixels instead of against stored images. Whatever
 * differs from the button face colour counts as ink, and a picture is reduced to its ink per
 * column, from which triangles and bars can be told. Right-pointing glyphs are reversed first so
 * that the left-pointing checks serve for both directions. Centring, symmetry and the disabled
 * colour are checked on the pixels themselves.
 */
#include "view/button_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ole_color.h"

namespace velkoro {
namespace {

const ButtonGlyph kGlyphs[] = {ButtonGlyph::kFirst, ButtonGlyph::kBack, ButtonGlyph::kFore,
                               ButtonGlyph::kLast};

uint32_t Face() {
  return OleColorToRgb(kButtonFace);
}

// Ink pixels in each column from the leftmost inked column to the rightmost.
std::vector<int> InkPerColumn(const Picture& picture) {
  std::vector<int> counts;
  for (int x = 0; x < picture.width; ++x) {
    int& count = counts.emplace_back(0);
    // The comparison adds 1 for an inked pixel and 0 for a face pixel.
    for (int y = 0; y < picture.height; ++y) count += picture.At(x, y) != Face();
  }
  const auto first = std::find_if(counts.begin(), counts.end(), [](int n) { return n > 0; });
  const auto last = std::find_if(counts.rbegin(), counts.rend(), [](int n) { return n > 0; });
  // The base of a reverse iterator is one past the element it refers to, so the last inked column
  // is included: 0 0 2 4 0 gives 2 4.
  return {first, last.base()};
}

bool StrictlyIncreasing(const std::vector<int>& v) {
  // Looks for a neighbouring pair that does not rise. Equal neighbours count as such a pair, so 2
  // 4 4 is refused.
  return std::adjacent_find(v.begin(), v.end(), std::greater_equal<int>()) == v.end();
}

// A left-pointing triangle grows column by column toward its base on the right.
void ExpectLeftTriangle(const std::vector<int>& columns) {
  EXPECT_GE(columns.size(), 3u);
  EXPECT_TRUE(StrictlyIncreasing(columns)) << ::testing::PrintToString(columns);
}

// A bar: columns of full height, apart from the triangle by a column without ink.
void ExpectBarThenLeftTriangle(const std::vector<int>& columns) {
  const auto gap = std::find(columns.begin(), columns.end(), 0);
  // Without a gap there is no column to step past, and gap + 1 below would go beyond the end.
  ASSERT_NE(gap, columns.end()) << ::testing::PrintToString(columns);
  const std::vector<int> bar(columns.begin(), gap);
  // The one blank column is skipped: 6 6 0 2 4 6 splits into the bar 6 6 and the triangle 2 4 6.
  const std::vector<int> triangle(gap + 1, columns.end());
  ASSERT_FALSE(bar.empty());
  EXPECT_TRUE(std::all_of(bar.begin(), bar.end(), [&](int n) { return n == bar.front(); }));
  ExpectLeftTriangle(triangle);
  EXPECT_EQ(triangle.back(), bar.front()) << "the triangle's base is as tall as the bar";
}

std::vector<int> Reversed(std::vector<int> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

TEST(ButtonPicture, EachGlyphHasTheShapeItsButtonNeeds) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    ExpectBarThenLeftTriangle(InkPerColumn(DrawButtonPicture(ButtonGlyph::kFirst, enabled)));
    ExpectLeftTriangle(InkPerColumn(DrawButtonPicture(ButtonGlyph::kBack, enabled)));
    ExpectLeftTriangle(Reversed(InkPerColumn(DrawButtonPicture(ButtonGlyph::kFore, enabled))));
    // This glyph has its bar on the right, so reversing the columns puts the bar first and turns
    // the triangle to the left.
    ExpectBarThenLeftTriangle(
        Reversed(InkPerColumn(DrawButtonPicture(ButtonGlyph::kLast, enabled))));
  }
}

TEST(ButtonPicture, GlyphsAreCentredOnTheButtonFace) {
  for (ButtonGlyph glyph : kGlyphs) {
    const Picture picture = DrawButtonPicture(glyph, true);
    ASSERT_EQ(picture.width, 22);
    ASSERT_EQ(picture.height, 22);
    ASSERT_EQ(picture.pixels.size(), 22u * 22u);
    // The bounds start outside the picture on the opposite sides, so the first inked pixel
    // replaces all four.
    int left = 22, right = -1, top = 22, bottom = -1;
    for (int y = 0; y < 22; ++y) {
      for (int x = 0; x < 22; ++x) {
        if (picture.At(x, y) == Face()) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    // Pixels run from 0 to 21, so 21 - right is the right margin. A glyph of odd width cannot be
    // centred exactly in 22 columns: columns 8 to 14 leave margins of 8 and 7, hence the tolerance
    // of 1.
    EXPECT_LE(std::abs(left - (21 - right)), 1) << static_cast<int>(glyph);
    EXPECT_EQ(top, 21 - bottom) << static_cast<int>(glyph);
    // The glyph is symmetric about the horizontal middle line.
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 22; ++x) EXPECT_EQ(picture.At(x, y), picture.At(x, 21 - y));
    }
  }
}

TEST(ButtonPicture, TheGreyPictureDiffersOnlyInTheColourOfTheInk) {
  const uint32_t dark = OleColorToRgb(kButtonText);
  const uint32_t grey = OleColorToRgb(kGrayText);
  for (ButtonGlyph glyph : kGlyphs) {
    const Picture enabled = DrawButtonPicture(glyph, true);
    const Picture disabled = DrawButtonPicture(glyph, false);
    // Counted so that a picture without ink cannot pass by comparing nothing but face pixels.
    int ink = 0;
    for (size_t i = 0; i < enabled.pixels.size(); ++i) {
      if (enabled.pixels[i] == Face()) {
        EXPECT_EQ(disabled.pixels[i], Face());
      } else {
        ++ink;
        EXPECT_EQ(enabled.pixels[i], dark);
        EXPECT_EQ(disabled.pixels[i], grey);
      }
    }
    EXPECT_GT(ink, 0);
  }
}

}  // namespace
}  // namespace velkoro
