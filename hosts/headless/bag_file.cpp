/*
 * Turns a property bag into JSON text and back, with file reading and writing on top. WriteBagFile
 * goes through FormatBag, which hands each value to ToJson; ReadBagFile goes through ParseBag,
 * which parses the whole text with ParseJson and then hands each member to FromJson. The two
 * directions mirror each other: the form ToJson picks has to be one that FromJson turns back into
 * the same Variant type, so a change on one side needs its match on the other. The bag key travels
 * down through the helpers so that a refusal can name it.
 */
#include "bag_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "platform/errors.h"
#include "platform/file_output.h"
#include "platform/font.h"
#include "platform/ole_date.h"
#include "platform/text_file.h"
#include "props/property_table.h"

namespace velkoro {
namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it may stand as the last statement of a function that returns a value, as in
// ToJson and FromJson.
[[noreturn]] void Refuse(std::string_view key, std::string_view what) {
  throw BagFileError("bag key '" + std::string(key) + "': " + std::string(what));
}

bool FitsI2(int64_t v) {
  return v >= INT16_MIN && v <= INT16_MAX;
}
bool FitsI4(int64_t v) {
  return v >= INT32_MIN && v <= INT32_MAX;
}

// ---- Writing ----

Json Typed(std::string_view type) {
  // The JSON library reads a list of pairs that each start with a string as an object, so this
  // gives {"type": "I4"} and not an array.
  return Json{{"type", type}};
}

Json Typed(std::string_view type, Json value) {
  Json typed = Typed(type);
  typed["value"] = std::move(value);
  return typed;
}

// Text that the JSON writer would refuse is refused here, where the key is known.
const std::string& Utf8(std::string_view key, const std::string& text) {
  // The dump is made only for its exception, and its result is dropped. The same reference comes
  // back, so the check can wrap an expression, as ToJson does.
  try {
    (void)Json(text).dump();
  } catch (const Json::type_error&) {
    Refuse(key, "the text is not UTF-8");
  }
  return text;
}

Json DoubleJson(std::string_view key, double value) {
  // The JSON library writes NaN and infinity as null, which would read back as Null without any
  // error.
  if (!std::isfinite(value)) Refuse(key, "a double that is not finite cannot be saved");
  // A double without a fraction would be written like an integer and come back as one.
  if (std::trunc(value) == value) return Typed("R8", value);
  return value;
}

Json DateJson(std::string_view key, double serial) {
  if (!std::isfinite(serial)) Refuse(key, "a date that is not finite cannot be saved");
  if (InDateRange(serial)) {
    std::string text = DateTimeText(serial);
    std::optional<double> back = ParseDateTime(text);
    // The comparison is exact. 45427.5 gives "2024/05/15 12:00:00" and comes back equal, so the
    // text is kept; 45427.0123 lies 1062.72 seconds into the day, which whole seconds cannot
    // express, so the serial is written.
    if (back && *back == serial) return Typed("Date", text);
  }
  return Typed("Date", serial);
}

Json FontJson(const Font& font) {
  Json json = Typed("Font");
  // The ordered JSON type keeps members as they are added, so "type" stays first. These names must
  // match the font list in MembersOf, or the reader would refuse the file.
  json["name"] = font.name();
  json["size"] = font.size();
  json["bold"] = font.bold();
  json["italic"] = font.italic();
  return json;
}

Json ObjectJson(std::string_view key, const std::shared_ptr<AutomationObject>& object) {
  auto font = std::dynamic_pointer_cast<Font>(object);
  // The cast gives null both for an empty pointer and for an object of another class; the message
  // below tells the two apart.
  if (!font) {
    Refuse(key, object ? "an object of type " + std::string(object->TypeName()) + " cannot be saved"
                       : "Nothing cannot be saved");
  }
  // FontJson does not know the key, so the name is checked here; otherwise bad text would surface
  // as a JSON exception from the dump in FormatBag.
  Utf8(key, font->name());
  return FontJson(*font);
}

Json ToJson(std::string_view key, const Variant& value) {
  switch (value.type()) {
    case VarType::kEmpty:
      // Empty and Null are different values, and plain null already stands for Null.
      return Typed("Empty");
    case VarType::kNull:
      return nullptr;
    case VarType::kI2:
      return value.ToI2();
    case VarType::kI4: {
      int32_t v = value.ToI4();
      // PlainNumber narrows to 16 bits where it can, so a 32-bit 5 has to carry its type, while
      // 40000 comes back as 32-bit by itself.
      return FitsI2(v) ? Typed("I4", v) : Json(v);
    }
    case VarType::kR8:
      return DoubleJson(key, value.ToR8());
    case VarType::kBool:
      return value.ToBool();
    case VarType::kDate:
      return DateJson(key, value.ToDate());
    case VarType::kString:
      return Utf8(key, *value.AsString());
    case VarType::kObject:
      return ObjectJson(key, value.ToObject());
  }
  Refuse(key, "a value of unknown type");
}

// ---- Reading ----

std::optional<int64_t> IntegerOf(const Json& json) {
  // The unsigned test has to come first, as is_number_integer is true for unsigned numbers too,
  // and 9223372036854775808 would then turn negative. With no result here, PlainNumber goes on to
  // a double and IntegerValue refuses.
  if (json.is_number_unsigned()) {
    uint64_t v = json.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(v);
  }
  if (json.is_number_integer()) return json.get<int64_t>();
  return std::nullopt;
}

// Whole numbers pass as well, so an R8 value of 60 or a font size of 10 is converted to a double.
// `what` is the subject of the error message.
double FiniteNumber(std::string_view key, const Json& json, std::string_view what) {
  if (!json.is_number()) Refuse(key, std::string(what) + " must be a number");
  double v = json.get<double>();
  if (!std::isfinite(v)) Refuse(key, std::string(what) + " is out of range");
  return v;
}

Variant PlainNumber(std::string_view key, const Json& json) {
  // The narrowest type is tried first: 5 becomes 16-bit, 40000 becomes 32-bit, and 3000000000
  // falls through to a double.
  if (std::optional<int64_t> v = IntegerOf(json)) {
    if (FitsI2(*v)) return Variant(static_cast<int16_t>(*v));
    if (FitsI4(*v)) return Variant(static_cast<int32_t>(*v));
  }
  return Variant(FiniteNumber(key, json, "the number"));
}

// The members a typed value has besides "type", all of them required.
const std::vector<std::string_view>* MembersOf(std::string_view type) {
  // Static, so the returned pointers stay valid; null means the type name is unknown.
  static const std::vector<std::string_view> kNone, kValue{"value"},
      kFont{"name", "size", "bold", "italic"};
  if (type == "Empty") return &kNone;
  if (type == "I2" || type == "I4" || type == "R8" || type == "Date") return &kValue;
  if (type == "Font") return &kFont;
  return nullptr;
}

// Once this returns, the members are exactly the listed ones, so the at() calls in TypedValue and
// FontValue find what they ask for. Unknown names are reported before missing ones: {"type": "I4",
// "val": 5} is refused for 'val'.
void CheckMembers(std::string_view key, const Json& typed, std::string_view type,
                  const std::vector<std::string_view>& members) {
  for (const auto& [name, member] : typed.items()) {
    if (name == "type") continue;
    if (std::find(members.begin(), members.end(), name) == members.end()) {
      Refuse(key, "a value of type " + std::string(type) + " has no member '" + name + "'");
    }
  }
  for (std::string_view name : members) {
    if (!typed.contains(name)) {
      Refuse(key, "a value of type " + std::string(type) + " needs '" + std::string(name) + "'");
    }
  }
}

// A number written as 5.0 is refused, because IntegerOf gives nothing for a floating-point number.
// Any type other than "I2" is handled as I4, so callers must pass one of these two.
Variant IntegerValue(std::string_view key, const Json& json, std::string_view type) {
  std::optional<int64_t> v = IntegerOf(json);
  if (type == "I2") {
    if (!v || !FitsI2(*v)) Refuse(key, "an I2 value must be a whole number from -32768 to 32767");
    return Variant(static_cast<int16_t>(*v));
  }
  if (!v || !FitsI4(*v)) {
    Refuse(key, "an I4 value must be a whole number from -2147483648 to 2147483647");
  }
  return Variant(static_cast<int32_t>(*v));
}

Variant DateValue(std::string_view key, const Json& json) {
  if (json.is_string()) {
    std::optional<double> serial = ParseDateTime(json.get<std::string>());
    if (!serial) {
      Refuse(key, "'" + json.get<std::string>() + "' is not a date (yyyy/mm/dd[ H:mm:ss])");
    }
    return Variant::Date(*serial);
  }
  // The serial is not held to the range of the text form, since DateJson writes dates outside that
  // range as numbers.
  return Variant::Date(FiniteNumber(key, json, "a date"));
}

Variant FontValue(std::string_view key, const Json& json) {
  const Json& name = json.at("name");
  const Json& bold = json.at("bold");
  const Json& italic = json.at("italic");
  if (!name.is_string()) Refuse(key, "the font name must be text");
  if (!bold.is_boolean() || !italic.is_boolean()) {
    Refuse(key, "bold and italic must be true or false");
  }
  // The font starts with the default size, and the size from the file goes through set_size, whose
  // AutomationError can then be reported under the bag key.
  auto font = std::make_shared<Font>(name.get<std::string>(), Font().size(), bold.get<bool>(),
                                     italic.get<bool>());
  double size = FiniteNumber(key, json.at("size"), "the font size");
  try {
    font->set_size(size);
  } catch (const AutomationError&) {
    Refuse(key, "the font size is out of range");
  }
  return Variant(std::shared_ptr<AutomationObject>(std::move(font)));
}

Variant TypedValue(std::string_view key, const Json& json) {
  auto type_it = json.find("type");
  if (type_it == json.end() || !type_it->is_string()) {
    Refuse(key, "an object value needs a \"type\" text");
  }
  const std::string type = type_it->get<std::string>();
  const std::vector<std::string_view>* members = MembersOf(type);
  if (!members) Refuse(key, "unknown type '" + type + "'");
  CheckMembers(key, json, type, *members);
  // Empty and Font have no "value" member, so both must return before it is looked up below.
  if (type == "Empty") return Variant();
  if (type == "Font") return FontValue(key, json);
  const Json& value = json.at("value");
  if (type == "R8") return Variant(FiniteNumber(key, value, "an R8 value"));
  if (type == "Date") return DateValue(key, value);
  return IntegerValue(key, value, type);
}

Variant FromJson(std::string_view key, const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return Variant::Null();
    case Json::value_t::boolean:
      return Variant(json.get<bool>());
    case Json::value_t::string:
      return Variant(json.get<std::string>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return PlainNumber(key, json);
    case Json::value_t::object:
      return TypedValue(key, json);
    default:
      Refuse(key, "a list is not a property value");
  }
}

// Parses the text, refusing a member name that appears twice in one object (the parser would
// keep the last one silently).
Json ParseJson(std::string_view text) {
  // A stack with one set of names per object still open; a key belongs to the innermost, so the
  // same name in two different objects is no duplicate.
  std::vector<std::set<std::string>> open_objects;
  std::string bag_key;
  std::optional<std::string> duplicate;
  Json::parser_callback_t watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) open_objects.emplace_back();
    if (event == Json::parse_event_t::object_end) open_objects.pop_back();
    if (event == Json::parse_event_t::key) {
      const auto& name = parsed.get_ref<const std::string&>();
      // Depth 1 is a member of the root object. The name is remembered so that a duplicate deeper
      // down can be reported under its bag key.
      if (depth == 1) bag_key = name;
      // The insert comes first in the condition so that each name is recorded; only the first
      // duplicate is kept. It is thrown after parsing, so a syntax error takes precedence.
      if (!open_objects.back().insert(name).second && !duplicate) {
        duplicate = depth == 1 ? "bag key '" + name + "' appears twice"
                               : "bag key '" + bag_key + "': member '" + name + "' appears twice";
      }
    }
    return true;
  };
  Json root;
  try {
    root = Json::parse(text.begin(), text.end(), watch);
  } catch (const Json::exception& e) {
    throw BagFileError(std::string("not a JSON text: ") + e.what());
  }
  if (duplicate) throw BagFileError(*duplicate);
  return root;
}

}  // namespace

