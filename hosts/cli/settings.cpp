/*
 * Turns NAME=VALUE texts into typed values in a property bag and refuses what a property cannot
 * hold. AddSetting splits the text, finds the property and hands both to ValueFor, which picks a
 * reader by the property's domain; a refused value ends in Refuse, which throws UsageError before
 * the bag is written. CheckSettingsOnControl is meant for the filled bag and tries its values on a
 * throwaway control. WrongType looks at a single bag value and reports through its return value
 * instead of throwing.
 */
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
#include "platform/ole_color.h"
#include "platform/text.h"
#include "props/property_table.h"

namespace velkoro::cli {
namespace {

// In save order; the font is left out, as no command-line text can stand for a font object.
const std::vector<const PersistedProperty*>& SettableProperties() {
  // Built on the first call and kept for the run. The list holds pointers into what
  // PersistedProperties() returns, so that table must stay alive and must not move its elements.
  static const std::vector<const PersistedProperty*> settable = [] {
    std::vector<const PersistedProperty*> properties;
    for (const PersistedProperty& p : PersistedProperties()) {
      if (p.stored()) properties.push_back(&p);
    }
    return properties;
  }();
  return settable;
}

// Compares the name and the bag key of one property after the other, folded to upper case, so the
// first match in save order wins. Returns null when nothing matches, which AddSetting turns into
// an error.
const PersistedProperty* SettableProperty(std::string_view name) {
  const std::string upper = UpperAscii(name);
  for (const PersistedProperty* known : SettableProperties()) {
    if (UpperAscii(known->name) == upper || UpperAscii(known->bag_key) == upper) return known;
  }
  return nullptr;
}

// Compares exactly, unlike SettableProperty, since AddSetting stores values under the property's
// own spelling of the bag key. Callers must expect null for a key that is not settable.
const PersistedProperty* PropertyOfBagKey(std::string_view bag_key) {
  for (const PersistedProperty* known : SettableProperties()) {
    if (known->bag_key == bag_key) return known;
  }
  return nullptr;
}

// What was typed: the whole setting, and the name as the user wrote it, which messages echo.
struct Typed {
  // These are views into the caller's strings, so a Typed must not outlive the text it was made
  // from.
  std::string_view setting, name, value;
};

// Callers rely on this not returning: ReadColour reads its optional right after a check that ends
// here.
[[noreturn]] void Refuse(const PersistedProperty& p, const Typed& typed,
                         const std::string& reason) {
  throw UsageError("--set " + std::string(typed.setting) + ": " + reason + "; " +
                   std::string(typed.name) + " takes " + TakesText(p.domain));
}

// An optional sign and decimal digits only, so that "1.0" or " 1" stay text as typed.
std::optional<int64_t> ReadInteger(std::string_view text) {
  // One sign is taken off before the digit check: "-5" leaves "5", while "-" leaves nothing and
  // "+-5" leaves "-5", and both of those are refused.
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || negative)) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int64_t magnitude = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), magnitude).ec != std::errc()) {
    return std::nullopt;  // beyond 64 bits, far beyond any integer type
  }
  // The magnitude is at most 2^63 - 1, so negating it cannot overflow.
  return negative ? -magnitude : magnitude;
}

template <typename Int>
bool Fits(int64_t value) {
  return value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max();
}

// A colour as people write it: decimal, or 0x and hexadecimal digits; the 32 bits of the OLE
// colour, so that 0x8000000F and 2147483663 are the button face.
Variant ReadColour(const PersistedProperty& p, const Typed& typed) {
  const std::string_view text = typed.value;
  std::optional<int64_t> value;
  // Tells two failures apart: false means the text is no number at all, true with an empty value
  // means the digits are too many to read.
  bool digits_only = false;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    std::string_view digits = text.substr(2);
    digits_only = !digits.empty() &&
                  digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    uint64_t hex = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), hex, 16);
    if (digits_only && ec == std::errc() && end == digits.data() + digits.size()) {
      value = static_cast<int64_t>(hex);
    }
  } else {
    std::string_view digits =
        text.starts_with('-') || text.starts_with('+') ? text.substr(1) : text;
    digits_only =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    value = ReadInteger(text);
  }
  // The digit check comes first so that the message fits: "12a" is not a number, while 99999999999
  // is one but exceeds 0xFFFFFFFF.
  if (!digits_only) Refuse(p, typed, "not a number");
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > 0xFFFFFFFFll) {
    Refuse(p, typed, "beyond the 32 bits of a colour");
  }
  // Going through uint32_t keeps the bit pattern: 2147483663 is 0x8000000F and becomes
  // -2147483633, the same value that typing -2147483633 gives.
  const auto colour = static_cast<int32_t>(static_cast<uint32_t>(*value));
  if (!IsValidOleColor(colour)) Refuse(p, typed, "no OLE colour");
  return Variant(colour);
}

// Expects an integer or a Boolean; ValueFor has refused text before it calls this.
void CheckRange(const PersistedProperty& p, const Typed& typed, const Variant& value) {
  if (value.type() == VarType::kBool) {
    // A Boolean is tested by its automation number, so a domain of just 0 and 1 takes False but
    // refuses True, which is -1.
    if (!p.domain.Contains(value.ToBool() ? -1 : 0)) Refuse(p, typed, "True counts as -1");
    return;
  }
  if (!p.domain.Contains(value.ToI4())) Refuse(p, typed, "out of range");
}

