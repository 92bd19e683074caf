#pragma once
// The persisted properties, one row each in save order (props/property_list.h names them): the
// default, what the property accepts (its domain), what it means, and how it is set and read:
// its DISPID, declared type, setter shape, change-notification name and the effects of setting
// it. Creation, load, save, the getters, the setters, the dispatch interface, the command
// line's --set, the property pages and the property reference all read their facts from here.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole_color.h"
#include "platform/variant.h"
#include "props/property_list.h"

namespace velkoro {

// The type a host sees in the property's get and put.
enum class PropertyType { kOleColor, kVariant, kI2, kFont, kBool };

// What a property accepts. The stored value is kept as it was given; the domain is what the
// setter's check, the load guard, the command line and the documentation hold it to.
struct Domain {
  enum class Kind {
    kColour,   // an OLE colour
    kChoice,   // a whole number from low to high, each one a setting of its own
    kNumbers,  // a whole number from low to high counting `unit`
    kRules,    // a definition list of annual rules
    kText,     // any text; `unit` says what it names
    kFont,     // a font object
    kBoolean,  // True or False
  };
  Kind kind = Kind::kText;
  int32_t low = 0, high = 0;
  // kChoice: what each number from low up means, as the property pages list them (may be empty
  // for an on/off switch).
  std::span<const std::string_view> labels = {};
  std::string_view unit = {};

  bool IsNumber() const { return kind == Kind::kChoice || kind == Kind::kNumbers; }
  bool Contains(int64_t number) const { return number >= low && number <= high; }
};

namespace domain {
constexpr Domain Colour() {
  return {.kind = Domain::Kind::kColour};
}
// 0 off, 1 on.
constexpr Domain Switch() {
  return {.kind = Domain::Kind::kChoice, .low = 0, .high = 1};
}
constexpr Domain Choice(std::span<const std::string_view> labels) {
  return {.kind = Domain::Kind::kChoice,
          .low = 0,
          .high = static_cast<int32_t>(labels.size()) - 1,
          .labels = labels};
}
constexpr Domain Numbers(int32_t low, int32_t high, std::string_view unit) {
  return {.kind = Domain::Kind::kNumbers, .low = low, .high = high, .unit = unit};
}
constexpr Domain Rules() {
  return {.kind = Domain::Kind::kRules};
}
constexpr Domain Text(std::string_view what) {
  return {.kind = Domain::Kind::kText, .unit = what};
}
constexpr Domain FontObject() {
  return {.kind = Domain::Kind::kFont};
}
constexpr Domain Boolean() {
  return {.kind = Domain::Kind::kBoolean};
}
}  // namespace domain

// What the domain accepts, as a user reads it: "0 or 1", "an OLE colour: ...".
std::string TakesText(const Domain& domain);

// How a setter treats its value.
enum class SetterShape {
  kApplied,     // stored, announced and applied; a failure anywhere refuses it with 9010
  kChecked,     // stored, then checked against the domain; a refused value is not applied
  kDesignTime,  // refused with 9011 at run time; stored without a check at design time
};

// When the setter tells the host that the property changed.
enum class Announce {
  kAfterStoring,    // in both modes, right after the value is stored
  kDesignModeOnly,  // in design mode only, before the design-mode effect
  kAfterApplying,   // in both modes, once the effect has run without failing
};

// What the getter returns while the member is empty (Empty, Null or "").
enum class WhenEmpty { kAsStored, kDefault, kWhite, kSurfaceBackColor };

// How creation and load treat the property.
enum class Lifecycle {
  // Given its default at creation and read as saved at load, with no check and no effect of its
  // own: a setting that the control reads when it needs it.
  kPlain,
  // Creation and load give it steps of their own (core/lifecycle.cpp), in an order that matters.
  kOwnSteps,
};

// What setting a property does to the calendar beyond storing it. The control carries each one
// out (core/property_effects.cpp); the table only names it, so it knows nothing of the control.
enum class PropertyEffect {
  kNone,  // setting changes nothing else
  kApplyBColorControl,
  kApplyBColorYoubi,
  kApplyBColorOnDate,
  kApplyFColorDisableDate,
  kApplyCalBorderStyle,
  kApplyCalAppearance,
  kApplyCalFont,
  kApplyFirstYoubi,
  kApplyUseMoveCmd,
  kApplyMultiSel,
  kApplyRokuyouRange,
  kApplyBusinessRules,
  kPaintBColorCell,
  kPaintFColorWeekDay,
  kPaintFColorSunday,
  kPaintFColorSaturday,
  kPaintFColorUserDate,
  kRemakePageListAtSelection,
  kRepaintClosedDays,
  kRepaintDayTexts,
  kRecaptionPages,
  kSetWeekdayHeaderForeColors,
  kSetWeekdayHeaderTexts,
};

struct PersistedProperty {
  PropertyId id = {};
  std::string_view name = {};     // the public name, also the one in error descriptions
  std::string_view bag_key = {};  // "Font" saves the calendar font from its font object
  int32_t dispid = 0;
  Variant default_value = {};
  Domain domain = {};
  std::string_view description = {};  // one line, no full stop

  PropertyType type = PropertyType::kVariant;
  SetterShape shape = SetterShape::kApplied;
  std::string_view notification = {};
  Announce announce = Announce::kAfterStoring;
  PropertyEffect run_effect = PropertyEffect::kNone;
  PropertyEffect design_effect = PropertyEffect::kNone;
  WhenEmpty when_empty = WhenEmpty::kAsStored;
  Lifecycle lifecycle = Lifecycle::kPlain;
  // Load replaces a saved value outside the domain by the default.
  bool guarded_at_load = false;

  // The font is kept as a font object, every other property as a stored value.
  bool stored() const { return type != PropertyType::kFont; }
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
// A closed day that is neither a holiday nor a weekly day off: grey on a pale grey cell.
inline constexpr int32_t kClosedDayColor = 0x606060;
inline constexpr int32_t kClosedDayBackColor = 0xE8E8E8;
inline constexpr std::string_view kDateDefFile = "DateDef.TXT";
}  // namespace defaults

// The bag key of the calendar font, which has no stored member of its own.
inline constexpr std::string_view kFontBagKey = "Font";

// Save order; load reads the same keys in its own order.
const std::vector<PersistedProperty>& PersistedProperties();
// The row of a property.
const PersistedProperty& RowOf(PropertyId id);
// The default of a bag key (Empty for an unknown key).
const Variant& DefaultOf(std::string_view bag_key);
// The row of a public property name; null when the property is not persisted.
const PersistedProperty* FindPersistedProperty(std::string_view name);

}  // namespace velkoro
