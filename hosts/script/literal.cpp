/*
 * Turns a Variant into script text by switching on its stored type, so 16-bit, 32-bit and double
 * values stay distinguishable in the output. Scalars are formatted directly, while objects are
 * tried as a result object, then as a font, and otherwise shown by type name. Object members go
 * back through the same formatter, so nested objects print inside their parent's braces. The
 * functions share no state and can be called in any order.
 */
#include "literal.h"

#include <cstdio>
#include <memory>

#include "automation/registry.h"
#include "core/result_objects.h"
#include "platform/font.h"
#include "platform/ole_date.h"

namespace velkoro::script {
namespace {

// A double prints as the runtime writes it when that text reads back as the same value, else with
// all 17 digits; it keeps a decimal point or an exponent, so that it reads back as a double.
std::string DoubleLiteral(double value) {
  std::string text = NumberText(value);
  double back = 0;
  if (!ParseNumber(text, back) || back != value) {
    // The longest output, such as -1.7976931348623157E+308, takes 24 characters plus the
    // terminator. The sum 0.1 + 0.2 needs this form, 0.30000000000000004, if its shorter text
    // reads back as 0.3.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17G", value);
    text = buf;
  }
  // Without the suffix, the double 2 would print as 2, which is the 16-bit literal.
  if (text.find_first_of(".E") == std::string::npos) text += ".0";
  return text;
}

// A serial outside the date range has no text form; it still prints, as its number.
std::string DateLiteral(double serial) {
  return "#" + (InDateRange(serial) ? DateTimeText(serial) : NumberText(serial)) + "#";
}

std::string Field(std::string_view name, const Variant& value) {
  return std::string(name) + "=" + FormatLiteral(value);
}

std::string ResultObjectText(const ResultObject& object) {
  std::string out = "{";
  const automation::ResultClass* cls = automation::FindResultClass(object.TypeName());
  bool first = true;
  auto append = [&](std::string_view name, const Variant& value) {
    if (!first) out += ", ";
    first = false;
    out += Field(name, value);
  };
  // A registered class fixes which properties print and in what order, and one the object does not
  // supply prints as a default Variant. An unregistered class prints whatever the object itself
  // lists.
  if (cls) {
    for (const auto& property : cls->properties) {
      append(property.name, object.Get(property.name).value_or(Variant()));
    }
  } else {
    for (const auto& [name, value] : object.Properties()) append(name, value);
  }
  return out + "}";
}

std::string FontText(const Font& font) {
  return "{" + Field("Name", font.name()) + ", " + Field("Size", font.size()) + ", " +
         Field("Bold", Variant(font.bold())) + ", " + Field("Italic", Variant(font.italic())) + "}";
}

std::string ObjectText(const std::shared_ptr<AutomationObject>& object) {
  if (!object) return "Nothing";
  if (auto* result = dynamic_cast<const ResultObject*>(object.get())) {
    return ResultObjectText(*result);
  }
  if (auto* font = dynamic_cast<const Font*>(object.get())) return FontText(*font);
  return "{" + std::string(object->TypeName()) + "}";
}

}  // namespace

std::string QuoteString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\"\"";
        break;
      // Doubled so that a backslash followed by the letter n in the text is not read back as a
      // line feed.
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::string Hex8(int32_t value) {
  // Eight digits and the terminator. The cast to unsigned keeps the bit pattern of negatives, so
  // -1 gives FFFFFFFF.
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(static_cast<uint32_t>(value)));
  return buf;
}

std::string FormatLiteral(const Variant& value) {
  switch (value.type()) {
    case VarType::kEmpty:
      return "Empty";
    case VarType::kNull:
      return "Null";
    case VarType::kI2:
      return std::to_string(value.ToI2());
    case VarType::kI4:
      return std::to_string(value.ToI4()) + "&";
    case VarType::kR8:
      return DoubleLiteral(value.ToR8());
    case VarType::kBool:
      return value.ToBool() ? "True" : "False";
    case VarType::kDate:
      return DateLiteral(value.ToR8());
    case VarType::kString:
      return QuoteString(*value.AsString());
    case VarType::kObject:
      return ObjectText(value.ToObject());
  }
  // Reached only when the type matches none of the cases above.
  return "Empty";
}

}  // namespace velkoro::script
