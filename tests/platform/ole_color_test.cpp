/*
 * Checks the 32-bit OLE colour type: which bit patterns are valid, how a plain colour turns into
 * RGB, and that system colours resolve to a classic light-grey scheme. An invalid pattern raises
 * an error instead of giving some colour.
 */
#include "platform/ole_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/errors.h"
#include "support/expect_raises.h"

namespace velkoro {
namespace {

TEST(OleColor, ValidAreBgrValuesAndTheThirtyOneSystemColours) {
  struct Case {
    uint32_t bits;
    bool valid;
  };
  // A top byte of 00 marks a plain colour, and 0x80000000 plus an index from 0 to 0x1E names one
  // of 31 system colours. The rows sit on both sides of those limits.
  const Case cases[] = {
      {0x00000000, true},  {0x00FFFFFF, true},  {0x01000000, false}, {0x7FFFFFFF, false},
      {0x80000000, true},  {0x8000000F, true},  {0x8000001E, true},  {0x8000001F, false},
      {0x80000100, false}, {0xFFFFFFFB, false}, {0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidOleColor(static_cast<OleColor>(c.bits)), c.valid) << std::hex << c.bits;
  }
}

TEST(OleColor, PlainColoursSwapRedAndBlue) {
  EXPECT_EQ(OleColorToRgb(0x000000FF), 0xFF0000u);  // red is the low byte of an OLE colour
  EXPECT_EQ(OleColorToRgb(0x00FF0000), 0x0000FFu);
  // The lowest byte, 56, is red and moves to the top; 34 stays in the middle and 12 becomes blue.
  EXPECT_EQ(OleColorToRgb(0x00123456), 0x563412u);
}

TEST(OleColor, SystemColoursComeFromTheClassicScheme) {
  EXPECT_EQ(kButtonFace, static_cast<OleColor>(0x8000000Fu));
  EXPECT_EQ(OleColorToRgb(kWindow), 0xFFFFFFu);
  EXPECT_EQ(OleColorToRgb(kWindowText), 0x000000u);
  EXPECT_EQ(OleColorToRgb(kButtonText), 0x000000u);

  const uint32_t face = OleColorToRgb(kButtonFace);
  const uint32_t r = face >> 16, g = (face >> 8) & 0xFF, b = face & 0xFF;
  // Brightness and greyness are tested instead of one exact shade.
  EXPECT_GT(std::min({r, g, b}), 0xB0u) << "button face is light";
  EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 0x18u) << "button face is a grey";
  EXPECT_NE(OleColorToRgb(kGrayText), OleColorToRgb(kButtonText));
}

TEST(OleColor, AnInvalidColourHasNoRgb) {
  EXPECT_RAISES(OleColorToRgb(0x01000000), PlatformError::kInvalidPropertyValue,
                Description(PlatformError::kInvalidPropertyValue));
}

}  // namespace
}  // namespace velkoro
