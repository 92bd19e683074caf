#include "settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "core/velkoro.h"
#include "dates/annual_rules.h"
#include "error_report.h"
#include "headless_host.h"
#include "platform/text.h"
#include "props/property_descriptions.h"
#include "props/property_table.h"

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

const PersistedProperty* SettableProperty(std::string_view name) {
  const std::string upper = UpperAscii(name);
  for (const PersistedProperty* known : SettableProperties()) {
    if (UpperAscii(known->name) == upper || UpperAscii(known->bag_key) == upper) return known;
  }
  return nullptr;
}

const PersistedProperty* PropertyOfBagKey(std::string_view bag_key) {
  for (const PersistedProperty* known : SettableProperties()) {
    if (known->bag_key == bag_key) return known;
  }
  return nullptr;
}

// What a property holds, as far as the command line can tell it from the text typed.
enum class ValueKind { kText, kRules, kNumber, kColour };

ValueKind KindOf(const PersistedProperty& p) {
  if (p.type == PropertyType::kOleColor) return ValueKind::kColour;
  if (p.default_value.type() != VarType::kString) return ValueKind::kNumber;
  return p.name == "HolyDay" || p.name == "UserDate" ? ValueKind::kRules : ValueKind::kText;
}

// The properties that cannot be set at run time take any value at design time without a check,
// and the control uses them only as it loads; these are the values that load handles.
// RokuyouRange may also be set at run time, but like UseHolyDay and HolidayLaw it turns on with
// 1 alone: any other value would quietly mean off.
struct DesignTimeRange {
  std::string_view name;
  int64_t low, high;
  std::string_view takes;
};
constexpr DesignTimeRange kDesignTimeRanges[] = {
    {"FirstYoubi", 0, 6, "the weekday of the first column, 0 (Sunday) to 6 (Saturday)"},
    {"SpanPrev", 0, 32767, "a number of months from 0 to 32767"},
    {"SpanFore", 0, 32767, "a number of months from 0 to 32767"},
    {"UseHolyDay", 0, 1, "0 or 1"},
    {"HolidayLaw", 0, 1, "0 or 1"},
    {"RokuyouRange", 0, 1, "0 or 1"},
};

std::string Takes(const PersistedProperty& p) {
  for (const DesignTimeRange& range : kDesignTimeRanges) {
    if (range.name == p.name) return std::string(range.takes);
  }
  switch (KindOf(p)) {
    case ValueKind::kColour:
      return "an OLE colour: 0 to 16777215 (0x00BBGGRR), or 0x80000000 plus a system colour "
             "index 0 to 30 (0x8000000F)";
    case ValueKind::kRules:
      return "rules spec:name joined by \",\", each spec mm/dd, mm-n-w or m-n-w";
    case ValueKind::kText:
      return "text";
    case ValueKind::kNumber:
      break;
  }
  switch (p.accepts) {
    case Accepts::kZeroOrOne:
      return "0 or 1 (True is -1)";
    case Accepts::kNotNegative:
      return p.type == PropertyType::kI2 ? "a whole number from 0 to 32767"
                                         : "a whole number from 0";
    case Accepts::kAnything:
      break;
  }
  // The border style and the appearance go to the control surface, which takes these.
  return "0 or 1, as the control surface takes it";
}

[[noreturn]] void Refuse(const PersistedProperty& p, std::string_view value,
                         const std::string& reason) {
  throw UsageError("--set " + std::string(p.name) + "=" + std::string(value) + ": " + reason +
                   "; " + std::string(p.name) + " takes " + Takes(p));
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

// A colour as people write it: decimal, or 0x and hexadecimal digits; the 32 bits of the OLE
// colour, so that 0x8000000F and 2147483663 are the button face.
std::optional<Variant> ReadColour(std::string_view text) {
  std::optional<int64_t> value;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    uint64_t hex = 0;
    std::string_view digits = text.substr(2);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), hex, 16);
    if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size()) {
      value = static_cast<int64_t>(hex);
    }
  } else {
    value = ReadInteger(text);
  }
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > 0xFFFFFFFFll) {
    return std::nullopt;
  }
  return Variant(static_cast<int32_t>(static_cast<uint32_t>(*value)));
}

