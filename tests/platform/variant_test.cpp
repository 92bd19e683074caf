/*
 * Checks how Variant converts between numbers, text, Booleans and dates, and which error a refused
 * conversion raises. Conversions expected to fail run inside ErrorNumberOf, which turns the
 * exception into a number to compare. Equality has its own test because it looks at the stored
 * type as well as the value.
 */
#include "platform/variant.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace velkoro {
namespace {

// Gives 0 when f raises nothing, so a conversion that unexpectedly succeeds fails the comparison.
// Exceptions of other types pass through.
int32_t ErrorNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const AutomationError& e) {
    return e.number();
  }
  return 0;
}

TEST(Variant, BlankMeansEmptyNullOrEmptyText) {
  EXPECT_TRUE(Variant().IsBlank());
  EXPECT_TRUE(Variant::Null().IsBlank());
  EXPECT_TRUE(Variant("").IsBlank());
  EXPECT_FALSE(Variant(" ").IsBlank());
  EXPECT_FALSE(Variant(int16_t{0}).IsBlank());
}

TEST(Variant, IntegerConversionsRoundHalfToEvenAndCheckTheRange) {
  EXPECT_EQ(Variant(2.5).ToI2(), 2);
  EXPECT_EQ(Variant(3.5).ToI2(), 4);
  EXPECT_EQ(Variant("60").ToI2(), 60);
  EXPECT_EQ(Variant(" 12 ").ToI4(), 12);
  EXPECT_EQ(Variant(true).ToI2(), -1);
  // All eight hex digits are used, so the top bit is the sign and the result is -2147483633.
  EXPECT_EQ(Variant("&H8000000F").ToI4(), static_cast<int32_t>(0x8000000F));
  // Up to four hex digits are a 16-bit value, signed as such; more are a 32-bit one.
  for (auto [text, value] : {std::pair{"&HFF", 255}, std::pair{"&HFFF", 4095},
                             std::pair{"&HFF00", -256}, std::pair{"&H8000", -32768},
                             std::pair{"&hffff", -1}, std::pair{"&H10000", 65536}}) {
    // For example, FF00 is 65280, less 65536 gives -256, while the five digits of 10000 stay
    // positive at 65536.
    EXPECT_EQ(Variant(text).ToI4(), value) << text;
  }
  EXPECT_EQ(ErrorNumberOf([] { Variant(int32_t{40000}).ToI2(); }),
            RaisedNumber(PlatformError::kOverflow));
  EXPECT_EQ(ErrorNumberOf([] { Variant("abc").ToI2(); }),
            RaisedNumber(PlatformError::kTypeMismatch));
  EXPECT_EQ(ErrorNumberOf([] { Variant::Null().ToI4(); }),
            RaisedNumber(PlatformError::kInvalidUseOfNull));
}

TEST(Variant, TextFormsFollowTheRuntime) {
  EXPECT_EQ(Variant(int16_t{-5}).ToText(), "-5");
  EXPECT_EQ(Variant(1.5).ToText(), "1.5");
  // The sum is slightly off 0.3 in binary, and the text form must not show that.
  EXPECT_EQ(Variant(0.1 + 0.2).ToText(), "0.3");
  EXPECT_EQ(Variant(1e20).ToText(), "1E+20");
  EXPECT_EQ(Variant(true).ToText(), "True");
  EXPECT_EQ(Variant::Date(45413).ToText(), "2024/05/01");
  EXPECT_EQ(Variant::Null().DisplayText(), "");
  EXPECT_EQ(ErrorNumberOf([] { Variant::Null().ToText(); }),
            RaisedNumber(PlatformError::kInvalidUseOfNull));
}

TEST(Variant, DatesConvertFromTextAndNumbers) {
  EXPECT_DOUBLE_EQ(Variant("2024/05/01").ToDate(), 45413);
  EXPECT_DOUBLE_EQ(Variant(int32_t{45413}).ToDate(), 45413);
  EXPECT_EQ(ErrorNumberOf([] { Variant("May 1").ToDate(); }),
            RaisedNumber(PlatformError::kTypeMismatch));
  EXPECT_EQ(ErrorNumberOf([] { Variant(1e9).ToDate(); }), RaisedNumber(PlatformError::kOverflow));
}

TEST(Variant, EqualityComparesTypeAndValue) {
  EXPECT_EQ(Variant(int16_t{1}), Variant(int16_t{1}));
  // The number is 1 on both sides; the integer width alone makes them unequal.
  EXPECT_NE(Variant(int16_t{1}), Variant(int32_t{1}));
  EXPECT_NE(Variant::Date(1), Variant(1.0));
}

}  // namespace
}  // namespace velkoro
