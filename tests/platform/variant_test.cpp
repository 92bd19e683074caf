/*
 * Pins down the conversion rules of the variant type: what counts as blank, how numbers round and
 * overflow, how hex text is signed, how values turn into text and dates, and when two values are
 * equal. Conversions that fail raise distinct errors for a wrong type, a value out of range and
 * Null. The optional As... conversions are checked against the raising To... ones over one shared
 * list of values, so the two families cannot drift apart.
 */
#include "platform/variant.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/expect_raises.h"

namespace velkoro {
namespace {

TEST(Variant, BlankMeansEmptyNullOrEmptyText) {
  EXPECT_TRUE(Variant().IsBlank());
  EXPECT_TRUE(Variant::Null().IsBlank());
  EXPECT_TRUE(Variant("").IsBlank());
  EXPECT_FALSE(Variant(" ").IsBlank());
  EXPECT_FALSE(Variant(int16_t{0}).IsBlank());
}

TEST(Variant, IntegerConversionsRoundHalfToEvenAndCheckTheRange) {
  // Both values lie midway between two integers and go to the even neighbour: 2.5 down to 2, 3.5
  // up to 4.
  EXPECT_EQ(Variant(2.5).ToI2(), 2);
  EXPECT_EQ(Variant(3.5).ToI2(), 4);
  EXPECT_EQ(Variant("60").ToI2(), 60);
  EXPECT_EQ(Variant(" 12 ").ToI4(), 12);
  EXPECT_EQ(Variant(true).ToI2(), -1);
  // Eight hex digits fill all 32 bits, so the set top bit makes the result negative: -2147483633.
  EXPECT_EQ(Variant("&H8000000F").ToI4(), static_cast<int32_t>(0x8000000F));
  // Up to four hex digits are a 16-bit value, signed as such; more are a 32-bit one.
  for (auto [text, value] : {std::pair{"&HFF", 255}, std::pair{"&HFFF", 4095},
                             std::pair{"&HFF00", -256}, std::pair{"&H8000", -32768},
                             std::pair{"&hffff", -1}, std::pair{"&H10000", 65536}}) {
    EXPECT_EQ(Variant(text).ToI4(), value) << text;
  }
  // 40000 is above 32767, the largest 16-bit value, and must raise rather than wrap round.
  EXPECT_RAISES(Variant(int32_t{40000}).ToI2(), PlatformError::kOverflow,
                Description(PlatformError::kOverflow));
  EXPECT_RAISES(Variant("abc").ToI2(), PlatformError::kTypeMismatch,
                Description(PlatformError::kTypeMismatch));
  EXPECT_RAISES(Variant::Null().ToI4(), PlatformError::kInvalidUseOfNull,
                Description(PlatformError::kInvalidUseOfNull));
}

// The optional conversions answer exactly where the raising ones succeed, with the same value.
TEST(Variant, AskingWhetherAValueConvertsAgreesWithConvertingIt) {
  // The list mixes values that convert everywhere, nowhere and only to some types: 40000 fits 32
  // bits but not 16, and 3e10 is a valid number that fits neither integer.
  const Variant values[] = {Variant(),
                            Variant::Null(),
                            Variant(""),
                            Variant(" 12 "),
                            Variant("abc"),
                            Variant("true"),
                            Variant("&H8000000F"),
                            Variant(int16_t{-7}),
                            Variant(int32_t{40000}),
                            Variant(2.5),
                            Variant(3e10),
                            Variant(true),
                            Variant::Date(45000.5),
                            Variant(std::shared_ptr<AutomationObject>())};
  // A raised AutomationError is the one outcome that counts as a refusal here. An exception of
  // another type leaves the lambda and fails the test.
  auto check = [](const Variant& value, auto as, auto to, const char* what) {
    const auto asked = (value.*as)();
    try {
      const auto converted = (value.*to)();
      EXPECT_EQ(asked, converted) << what << " of " << value.DisplayText();
    } catch (const AutomationError&) {
      EXPECT_FALSE(asked.has_value()) << what << " of " << value.DisplayText();
    }
  };
  for (const Variant& value : values) {
    check(value, &Variant::AsNumber, &Variant::ToR8, "number");
    check(value, &Variant::AsI2, &Variant::ToI2, "I2");
    check(value, &Variant::AsI4, &Variant::ToI4, "I4");
  }
}

TEST(Variant, TextFormsFollowTheRuntime) {
  EXPECT_EQ(Variant(int16_t{-5}).ToText(), "-5");
  EXPECT_EQ(Variant(1.5).ToText(), "1.5");
  // The double sum is 0.30000000000000004, so the text form must round to fewer digits than the
  // value holds.
  EXPECT_EQ(Variant(0.1 + 0.2).ToText(), "0.3");
  EXPECT_EQ(Variant(1e20).ToText(), "1E+20");
  EXPECT_EQ(Variant(true).ToText(), "True");
  EXPECT_EQ(Variant::Date(45413).ToText(), "2024/05/01");
  EXPECT_EQ(Variant::Null().DisplayText(), "");
  EXPECT_RAISES(Variant::Null().ToText(), PlatformError::kInvalidUseOfNull,
                Description(PlatformError::kInvalidUseOfNull));
}

TEST(Variant, DatesConvertFromTextAndNumbers) {
  EXPECT_DOUBLE_EQ(Variant("2024/05/01").ToDate(), 45413);
  EXPECT_DOUBLE_EQ(Variant(int32_t{45413}).ToDate(), 45413);
  EXPECT_RAISES(Variant("May 1").ToDate(), PlatformError::kTypeMismatch,
                Description(PlatformError::kTypeMismatch));
  // A number too large for a date is an overflow, while text that is no date is a type mismatch.
  EXPECT_RAISES(Variant(1e9).ToDate(), PlatformError::kOverflow,
                Description(PlatformError::kOverflow));
}

TEST(Variant, EqualityComparesTypeAndValue) {
  EXPECT_EQ(Variant(int16_t{1}), Variant(int16_t{1}));
  // The same number in another width is not equal, so a test comparing two variants also checks
  // the stored type.
  EXPECT_NE(Variant(int16_t{1}), Variant(int32_t{1}));
  EXPECT_NE(Variant::Date(1), Variant(1.0));
}

}  // namespace
}  // namespace velkoro
