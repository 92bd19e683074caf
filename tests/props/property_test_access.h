#pragma once
// Seeds the per-date state (selection, disabled dates, tags, own colours) that the property
// setters repaint or drop, and reads it back, without going through the date methods.

#include <cstddef>

#include "core/velkoro.h"

namespace velkoro {

struct PropertyTestAccess {
  static void Select(Velkoro& c, DateKey day) {
    c.m_OnDays->Set(day, "");
    c.m_OnDaysList->Set(day, "");
    c.RefreshLastOnDate();
  }
  static void SelectWithColor(Velkoro& c, DateKey day, int32_t color) {
    Select(c, day);
    c.m_OnDateColors.Set(day, Variant(color));
  }
  static void Disable(Velkoro& c, DateKey day) { c.m_DisableDays.Set(day, ""); }
  static void Tag(Velkoro& c, double date, const Variant& tag) { c.m_DateTags.Set(date, tag); }
  static void OwnBackColor(Velkoro& c, double date, int32_t color) {
    c.m_DBColors.Set(date, color);
  }
  static void EmptyMember(Velkoro& c, Variant Velkoro::*member) { c.*member = Variant(); }
  static Variant Velkoro::*DisableDateColorMember() { return &Velkoro::m_FColorDisableDate; }
  static Variant Velkoro::*ControlBackColorMember() { return &Velkoro::m_BColorControl; }
  // Paints the selected page again, as a page change would.
  static void Repaint(Velkoro& c) { c.DispSelPage(); }

  static size_t SelectedCount(const Velkoro& c) { return c.m_OnDays->Count(); }
  static size_t SelectedListCount(const Velkoro& c) { return c.m_OnDaysList->Count(); }
  static size_t OwnSelectionColorCount(const Velkoro& c) { return c.m_OnDateColors.Count(); }
  static size_t TagCount(const Velkoro& c) { return c.m_DateTags.Count(); }
  static const Variant& LastOnDate(const Velkoro& c) { return c.m_LastOnDate; }
};

}  // namespace velkoro
