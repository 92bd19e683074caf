#pragma once
// The persisted properties: each one's property-bag key, member and default, in save order, and
// beside them how the property is set and read: its public name, declared type, setter shape,
// change-notification name and the effects of setting it. Creation, load, save, the getters and
// the setters all read their facts from here.

#include <string_view>
#include <vector>

#include "platform/ole_color.h"
#include "platform/variant.h"

namespace velkoro {

class Velkoro;

// The type a host sees in the property's get and put.
enum class PropertyType { kOleColor, kVariant, kI2, kFont };

// How a setter treats its value.
enum class SetterShape {
  kApplied,     // stored, announced and applied; a failure anywhere refuses it with 9010
  kChecked,     // stored, then checked against `accepts`; a refused value is not applied
  kDesignTime,  // refused with 9011 at run time; stored without a check at design time
};

// The values a checked setter accepts (numeric comparison; True is -1).
enum class Accepts { kAnything, kZeroOrOne, kNotNegative };

// When the setter tells the host that the property changed.
enum class Announce {
  kAfterStoring,    // in both modes, right after the value is stored
  kDesignModeOnly,  // in design mode only, before the design-mode effect
  kAfterApplying,   // in both modes, once the effect has run without failing
};

// What the getter returns while the member is empty (Empty, Null or "").
enum class WhenEmpty { kAsStored, kDefault, kWhite, kSurfaceBackColor };

using PropertyEffect = void (Velkoro::*)();

struct PersistedProperty {
  std::string_view bag_key;
  Variant Velkoro::*member;  // null for "Font", which the control saves from its font object
  Variant default_value;

  std::string_view name;  // the public name, also the one in error descriptions
  PropertyType type = PropertyType::kVariant;
  SetterShape shape = SetterShape::kApplied;
  Accepts accepts = Accepts::kAnything;
  std::string_view notification;
  Announce announce = Announce::kAfterStoring;
  PropertyEffect run_effect = nullptr;  // null: setting changes nothing else
  PropertyEffect design_effect = nullptr;
  WhenEmpty when_empty = WhenEmpty::kAsStored;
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

// The bag key of the calendar font, which has no stored member of its own.
inline constexpr std::string_view kFontBagKey = "Font";

// Save order; load reads the same keys in its own order.
const std::vector<PersistedProperty>& PersistedProperties();
// The default of a bag key (Empty for an unknown key).
const Variant& DefaultOf(std::string_view bag_key);
// The row of a public property name; null when the property is not persisted.
const PersistedProperty* FindPersistedProperty(std::string_view name);
// The row of a stored member; every stored member has one (std::logic_error otherwise).
const PersistedProperty& PersistedPropertyOf(Variant Velkoro::*member);

}  // namespace velkoro
