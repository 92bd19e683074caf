// Every property a host can set is described once, in one line, for the help and the reference.

#include "props/property_descriptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/velkoro.h"

namespace velkoro {
namespace {

// Compares the two lists in both directions: first each property name must find its description,
// then each description must belong to a property.
TEST(PropertyDescriptions, DescribeEverySettablePropertyOnceInOneLine) {
  std::set<std::string_view> names;
  for (std::string_view name : Velkoro::PropertyNames()) {
    names.insert(name);
    const PropertyDescription* description = FindPropertyDescription(name);
    // Fatal, because the checks below dereference the pointer.
    ASSERT_NE(description, nullptr)
        << name
        << " has no description: add one to src/props/property_descriptions.cpp, then run "
           "scripts/update-docs";
    EXPECT_FALSE(description->meaning.empty()) << name;
    EXPECT_EQ(description->meaning.find('\n'), std::string_view::npos) << name;
    EXPECT_FALSE(description->meaning.ends_with('.')) << name;
  }
  std::set<std::string_view> described;
  // The reverse pass catches descriptions left behind by a removed or renamed property; insert()
  // reports false in second when a name comes twice.
  for (const PropertyDescription& description : PropertyDescriptions()) {
    EXPECT_TRUE(names.count(description.name)) << description.name << " is no property";
    EXPECT_TRUE(described.insert(description.name).second) << description.name << " twice";
  }
}

}  // namespace
}  // namespace velkoro
