/*
 * Builds the bag of fallback values for a load: two 16-bit integers for today's calendar,
 * otherwise an empty bag.
 */
#include "load_defaults.h"

#include <cstdint>

namespace velkoro {

PropertyBag HostLoadDefaults(LoadDefaults which) {
  PropertyBag defaults;
  if (which == LoadDefaults::kTodaysCalendar) {
    defaults.Set("HolidayLaw", Variant(int16_t{1}));
    defaults.Set("RokuyouRange", Variant(int16_t{1}));
  }
  return defaults;
}

}  // namespace velkoro
