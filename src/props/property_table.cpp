/*
 * Builds the table of persisted properties once and serves it to callers by reference, so each of
 * them reads the same rows in the same order. The rows are assembled inside a member of Velkoro
 * because they hold pointers to that class's data members. The free functions go through that
 * member: one forwards the whole table, the other searches it by bag key for a default.
 */
#include "props/property_table.h"

#include "core/velkoro.h"

namespace velkoro {

const std::vector<PersistedProperty>& Velkoro::PersistedProperties() {
  using V = Velkoro;
  // The cast keeps the default a 16-bit integer; a plain int would make it a 32-bit one.
  auto i2 = [](int v) { return Variant(static_cast<int16_t>(v)); };
  auto i4 = [](int32_t v) { return Variant(v); };
  static const std::vector<PersistedProperty> table = {
      {"BackColor", &V::m_BColorControl, i4(defaults::kControlBackColor)},
      {"YoubiBackColor", &V::m_BColorYoubi, i4(kButtonFace)},
      {"CellForeColor", &V::m_FColorWeekDay, i4(defaults::kWeekdayColor)},
      {"CellBackColor", &V::m_BColorCell, i4(defaults::kCellBackColor)},
      {"DisableDateColor", &V::m_FColorDisableDate, i4(defaults::kDisableDateColor)},
      {"OnBackColor", &V::m_BColorOnDate, i4(kButtonFace)},
      {"SundayColor", &V::m_FColorSunday, i4(defaults::kSundayColor)},
      {"SatudayColor", &V::m_FColorSaturday, i4(defaults::kSaturdayColor)},
      {"UserdayColor", &V::m_FColorUserDate, i4(defaults::kUserDateColor)},
      {"Reki", &V::m_Reki, i2(0)},
      {"Youbi", &V::m_Youbi, i2(0)},
      {"FirstYoubi", &V::m_FirstYoubi, i2(0)},
      {"SpanPrev", &V::m_SpanPrev, i2(defaults::kSpan)},
      {"SpanFore", &V::m_SpanFore, i2(defaults::kSpan)},
      {"Font", nullptr, Variant()},
      {"CalBorderStyle", &V::m_CalBorderStyle, i2(1)},
      {"CalAppearance", &V::m_CalAppearance, i2(0)},
      {"UseHolyDay", &V::m_UseHolyDay, i2(1)},
      {"HolyDay", &V::m_HolyDay, Variant(kDefaultHolidayList)},
      {"DateDefFile", &V::m_DateDefFile, Variant(defaults::kDateDefFile)},
      {"UseMoveCmd", &V::m_UseMoveCmd, i2(1)},
      {"MultiSel", &V::m_MultiSel, i2(0)},
      {"TipRokuyou", &V::m_TipRokuyou, i2(0)},
      {"TipHolyDay", &V::m_TipHolyDay, i2(1)},
      {"TipUserDate", &V::m_TipUserDate, i2(1)},
      {"TipTag", &V::m_TipTag, i2(0)},
      {"DispTag", &V::m_DispTag, i2(0)},
      {"DispTagLen", &V::m_DispTagLen, i2(0)},
      {"UserDate", &V::m_UserDate, Variant("")},
  };
  return table;
}

// The qualifier matters: without it the function would call itself.
const std::vector<PersistedProperty>& PersistedProperties() { return Velkoro::PersistedProperties(); }

const Variant& DefaultOf(std::string_view bag_key) {
  // Static because a reference to it is returned; a local would dangle.
  static const Variant kNone;
  for (const auto& p : PersistedProperties()) {
    if (p.bag_key == bag_key) return p.default_value;
  }
  // Empty alone does not prove the key unknown, since the "Font" row's default is Empty too.
  return kNone;
}

}  // namespace velkoro
