#include "plain_value.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/font.h"

namespace velkoro {
namespace {

// What a host writes for each type of Variant: the JSON listings and the Qt widget's event
// arguments both read these kinds.
TEST(PlainValue, EachTypeIsTheKindTheHostsShowItAs) {
  EXPECT_TRUE(std::holds_alternative<std::monostate>(PlainValueOf(Variant())));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(PlainValueOf(Variant::Null())));
  const struct {
    Variant value;
    int32_t whole;
  } wholes[] = {{Variant(int16_t{-7}), -7}, {Variant(int32_t{70000}), 70000}};
  for (const auto& k : wholes) {
    const PlainValue plain = PlainValueOf(k.value);
    ASSERT_TRUE(std::holds_alternative<int32_t>(plain)) << ::testing::PrintToString(k.value);
    EXPECT_EQ(std::get<int32_t>(plain), k.whole);
  }
  EXPECT_EQ(std::get<double>(PlainValueOf(Variant(2.5))), 2.5);
  EXPECT_EQ(std::get<bool>(PlainValueOf(Variant(true))), true);
  EXPECT_EQ(std::get<bool>(PlainValueOf(Variant(false))), false);
  // The date keeps its time of day for the host to write.
  EXPECT_EQ(std::get<PlainDate>(PlainValueOf(Variant::Date(45418.375))).serial, 45418.375);
  const struct {
    Variant value;
    std::string text;
  } texts[] = {
      {Variant("会議"), "会議"},
      {Variant(""), ""},
      {Variant(std::shared_ptr<AutomationObject>(std::make_shared<Font>("IPAGothic", 9))),
       "IPAGothic"},
      {Variant(std::shared_ptr<AutomationObject>()), "Nothing"},
  };
  for (const auto& k : texts) {
    const PlainValue plain = PlainValueOf(k.value);
    ASSERT_TRUE(std::holds_alternative<std::string>(plain)) << ::testing::PrintToString(k.value);
    EXPECT_EQ(std::get<std::string>(plain), k.text);
  }
}

}  // namespace
}  // namespace velkoro
