#include "props/property_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid_font_properties.h"

namespace velkoro {
namespace {

// The keys a saved control's bag holds, in the order it writes them (the save follows the
// table). Files and forms saved by earlier versions hold exactly these spellings ("SatudayColor",
// "UserdayColor" among them), so a key renamed in the table would leave their values unread.
// Tests that set or read a bag in process take their keys from the table (test::BagKey); this
// one writes them all out.
TEST(PropertyTable, TheBagKeysAreTheStoredFormatInSaveOrder) {
  const std::vector<std::string> stored = {
      "BackColor",      "YoubiBackColor", "CellForeColor", "CellBackColor", "DisableDateColor",
      "OnBackColor",    "SundayColor",    "SatudayColor",  "UserdayColor",  "Reki",
      "Youbi",          "FirstYoubi",     "SpanPrev",      "SpanFore",      "Font",
      "CalBorderStyle", "CalAppearance",  "UseHolyDay",    "HolyDay",       "DateDefFile",
      "UseMoveCmd",     "MultiSel",       "TipRokuyou",    "TipHolyDay",    "TipUserDate",
      "TipTag",         "DispTag",        "DispTagLen",    "UserDate",      "HolidayLaw",
      "RokuyouRange",   "WeeklyOff",      "BusinessHolidays", "ClosedDays", "OpenDays",
      "FColorClosedDay", "BColorClosedDay", "DispKoyomi", "TipKoyomi"};
  std::vector<std::string> keys;
  for (const PersistedProperty& p : PersistedProperties()) keys.emplace_back(p.bag_key);
  EXPECT_EQ(keys, stored);
  // The font's row is the one without a stored member.
  const PersistedProperty* font = FindPersistedProperty("CalFont");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->bag_key, kFontBagKey);
  EXPECT_FALSE(font->stored());
}

// The help, the reference and the property pages print these as they stand.
TEST(PropertyTable, EveryPropertyIsDescribedInOneLineAndItsChoicesAreLabelledOrNone) {
  auto check = [](std::string_view name, std::string_view description, const Domain& domain) {
    EXPECT_FALSE(description.empty()) << name;
    EXPECT_EQ(description.find('\n'), std::string_view::npos) << name;
    EXPECT_FALSE(description.ends_with('.')) << name;
    EXPECT_LE(domain.low, domain.high) << name;
    if (domain.kind == Domain::Kind::kChoice && !domain.labels.empty()) {
      EXPECT_EQ(domain.labels.size(), static_cast<size_t>(domain.high - domain.low + 1)) << name;
    }
  };
  for (const PersistedProperty& p : PersistedProperties()) check(p.name, p.description, p.domain);
  for (const GridFontProperty& p : GridFontProperties()) check(p.name, p.description, p.domain);
}

// Front ends declare their properties from the compile-time list; its kind of each property must
// be what the row's domain holds, or a front end would show a colour as a plain number, or text
// as 0.
TEST(PropertyTable, TheListsKindOfEachPropertyIsItsDomains) {
  enum class Kind { Int, Colour, Text, Font };
  const std::vector<Kind> listed = {
#define LISTED_KIND(name, bag_key, kind) Kind::kind,
      VELKORO_PERSISTED_PROPERTIES(LISTED_KIND)
#undef LISTED_KIND
  };
  ASSERT_EQ(listed.size(), PersistedProperties().size());
  for (const PersistedProperty& p : PersistedProperties()) {
    Kind expected = Kind::Text;
    if (p.domain.IsNumber()) expected = Kind::Int;
    if (p.domain.kind == Domain::Kind::kColour) expected = Kind::Colour;
    if (p.domain.kind == Domain::Kind::kFont) expected = Kind::Font;
    EXPECT_EQ(listed[IndexOf(p.id)], expected) << p.name;
    EXPECT_EQ(&RowOf(p.id), &p) << p.name;
  }
}

TEST(PropertyTable, TakesTextSaysWhatTheDomainAccepts) {
  static constexpr std::string_view kThree[] = {"a", "b", "c"};
  struct Case {
    Domain domain;
    std::string_view takes;
  };
  const Case cases[] = {
      {domain::Switch(), "0 or 1"},
      {domain::Choice(kThree), "0 to 2"},
      {domain::Numbers(0, 32767, "months"), "a number of months from 0 to 32767"},
      {domain::Text("a file name"), "a file name"},
      {domain::Text(""), "text"},
      {domain::Boolean(), "True or False"},
  };
  for (const Case& c : cases) EXPECT_EQ(TakesText(c.domain), c.takes);
}

}  // namespace
}  // namespace velkoro