void CheckRange(const PersistedProperty& p, std::string_view text, const Variant& value) {
  for (const DesignTimeRange& range : kDesignTimeRanges) {
    if (range.name != p.name) continue;
    const int64_t v = value.type() == VarType::kBool ? (value.ToBool() ? -1 : 0) : value.ToI4();
    if (v < range.low || v > range.high) Refuse(p, text, "out of range");
  }
}

void CheckRules(const PersistedProperty& p, std::string_view text) {
  RuleDict rules;
  try {
    rules = ParseDefinitionList(text);
  } catch (const AutomationError&) {
    Refuse(p, text, "a spec appears twice");
  }
  // Specs written differently can stand for the same day ("1/1" and "01/01"); the control
  // would keep one of them silently.
  std::map<std::string, std::string> canonical;
  for (const std::string& spec : rules.Keys()) {
    const SpecKind kind = CheckDateSpec(spec);
    if (kind == SpecKind::kErr) Refuse(p, text, "'" + spec + "' is no date rule");
    auto [it, added] = canonical.emplace(CanonicalSpec(spec, kind), spec);
    if (!added) Refuse(p, text, "'" + it->second + "' and '" + spec + "' are the same rule");
  }
}

// The value as the user meant it for this property, or UsageError.
Variant ValueFor(const PersistedProperty& p, std::string_view text) {
  switch (KindOf(p)) {
    case ValueKind::kText:
      return Variant(text);
    case ValueKind::kRules:
      CheckRules(p, text);
      return Variant(text);
    case ValueKind::kColour:
      if (auto colour = ReadColour(text)) return *colour;
      Refuse(p, text, "not a number");
    case ValueKind::kNumber:
      break;
  }
  Variant value = ReadSettingValue(text);
  if (value.type() == VarType::kString) {
    // The control would keep the text as it is ("1 " stays "1 ") or fail on it as it loads.
    Refuse(p, text,
           TrimSpaces(text) != text && ReadInteger(TrimSpaces(text)) ? "spaces around the number"
                                                                     : "not a whole number");
  }
  CheckRange(p, text, value);
  return value;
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
  const PersistedProperty* property = SettableProperty(name);
  if (!property) {
    throw UsageError("--set: unknown property '" + std::string(name) +
                     "' (known: " + SettableNamesText() + ")");
  }
  bag.Set(std::string(property->bag_key), ValueFor(*property, setting.substr(equals + 1)));
}

void CheckSettingsOnControl(const PropertyBag& settings) {
  if (settings.Count() == 0) return;
  HeadlessHost host;
  host.set_user_mode(HeadlessHost::UserMode::kRun);
  // No definition file: the probe is about the settings alone.
  host.bag().Set("DateDefFile", Variant(""));
  Velkoro probe(host);
  probe.Load();
  settings.ForEach([&](const std::string& bag_key, const Variant& value) {
    const PersistedProperty* p = PropertyOfBagKey(bag_key);
    if (!p || p->shape == SetterShape::kDesignTime) return;
    try {
      probe.SetProperty(p->name, value);
    } catch (const AutomationError& refused) {
      Refuse(*p, value.ToText(),
             "the control refuses it (error " + std::to_string(ReportedCode(refused)) + ")");
    }
  });
}

std::optional<std::string> WrongType(std::string_view bag_key, const Variant& value) {
  const PersistedProperty* p = PropertyOfBagKey(bag_key);
  if (!p) return std::nullopt;
  // Anything reads as text; only a number property can be given what is no number.
  if (KindOf(*p) == ValueKind::kText || KindOf(*p) == ValueKind::kRules) return std::nullopt;
  if (value.type() != VarType::kString || value.IsNumeric()) return std::nullopt;
  return "bag key '" + std::string(bag_key) + "' holds '" + value.ToText() + "', but " +
         std::string(p->name) + " takes " + Takes(*p);
}

}  // namespace velkoro::cli
