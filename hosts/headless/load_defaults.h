#pragma once
// The defaults the hosts load a control with where its bag holds no value. The hosts show
// today's calendar: the national holidays by the law of each day and Rokuyou for 1873 to 2100.
// Asked for, they load the control's own defaults instead.

#include "property_bag.h"

namespace velkoro {

enum class LoadDefaults { kTodaysCalendar, kControl };

// The values for ContainerSite::set_load_defaults: HolidayLaw and RokuyouRange 1 for today's
// calendar, nothing for the control's own defaults.
PropertyBag HostLoadDefaults(LoadDefaults which);

}  // namespace velkoro
