#pragma once
// What each settable property means to a user, in one line, and the values it accepts where the
// setter's own check does not say it: the source of `velkoro --help` and of the property
// reference in docs/properties.md. Every name of Velkoro::PropertyNames() has exactly one entry.

#include <string_view>
#include <vector>

namespace velkoro {

struct PropertyDescription {
  std::string_view name;
  std::string_view meaning;  // one line, no full stop
  std::string_view values;   // empty where the type or the check says all (colours, 0 or 1)
};

const std::vector<PropertyDescription>& PropertyDescriptions();
// Null for a name without a description.
const PropertyDescription* FindPropertyDescription(std::string_view name);

}  // namespace velkoro
