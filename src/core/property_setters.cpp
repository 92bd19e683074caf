// Reading and setting the properties by name. Each setter follows the shape its row in the
// property table names: applied and refused when applying fails, checked against the values it
// accepts, or refused outside the form designer. A refused value stays stored, and only a
// running application hears of the refusal.

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/velkoro_private.h"
#include "core/grid_font_properties.h"

namespace velkoro {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// A font object, or null for Nothing; any other value does not convert.
std::shared_ptr<Font> FontOf(const Variant& value) {
  std::shared_ptr<AutomationObject> object = value.ToObject();
  auto font = std::dynamic_pointer_cast<Font>(object);
  if (object && !font) Raise(PlatformError::kTypeMismatch);
  return font;
}

// The value as a host's call hands it over for the property's declared type.
Variant Declared(PropertyType type, const Variant& value) {
  switch (type) {
    case PropertyType::kOleColor:
      return Variant(value.ToI4());
    case PropertyType::kI2:
      return Variant(value.ToI2());
    case PropertyType::kBool:
      return Variant(value.ToBool());
    case PropertyType::kFont:
      return Variant(std::shared_ptr<AutomationObject>(FontOf(value)));
    case PropertyType::kVariant:
      return value;
  }
  return value;
}

// The comparison is numeric, as the host's language compares a variant with a number: Empty
// counts as 0, and a value that is no number at all is outside every numeric domain. A choice is
// one of its whole numbers (0.5 is neither 0 nor 1); a count is compared as it stands.
bool Accepted(const Domain& domain, const Variant& value) {
  if (!domain.IsNumber()) return true;
  double number = 0;
  if (!value.IsEmptyVariant()) {
    if (!value.IsNumeric()) return false;
    number = value.ToR8();
  }
  if (domain.kind == Domain::Kind::kChoice && number != std::trunc(number)) return false;
  return number >= domain.low && number <= domain.high;
}

[[noreturn]] void UnknownProperty(std::string_view name) {
  throw std::invalid_argument("no property named '" + std::string(name) + "'");
}

}  // namespace

std::vector<std::string_view> VelkoroPrivate::PropertyNames() {
  std::vector<std::string_view> names;
  for (const PersistedProperty& p : PersistedProperties()) names.push_back(p.name);
  for (const GridFontProperty& p : GridFontProperties()) names.push_back(p.name);
  return names;
}

Variant VelkoroPrivate::GetProperty(std::string_view name) {
  if (const PersistedProperty* p = FindPersistedProperty(name)) return PropertyValue(*p);
  if (const GridFontProperty* p = FindGridFontProperty(name)) return p->get(*this);
  UnknownProperty(name);
}

void VelkoroPrivate::SetProperty(std::string_view name, const Variant& value) {
  if (const PersistedProperty* p = FindPersistedProperty(name)) {
    SetByShape(*p, Declared(p->type, value));
    return;
  }
  if (const GridFontProperty* p = FindGridFontProperty(name)) {
    p->set(*this, value);
    return;
  }
  UnknownProperty(name);
}

Variant VelkoroPrivate::StoredOrFallback(const PersistedProperty& property) const {
  const Variant& value = Stored(property.id);
  if (!value.IsBlank()) return value;
  switch (property.when_empty) {
    case WhenEmpty::kAsStored:
      return value;
    case WhenEmpty::kDefault:
      return property.default_value;
    case WhenEmpty::kWhite:
      return Variant(kWhite);
    case WhenEmpty::kSurfaceBackColor:
      return Variant(host_.SurfaceBackColor());
  }
  return value;
}

Variant VelkoroPrivate::ValueInEffect(PropertyId id) const {
  return StoredOrFallback(RowOf(id));
}

void VelkoroPrivate::Store(PropertyId id, Variant value) {
  stored_[IndexOf(id)] = std::move(value);
  RefreshSetting(id);
}

void VelkoroPrivate::RefreshSetting(PropertyId id) {
  const PersistedProperty& row = RowOf(id);
  // The surface's back colour is the host's to change: it is read when it is needed.
  std::optional<Variant> in_effect;
  if (row.when_empty != WhenEmpty::kSurfaceBackColor) in_effect = StoredOrFallback(row);
  settings_.Update(row, Stored(id), in_effect);
}

int32_t VelkoroPrivate::StoredColor(PropertyId id) const {
  if (std::optional<int32_t> color = settings_.StoredColour(id)) return *color;
  return Stored(id).ToI4();
}

