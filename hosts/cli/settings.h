#pragma once
// The property bag a user fills on the command line with --set NAME=VALUE, handed to the calendar
// before it loads, as a host's property bag is handed to the control.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace velkoro::cli {

// Property name (as the control spells it) -> value.
using PropertyBag = std::map<std::string, Variant>;

// A command line the command refuses; it ends the command with the usage exit status.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The properties a user may set before the control is loaded.
inline constexpr std::string_view kSettableProperties[] = {"HolyDay", "UserDate", "UseHolyDay",
                                                           "DateDefFile"};

// The names above joined by ", ", for help and error texts.
std::string SettableNamesText();

// The value's automation type as a script would give it: decimal integer text is a 16-bit
// integer when it fits, else a 32-bit one; True and False are Booleans; anything else is text.
Variant ReadSettingValue(std::string_view text);

// Adds "NAME=VALUE" to the bag under the property's own spelling (names match in any letter case,
// as automation names do); a later setting of the same property replaces an earlier one. A text
// without "=" or an unknown name raises UsageError.
void AddSetting(std::string_view setting, PropertyBag& bag);

}  // namespace velkoro::cli
