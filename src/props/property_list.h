#pragma once
// The persisted properties as one compile-time list, in save order: each one's public name, its
// property-bag key and the kind of value a front end shows for it. Everything that needs one
// entry per property at compile time (the identifiers below, a front end's property
// declarations) expands this list; what the control does with each property is its row in
// props/property_table.cpp, which follows the same order.
//
//   X(Name, "BagKey", Kind)   Kind: Int (a whole number), Colour (an OLE colour), Text, Font
//
// This header needs nothing but the preprocessor, so that front ends and code generators can
// expand it without the control's headers.

// clang-format off
#define VELKORO_PERSISTED_PROPERTIES(X)        \
  X(BColorControl, "BackColor", Colour)        \
  X(BColorYoubi, "YoubiBackColor", Colour)     \
  X(FColorWeekDay, "CellForeColor", Colour)    \
  X(BColorCell, "CellBackColor", Colour)       \
  X(FColorDisableDate, "DisableDateColor", Colour) \
  X(BColorOnDate, "OnBackColor", Colour)       \
  X(FColorSunday, "SundayColor", Colour)       \
  X(FColorSaturday, "SatudayColor", Colour)    \
  X(FColorUserDate, "UserdayColor", Colour)    \
  X(Reki, "Reki", Int)                         \
  X(Youbi, "Youbi", Int)                       \
  X(FirstYoubi, "FirstYoubi", Int)             \
  X(SpanPrev, "SpanPrev", Int)                 \
  X(SpanFore, "SpanFore", Int)                 \
  X(CalFont, "Font", Font)                     \
  X(CalBorderStyle, "CalBorderStyle", Int)     \
  X(CalAppearance, "CalAppearance", Int)       \
  X(UseHolyDay, "UseHolyDay", Int)             \
  X(HolyDay, "HolyDay", Text)                  \
  X(DateDefFile, "DateDefFile", Text)          \
  X(UseMoveCmd, "UseMoveCmd", Int)             \
  X(MultiSel, "MultiSel", Int)                 \
  X(TipRokuyou, "TipRokuyou", Int)             \
  X(TipHolyDay, "TipHolyDay", Int)             \
  X(TipUserDate, "TipUserDate", Int)           \
  X(TipTag, "TipTag", Int)                     \
  X(DispTag, "DispTag", Int)                   \
  X(DispTagLen, "DispTagLen", Int)             \
  X(UserDate, "UserDate", Text)                \
  X(HolidayLaw, "HolidayLaw", Int)             \
  X(RokuyouRange, "RokuyouRange", Int)         \
  X(WeeklyOff, "WeeklyOff", Text)              \
  X(BusinessHolidays, "BusinessHolidays", Int) \
  X(ClosedDays, "ClosedDays", Text)            \
  X(OpenDays, "OpenDays", Text)                \
  X(FColorClosedDay, "FColorClosedDay", Colour) \
  X(BColorClosedDay, "BColorClosedDay", Colour) \
  X(DispKoyomi, "DispKoyomi", Int)             \
  X(TipKoyomi, "TipKoyomi", Int)
// clang-format on

#ifdef __cplusplus
#include <cstddef>

namespace velkoro {

// A persisted property, named as the host names it.
enum class PropertyId {
#define VELKORO_PROPERTY_ID(name, bag_key, kind) name,
  VELKORO_PERSISTED_PROPERTIES(VELKORO_PROPERTY_ID)
#undef VELKORO_PROPERTY_ID
};

inline constexpr size_t kPersistedPropertyCount = 0
#define VELKORO_PROPERTY_COUNT(name, bag_key, kind) +1
    VELKORO_PERSISTED_PROPERTIES(VELKORO_PROPERTY_COUNT)
#undef VELKORO_PROPERTY_COUNT
    ;

constexpr size_t IndexOf(PropertyId id) {
  return static_cast<size_t>(id);
}

}  // namespace velkoro
#endif
