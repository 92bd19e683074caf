/*
 * Sorts a Variant by its type tag into one of the plain kinds, with text as the fallback.
 */
#include "plain_value.h"

namespace velkoro {

PlainValue PlainValueOf(const Variant& value) {
  switch (value.type()) {
    case VarType::kEmpty:
    case VarType::kNull:
      return std::monostate{};
    case VarType::kI2:
    case VarType::kI4:
      return value.ToI4();
    case VarType::kR8:
      return value.ToR8();
    case VarType::kBool:
      return value.ToBool();
    case VarType::kDate:
      return PlainDate{value.ToDate()};
    case VarType::kString:
    case VarType::kObject:
      // Strings and objects leave the switch to share the display text below.
      break;
  }
  return value.DisplayText();
}

}  // namespace velkoro
