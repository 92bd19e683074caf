// Prints docs/properties.md: every settable property of the control, made from the property
// table (bag key, type, default, domain, when a value applies, description). scripts/update-docs
// writes the file with it; a test fails when the file and this differ.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/velkoro.h"
#include "dates/annual_rules.h"
#include "core/grid_font_properties.h"

namespace velkoro {
namespace {

std::string Code(std::string_view text) {
  std::string code(1, '`');
  code.append(text);
  code += '`';
  return code;
}

std::string TypeText(PropertyType type) {
  switch (type) {
    case PropertyType::kOleColor:
      return "OLE colour";
    case PropertyType::kVariant:
      return "Variant";
    case PropertyType::kI2:
      return "Integer";
    case PropertyType::kFont:
      return "Font";
    case PropertyType::kBool:
      return "Boolean";
  }
  return "Variant";
}

std::string ColourText(int32_t colour) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(colour));
  return Code(hex) + " (" + std::to_string(colour) + ")";
}

std::string DefaultText(const PersistedProperty& property) {
  const Variant& value = property.default_value;
  if (property.type == PropertyType::kFont) return "the container's font";
  if (property.name == "HolyDay")
    return "the national holidays, [below](#the-default-holiday-list)";
  if (property.type == PropertyType::kOleColor) return ColourText(value.ToI4());
  if (const std::string* text = value.AsString()) {
    return text->empty() ? "empty" : Code("\"" + *text + "\"");
  }
  return Code(value.DisplayText());
}

// The table's cells are short: the introduction says what an OLE colour is.
std::string AcceptsText(const Domain& domain) {
  if (domain.kind == Domain::Kind::kColour) return "an OLE colour";
  return TakesText(domain);
}

std::string AppliesText(const PersistedProperty& property) {
  if (property.shape != SetterShape::kDesignTime) return "at once";
  if (property.design_effect != PropertyEffect::kNone) return "design time only; shows at once in the designer";
  return "design time only; at the next load";
}

// Markdown table cells may not hold a bar.
std::string Cell(std::string text) {
  for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) {
    text.replace(at, 1, "\\|");
  }
  return text;
}

void WriteRow(std::ostream& out, std::initializer_list<std::string> cells) {
  out << '|';
  for (const std::string& cell : cells) out << ' ' << Cell(cell) << " |";
  out << '\n';
}

void WriteIntroduction(std::ostream& out) {
  out << "# Velkoro properties\n"
         "\n"
         "<!-- Made by velkoro-property-reference from the control's property table; "
         "scripts/update-docs writes it. Do not edit. -->\n"
         "\n"
         "Every property a host can set, in the order the control saves them. A program sets a "
         "property through the dispatch interface by its name; `velkoro --set NAME=VALUE` sets "
         "it by its name or its bag key before the control is loaded; a bag file (`velkoro props "
         "--save`, `--props FILE`) holds it under its bag key, which is not always the name "
         "(`FColorSunday` is saved as `SundayColor`, `FColorSaturday` as `SatudayColor`).\n"
         "\n"
         "- **Type**: *OLE colour* is `0x00BBGGRR` (255 is red, 0xFF0000 blue), or `0x80000000` "
         "plus a system colour index from 0 to 30 (`0x8000000F` is the button face); on the "
         "command line it is written in decimal. *Variant* keeps the type it was given: a text "
         "`\"1\"` stays text in the bag. *Integer* is 16 bits.\n"
         "- **Accepts**: at run time a value outside these is refused with error 9010 and stays "
         "stored without taking effect (a colour is refused when the grid or the surface cannot "
         "take it).\n"
         "- **Default**: the control's own. The `velkoro` command, scripts and the desktop demo "
         "load the control with `HolidayLaw` 1 and `RokuyouRange` 1 unless the bag or `--set` "
         "says otherwise (`--control-defaults` keeps the control's own).\n"
         "- **Applies**: *at once* repaints or rearranges the calendar as soon as the property is "
         "set. *Design time only* properties are refused at run time with error 9011; a "
         "designer sets them and they are used when the control is next loaded (the "
         "`velkoro` command sets them with `--set`, before loading).\n"
         "\n";
}

void WriteTable(std::ostream& out) {
  WriteRow(out, {"Property", "Bag key", "Type", "Default", "Accepts", "Applies", "What it does"});
  out << "|---|---|---|---|---|---|---|\n";
  for (const PersistedProperty& property : PersistedProperties()) {
    WriteRow(out, {Code(property.name), Code(property.bag_key), TypeText(property.type),
                   DefaultText(property), AcceptsText(property.domain), AppliesText(property),
                   std::string(property.description)});
  }
  for (const GridFontProperty& property : GridFontProperties()) {
    WriteRow(out, {Code(property.name), "none: saved within `Font`", TypeText(property.type),
                   "the font's", AcceptsText(property.domain), "at once, in both modes",
                   std::string(property.description)});
  }
}

void WriteDefaultHolidays(std::ostream& out) {
  out << "\n## The default holiday list\n"
         "\n"
         "`HolyDay` holds, unless it is set, these rules (`mm/dd` a fixed day, `mm-n-w` the n-th "
         "weekday w of the month, 1 Sunday to 7 Saturday); the vernal and autumnal equinox days "
         "are computed and need no rule.\n"
         "\n";
  WriteRow(out, {"Rule", "Holiday"});
  out << "|---|---|\n";
  std::string_view list = kDefaultHolidayList;
  while (!list.empty()) {
    const std::string_view entry = list.substr(0, list.find(','));
    list.remove_prefix(std::min(list.size(), entry.size() + 1));
    const size_t colon = entry.find(':');
    WriteRow(out, {Code(entry.substr(0, colon)), std::string(entry.substr(colon + 1))});
  }
}

}  // namespace
}  // namespace velkoro

int main() {
  try {
    velkoro::WriteIntroduction(std::cout);
    velkoro::WriteTable(std::cout);
    velkoro::WriteDefaultHolidays(std::cout);
  } catch (const std::exception& failure) {
    std::cerr << "velkoro-property-reference: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
