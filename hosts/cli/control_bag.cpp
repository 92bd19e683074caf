#include "control_bag.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/font.h"
#include "props/property_table.h"

namespace velkoro::cli {
namespace {

// The control's load gives up a font it cannot take without a word, as it must on a container;
// in a file a user wrote, such a value is a mistake to point out.
void RequireFont(const std::string& file, const PropertyBag& bag, const PersistedProperty& p) {
  const Variant* value = bag.Find(std::string(p.bag_key));
  if (!value) return;
  if (value->type() == VarType::kObject && std::dynamic_pointer_cast<Font>(value->ToObject())) {
    return;
  }
  throw BagFileError(file + ": bag key '" + std::string(p.bag_key) +
                     "': the value must be a font, {\"type\": \"Font\", \"name\": ..., \"size\": "
                     "..., \"bold\": ..., \"italic\": ...}");
}

bool IsControlKey(std::string_view key) {
  return std::ranges::any_of(PersistedProperties(),
                             [key](const PersistedProperty& p) { return p.bag_key == key; });
}

PropertyBag ReadPropsFile(const std::string& file, const IgnoredKeySink& ignored) {
  PropertyBag bag = ReadBagFile(file);
  for (const PersistedProperty& p : PersistedProperties()) {
    if (p.type == PropertyType::kFont) RequireFont(file, bag, p);
  }
  bag.ForEach([&](const std::string& key, const Variant&) {
    if (!IsControlKey(key)) ignored(file, key);
  });
  return bag;
}

}  // namespace

PropertyBag ControlBag(const std::optional<std::string>& props_file, const PropertyBag& settings,
                       const IgnoredKeySink& ignored) {
  PropertyBag bag = props_file ? ReadPropsFile(*props_file, ignored) : PropertyBag();
  settings.ForEach([&](const std::string& key, const Variant& value) { bag.Set(key, value); });
  return bag;
}

}  // namespace velkoro::cli
