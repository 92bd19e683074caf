// The calendar font and the attributes of the grid's font object.

#include "core/velkoro_private.h"
#include "core/grid_font_properties.h"

namespace velkoro {
namespace {

constexpr std::string_view kCalFontSize = "CalFontSize";
constexpr std::string_view kCalFontBold = "CalFontBold";
constexpr std::string_view kCalFontItalic = "CalFontItalic";

}  // namespace

// The first call adopts the grid's own font object, not a copy, so later attribute changes to that
// object show through m_CalFont too. Save also comes through here and can therefore set the
// member.
std::shared_ptr<Font> VelkoroPrivate::CalFont() {
  if (!m_CalFont) m_CalFont = ui_.GridCal.Font();
  return m_CalFont;
}

void VelkoroPrivate::SetCalFont(std::shared_ptr<Font> font) {
  SetProperty("CalFont", Variant(std::shared_ptr<AutomationObject>(std::move(font))));
}

// Changes the grid's current font object in place, so whoever shares that object sees the change
// as well.
template <typename Change>
void VelkoroPrivate::ChangeGridFont(std::string_view name, const Variant& value, Change&& change) {
  // Unlike the other setters these raise in design mode too: a size the font refuses is a
  // mistake the designer should see.
  errors_.Guard([&] {
    try {
      change(*ui_.GridCal.Font());
    } catch (const AutomationError&) {
      RefuseProperty(ErrorCode::kBadArgumentValue, name, value);
    }
    // Font objects tell nobody of their changes; the grid tells its front ends.
    ui_.GridCal.FontChanged();
  });
}

// A fractional size is rounded: 8.25 reads as 8, so writing back the value just read can change
// the font.
int16_t VelkoroPrivate::CalFontSize() {
  return static_cast<int16_t>(RoundHalfEven(ui_.GridCal.Font()->size()));
}

// No range check is made here; the font itself decides, and its refusal becomes the control's
// error naming the property and the size.
void VelkoroPrivate::SetCalFontSize(int16_t size) {
  ChangeGridFont(kCalFontSize, Variant(size), [size](Font& font) { font.set_size(size); });
}

bool VelkoroPrivate::CalFontBold() {
  return ui_.GridCal.Font()->bold();
}

void VelkoroPrivate::SetCalFontBold(bool bold) {
  ChangeGridFont(kCalFontBold, Variant(bold), [bold](Font& font) { font.set_bold(bold); });
}

bool VelkoroPrivate::CalFontItalic() {
  return ui_.GridCal.Font()->italic();
}

void VelkoroPrivate::SetCalFontItalic(bool italic) {
  ChangeGridFont(kCalFontItalic, Variant(italic),
                 [italic](Font& font) { font.set_italic(italic); });
}

// Built on the first call and kept for the program's life, so pointers to its rows stay valid. The
// setters convert the value before Guard runs: a failed conversion leaves the error state as it
// was. The lambdas must stay without captures to fit the function pointers.
const std::vector<GridFontProperty>& GridFontProperties() {
  static const std::vector<GridFontProperty> table = {
      {kCalFontSize, 0x68030085, PropertyType::kI2, domain::Numbers(-32768, 32767, "points"),
       "size of the grid's font in whole points",
       [](VelkoroPrivate& c) { return Variant(c.CalFontSize()); },
       [](VelkoroPrivate& c, const Variant& v) { c.SetCalFontSize(v.ToI2()); }},
      {kCalFontBold, 0x68030084, PropertyType::kBool, domain::Boolean(), "the grid's font in bold",
       [](VelkoroPrivate& c) { return Variant(c.CalFontBold()); },
       [](VelkoroPrivate& c, const Variant& v) { c.SetCalFontBold(v.ToBool()); }},
      {kCalFontItalic, 0x68030083, PropertyType::kBool, domain::Boolean(),
       "the grid's font in italics", [](VelkoroPrivate& c) { return Variant(c.CalFontItalic()); },
       [](VelkoroPrivate& c, const Variant& v) { c.SetCalFontItalic(v.ToBool()); }},
  };
  return table;
}

// The match is exact, case included; a name that is not in the table gives nullptr.
const GridFontProperty* FindGridFontProperty(std::string_view name) {
  for (const auto& p : GridFontProperties()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace velkoro
