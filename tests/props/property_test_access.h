#pragma once
// Empties a stored property member, which no setter can do for a colour (a colour converts to a
// 32-bit integer before it is stored), so that the getters' fallbacks can be seen.

#include "core/velkoro.h"

namespace velkoro {

struct PropertyTestAccess {
  static void EmptyDisableDateColor(Velkoro& c) { c.m_FColorDisableDate = Variant(); }
  static void EmptyControlBackColor(Velkoro& c) { c.m_BColorControl = Variant(); }
};

}  // namespace velkoro
