#pragma once
// The grid-font attributes as properties by name. They keep no member of their own: each one
// reads and changes the grid's current font object, which the "Font" key saves as a whole.

#include <string_view>
#include <vector>

#include "platform/variant.h"
#include "props/property_table.h"

namespace velkoro {

class VelkoroPrivate;

struct GridFontProperty {
  std::string_view name;
  int32_t dispid;
  PropertyType type;
  Domain domain;
  std::string_view description;  // one line, no full stop
  Variant (*get)(VelkoroPrivate&);
  // Converts the value to the attribute's type first (16 bits for the size, Boolean otherwise).
  void (*set)(VelkoroPrivate&, const Variant&);
};

const std::vector<GridFontProperty>& GridFontProperties();
const GridFontProperty* FindGridFontProperty(std::string_view name);

}  // namespace velkoro
