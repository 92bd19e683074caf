#pragma once
// The property bag a container keeps for a control: bag keys to the values saved under them, in
// the order they were first written.

#include <string>

#include "platform/ordered_dict.h"
#include "platform/variant.h"

namespace velkoro {

using PropertyBag = OrderedDict<std::string, Variant>;

}  // namespace velkoro