// Checks the list without changing it; ValueFor then stores the text as typed, not in its
// canonical form.
void CheckRules(const PersistedProperty& p, const Typed& typed) {
  const std::string_view text = typed.value;
  RuleDict rules;
  try {
    rules = ParseDefinitionList(text);
  } catch (const AutomationError&) {
    Refuse(p, typed, "a spec appears twice");
  }
  // Specs written differently can stand for the same day ("1/1" and "01/01"); the control
  // would keep one of them silently.
  std::map<std::string, std::string> canonical;
  for (const std::string& spec : rules.Keys()) {
    const SpecKind kind = CheckDateSpec(spec);
    if (kind == SpecKind::kErr) Refuse(p, typed, "'" + spec + "' is no date rule");
    // Maps the canonical form to the spelling seen first, so the message can quote both. For "1/1"
    // and then "01/01" the second emplace adds nothing, and it->second is still "1/1".
    auto [it, added] = canonical.emplace(CanonicalSpec(spec, kind), spec);
    if (!added) Refuse(p, typed, "'" + it->second + "' and '" + spec + "' are the same rule");
  }
}

// The value as the user meant it for this property, or UsageError.
Variant ValueFor(const PersistedProperty& p, const Typed& typed) {
  const std::string_view text = typed.value;
  // The colour and rule domains have checks of their own, and the text, font and Boolean ones keep
  // the typed text as a string. Choices and numbers leave the switch to be read as a number or
  // Boolean and tested against the domain.
  switch (p.domain.kind) {
    case Domain::Kind::kColour:
      return ReadColour(p, typed);
    case Domain::Kind::kRules:
      CheckRules(p, typed);
      return Variant(text);
    case Domain::Kind::kChoice:
    case Domain::Kind::kNumbers:
      break;
    case Domain::Kind::kText:
    case Domain::Kind::kFont:
    case Domain::Kind::kBoolean:
      return Variant(text);
  }
  Variant value = ReadSettingValue(text);
  if (value.type() == VarType::kString) {
    // The control would keep the text as it is ("1 " stays "1 ") or fail on it as it loads.
    const bool spaced = TrimSpaces(text) != text && ReadInteger(TrimSpaces(text));
    Refuse(p, typed, spaced ? "spaces around the number" : "not a whole number");
  }
  CheckRange(p, typed, value);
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
  // The longest name sets the column: with a width of 10, a name of 4 letters gets 10 + 2 - 4 = 8
  // spaces. As width is the maximum, the unsigned subtraction cannot wrap.
  for (const PersistedProperty* known : SettableProperties()) {
    width = std::max(width, known->name.size());
  }
  std::string lines;
  for (const PersistedProperty* known : SettableProperties()) {
    lines += "  " + std::string(known->name) + std::string(width + 2 - known->name.size(), ' ');
    lines += known->description;
    if (known->bag_key != known->name) lines += " (bag key " + std::string(known->bag_key) + ")";
    lines += '\n';
  }
  return lines;
}

Variant ReadSettingValue(std::string_view text) {
  // The narrowest type that fits wins: 32767 becomes a 16-bit integer, 32768 a 32-bit one, and
  // 3000000000 fits neither and falls through to text.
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
  // Splits at the first "=", so the value may contain more of them: "A=b=c" is the name A with the
  // value "b=c".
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
  const Typed typed{setting, name, setting.substr(equals + 1)};
  // ValueFor throws before Set is reached, so a refused setting leaves the bag, and an earlier
  // value of the property, as it was.
  bag.Set(std::string(property->bag_key), ValueFor(*property, typed));
}

void CheckSettingsOnControl(const PropertyBag& settings) {
  if (settings.Count() == 0) return;
  HeadlessHost host;
  host.set_user_mode(HeadlessHost::UserMode::kRun);
  // No definition file: the probe is about the settings alone.
  host.bag().Set("DateDefFile", Variant(""));
  // The host is declared first so that it outlives the probe built on it, and its bag is filled
  // before Load, which reads it.
  Velkoro probe(host);
  probe.Load();
  // The values go onto one probe in bag order, so a later one is tried with the earlier ones in
  // place. The first refusal throws out of ForEach and ends the check.
  settings.ForEach([&](const std::string& bag_key, const Variant& value) {
    const PersistedProperty* p = PropertyOfBagKey(bag_key);
    if (!p || p->shape == SetterShape::kDesignTime) return;
    try {
      probe.SetProperty(p->name, value);
    } catch (const AutomationError& refused) {
      // The bag does not keep the text as typed, so the setting is rebuilt from the property's
      // name and the stored value. Refuse copies it into the message, so views into this local
      // string are enough.
      const std::string setting = std::string(p->name) + "=" + value.ToText();
      Refuse(*p, Typed{setting, p->name, {}},
             "the control refuses it (error " + std::to_string(ReportedCode(refused)) + ")");
    }
  });
}

std::optional<std::string> WrongType(std::string_view bag_key, const Variant& value) {
  const PersistedProperty* p = PropertyOfBagKey(bag_key);
  if (!p) return std::nullopt;
  // Anything reads as text; only a number property can be given what is no number.
  if (!p->domain.IsNumber() && p->domain.kind != Domain::Kind::kColour) return std::nullopt;
  // A string that counts as numeric passes too, so what gets reported is text that is no number.
  if (value.type() != VarType::kString || value.IsNumeric()) return std::nullopt;
  return "bag key '" + std::string(bag_key) + "' holds '" + value.ToText() + "', but " +
         std::string(p->name) + " takes " + TakesText(p->domain);
}

}  // namespace velkoro::cli
