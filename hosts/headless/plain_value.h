#pragma once
// A Variant as the plain kinds of value a host shows it as, in JSON or in its toolkit's own
// variant: nothing, a whole number, a real number, a truth value, a date, or text. Every host
// maps a Variant through this one function, so that they agree on each type's kind: I2 and I4
// are whole numbers, Empty and Null are nothing, an object is its default text.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/variant.h"

namespace velkoro {

// A date with its time of day, as the serial the Variant holds; each host writes it its own way.
struct PlainDate {
  double serial;
};

using PlainValue = std::variant<std::monostate, int32_t, double, bool, PlainDate, std::string>;

PlainValue PlainValueOf(const Variant& value);

}  // namespace velkoro
