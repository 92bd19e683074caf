#pragma once
// The property bag a user fills on the command line with --set NAME=VALUE, handed to the control
// before it loads, as a host's property bag is handed to it.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bag_file.h"
#include "platform/variant.h"

namespace velkoro::cli {

// A command line the command refuses; it ends the command with the usage exit status.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The names of the properties a user may set: every persisted property of the control that
// holds a plain value (the font is an object), joined by ", ", for help and error texts.
std::string SettableNamesText();

// The same properties one a line, each with its meaning and, where it differs from the name, its
// bag key: "  NAME  meaning (bag key KEY)\n".
std::string SettablePropertiesHelp();

// The value's automation type as a script would give it: decimal integer text is a 16-bit
// integer when it fits, else a 32-bit one; True and False are Booleans; anything else is text.
Variant ReadSettingValue(std::string_view text);

// Adds "NAME=VALUE" to the bag under the property's bag key. NAME is the property's name or its
// bag key, in any letter case as automation names go; a later setting of the same property
// replaces an earlier one. A text property takes VALUE as text; a colour also takes 0x followed
// by hexadecimal digits (0x8000000F). A text without "=", an unknown name, or a value the
// property cannot hold as meant (text for a number, a weekday beyond 6, a malformed rule list)
// raises UsageError naming the setting, the value and what the property takes.
void AddSetting(std::string_view setting, PropertyBag& bag);

// Sets each value on a control loaded at run time, as an application would, and raises
// UsageError for the first one the control refuses: the values --set hands over reach the
// control's members without its checks, through the bag, and would be taken silently.
void CheckSettingsOnControl(const PropertyBag& settings);

// Why the bag value cannot be what the property holds (a number property given text, say), for
// pointing out the key at fault after a load fails; nothing when the type is right.
std::optional<std::string> WrongType(std::string_view bag_key, const Variant& value);

}  // namespace velkoro::cli
