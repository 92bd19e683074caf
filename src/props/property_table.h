#pragma once
// The persisted properties: each one's property-bag key, member and default, in save order.
// Creation, load, save and the getters' fallbacks all read their defaults from here.

#include <string_view>
#include <vector>

#include "platform/ole_color.h"
#include "platform/variant.h"

namespace velkoro {

class Velkoro;

struct PersistedProperty {
  std::string_view bag_key;
  Variant Velkoro::*member;  // null for "Font", which the control saves from its font object
  Variant default_value;
};

// Defaults that other code needs by name.
namespace defaults {
inline constexpr int32_t kSundayColor = 255;
inline constexpr int32_t kSaturdayColor = 0xFF0000;
inline constexpr int32_t kUserDateColor = 0xFF80FF;
inline constexpr int32_t kWeekdayColor = 0;
inline constexpr int32_t kDisableDateColor = 12632256;
inline constexpr int32_t kCellBackColor = 0xFFFFFF;
inline constexpr int32_t kControlBackColor = kButtonFace;
inline constexpr int16_t kSpan = 60;
inline constexpr std::string_view kDateDefFile = "DateDef.TXT";
}  // namespace defaults

// Save order; load reads the same keys in its own order.
const std::vector<PersistedProperty>& PersistedProperties();
// The default of a bag key (Empty for an unknown key).
const Variant& DefaultOf(std::string_view bag_key);

}  // namespace velkoro