int32_t VelkoroPrivate::ColorInEffect(PropertyId id) const {
  // The colour the control paints with is the one its getter reports, fallback included: a
  // control saved before it was ever loaded stores some colours empty.
  if (std::optional<int32_t> color = settings_.ColourInEffect(id)) return *color;
  return ValueInEffect(id).ToI4();
}

int32_t VelkoroPrivate::PaintedColor(PropertyId id) const {
  // A colour the grid refuses stays stored and is what the getter reports, but painting a page
  // must not stop at it: the property's default is painted in its place, as loading does.
  if (std::optional<int32_t> color = settings_.PaintedColour(id)) return *color;
  const PersistedProperty& p = RowOf(id);
  const std::optional<int32_t> color = StoredOrFallback(p).AsI4();
  return color && IsValidOleColor(*color) ? *color : p.default_value.ToI4();
}

Variant VelkoroPrivate::PropertyValue(const PersistedProperty& property) {
  if (property.type == PropertyType::kFont) {
    return Variant(std::shared_ptr<AutomationObject>(CalFont()));
  }
  Variant value = StoredOrFallback(property);
  switch (property.type) {
    case PropertyType::kOleColor:
      return Variant(value.ToI4());
    case PropertyType::kI2:
      return Variant(value.ToI2());
    default:
      return value;
  }
}

void VelkoroPrivate::SetByShape(const PersistedProperty& property, const Variant& value) {
  switch (property.shape) {
    case SetterShape::kApplied:
      return SetApplied(property, value);
    case SetterShape::kChecked:
      return SetChecked(property, value);
    case SetterShape::kDesignTime:
      return SetDesignTime(property, value);
  }
}

void VelkoroPrivate::SetApplied(const PersistedProperty& property, const Variant& value) {
  auto set = [&] {
    try {
      StoreProperty(property, value);
      AnnounceProperty(property, Announce::kAfterStoring);
      // Some effects paint only the dates of one kind on the current page, and none at all when
      // there are none: the colour is checked first so that it is refused either way, rather
      // than failing at some later repaint.
      if (property.type == PropertyType::kOleColor) {
        ui_.lblColorCheck.SetBackColor(StoredColor(property.id));
      }
      RunPropertyEffect(property);
      AnnounceProperty(property, Announce::kAfterApplying);
    } catch (const AutomationError&) {
      if (user_mode_) RefuseProperty(ErrorCode::kBadArgumentValue, property.name, value);
    }
  };
  // At design time nothing is refused and the error state is left as it is.
  if (user_mode_) {
    errors_.Guard(set);
  } else {
    set();
  }
}

void VelkoroPrivate::SetChecked(const PersistedProperty& property, const Variant& value) {
  StoreProperty(property, value);
  AnnounceProperty(property, Announce::kAfterStoring);
  if (!user_mode_) {
    try {
      AnnounceProperty(property, Announce::kDesignModeOnly);
      RunPropertyEffect(property);
    } catch (const AutomationError&) {
      // The form designer is not told; the value shows its effect at the next load.
    }
    return;
  }
  errors_.Guard([&] {
    if (!Accepted(property.domain, value)) {
      RefuseProperty(ErrorCode::kBadArgumentValue, property.name, value);
    }
    RunPropertyEffect(property);
  });
}

void VelkoroPrivate::SetDesignTime(const PersistedProperty& property, const Variant& value) {
  if (user_mode_) {
    errors_.Guard([&] { RefuseProperty(ErrorCode::kNotAtRunTime, property.name, value); });
  }
  StoreProperty(property, value);
  try {
    AnnounceProperty(property, Announce::kAfterStoring);
    RunPropertyEffect(property);
  } catch (const AutomationError&) {
    // No check at design time: the value takes effect, or fails, when the control is loaded.
  }
}

void VelkoroPrivate::StoreProperty(const PersistedProperty& property, const Variant& value) {
  if (property.type == PropertyType::kFont) {
    m_CalFont = FontOf(value);
  } else {
    Store(property.id, value);
  }
}

void VelkoroPrivate::AnnounceProperty(const PersistedProperty& property, Announce when) {
  if (property.announce == when) host_.PropertyChanged(property.notification);
}

void VelkoroPrivate::RunPropertyEffect(const PersistedProperty& property) {
  RunEffect(user_mode_ ? property.run_effect : property.design_effect);
}

void VelkoroPrivate::RefuseProperty(ErrorCode code, std::string_view name, const Variant& value) {
  Fail(code, describe::Property(code, name, value.DisplayText()));
}

}  // namespace velkoro