std::string FormatBag(const PropertyBag& bag) {
  Json root = Json::object();
  std::unordered_set<std::string> written;
  auto add = [&](const std::string& key, const Variant& value) {
    // ToJson checks values, not the key itself, and a key that is not UTF-8 would make the final
    // dump throw a JSON exception.
    Utf8(key, key);
    root[key] = ToJson(key, value);
    written.insert(key);
  };
  for (const PersistedProperty& p : PersistedProperties()) {
    std::string key(p.bag_key);
    if (const Variant* value = bag.Find(key)) add(key, *value);
  }
  // The order of these two passes is the order of members in the file; `written` keeps this one
  // from converting keys the first has already added.
  bag.ForEach([&](const std::string& key, const Variant& value) {
    if (!written.contains(key)) add(key, value);
  });
  return root.dump(2) + "\n";
}

PropertyBag ParseBag(std::string_view text) {
  Json root = ParseJson(text);
  if (!root.is_object()) throw BagFileError("a bag file holds one JSON object");
  // Everything is read into a new bag, so a refused file changes nothing the caller holds.
  PropertyBag bag;
  for (const auto& [key, value] : root.items()) bag.Set(key, FromJson(key, value));
  return bag;
}

void WriteBagFile(const std::filesystem::path& path, const PropertyBag& bag, bool overwrite) {
  // Formatting comes before the writer is created, so a refused value throws while the path is
  // still untouched.
  const std::string text = FormatBag(bag);
  ReplacingFileWriter out(path.string(), overwrite);
  out.Write(text);
  out.Commit();
}

PropertyBag ReadBagFile(const std::filesystem::path& path) {
  std::optional<std::string> text;
  int error = 0;
  try {
    // Failure arrives in two ways: as an AutomationError with its own description, or as an empty
    // result with the system's error number in `error`.
    text = ReadFileBytes(path.string(), kMaxInputFileBytes, &error);
  } catch (const AutomationError& refused) {
    throw BagFileError(refused.description());
  }
  if (!text) throw BagFileError("cannot read '" + path.string() + "': " + std::strerror(error));
  try {
    return ParseBag(*text);
  } catch (const BagFileError& e) {
    // ParseBag knows only the text, so the path is put in front of its message here.
    throw BagFileError(path.string() + ": " + e.what());
  }
}

}  // namespace velkoro
