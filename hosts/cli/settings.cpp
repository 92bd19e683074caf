#include "settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/velkoro.h"
#include "platform/text.h"
#include "props/property_descriptions.h"

namespace velkoro::cli {
namespace {

// In save order; the font is left out, as no command-line text can stand for a font object.
const std::vector<const PersistedProperty*>& SettableProperties() {
  static const std::vector<const PersistedProperty*> settable = [] {
    std::vector<const PersistedProperty*> properties;
    for (const PersistedProperty& p : Velkoro::PersistedProperties()) {
      if (p.member) properties.push_back(&p);
    }
    return properties;
  }();
  return settable;
}

std::optional<std::string_view> BagKeyOf(std::string_view name) {
  const std::string upper = UpperAscii(name);
  for (const PersistedProperty* known : SettableProperties()) {
    if (UpperAscii(known->name) == upper || UpperAscii(known->bag_key) == upper) {
      return known->bag_key;
    }
  }
  return std::nullopt;
}

// An optional sign and decimal digits only, so that "1.0" or " 1" stay text as typed.
std::optional<int64_t> ReadInteger(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || negative)) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int64_t magnitude = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), magnitude).ec != std::errc()) {
    return std::nullopt;  // beyond 64 bits, far beyond any integer type
  }
  return negative ? -magnitude : magnitude;
}

template <typename Int>
bool Fits(int64_t value) {
  return value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max();
}

}  // namespace

std::string SettableNamesText() {
  std::string names;
  for (const PersistedProperty* known : SettableProperties()) {
    if (!names.empty()) names += ", ";
    names += known->name;
  }
  return names;
}

std::string SettablePropertiesHelp() {
  size_t width = 0;
  for (const PersistedProperty* known : SettableProperties()) {
    width = std::max(width, known->name.size());
  }
  std::string lines;
  for (const PersistedProperty* known : SettableProperties()) {
    const PropertyDescription* description = FindPropertyDescription(known->name);
    lines += "  " + std::string(known->name) + std::string(width + 2 - known->name.size(), ' ');
    if (description) lines += description->meaning;
    if (known->bag_key != known->name) lines += " (bag key " + std::string(known->bag_key) + ")";
    lines += '\n';
  }
  return lines;
}

Variant ReadSettingValue(std::string_view text) {
  if (auto value = ReadInteger(text)) {
    if (Fits<int16_t>(*value)) return Variant(static_cast<int16_t>(*value));
    if (Fits<int32_t>(*value)) return Variant(static_cast<int32_t>(*value));
  }
  std::string upper = UpperAscii(text);
  if (upper == "TRUE") return Variant(true);
  if (upper == "FALSE") return Variant(false);
  return Variant(text);
}

void AddSetting(std::string_view setting, PropertyBag& bag) {
  size_t equals = setting.find('=');
  if (equals == std::string_view::npos) {
    throw UsageError("--set expects NAME=VALUE, got '" + std::string(setting) + "'");
  }
  std::string_view name = setting.substr(0, equals);
  auto bag_key = BagKeyOf(name);
  if (!bag_key) {
    throw UsageError("--set: unknown property '" + std::string(name) +
                     "' (known: " + SettableNamesText() + ")");
  }
  bag.Set(std::string(*bag_key), ReadSettingValue(setting.substr(equals + 1)));
}

}  // namespace velkoro::cli
