#include "props/property_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
      "RokuyouRange"};
  std::vector<std::string> keys;
  for (const PersistedProperty& p : PersistedProperties()) keys.emplace_back(p.bag_key);
  EXPECT_EQ(keys, stored);
  // The font's row is the one without a stored member.
  const PersistedProperty* font = FindPersistedProperty("CalFont");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->bag_key, kFontBagKey);
  EXPECT_EQ(font->member, nullptr);
}

}  // namespace
}  // namespace velkoro
