#pragma once
// The property bag a command loads the control from: the bag file given with --props, if any,
// with the --set settings on top.

#include <functional>
#include <optional>
#include <string>

#include "bag_file.h"

namespace velkoro::cli {

// Hears the keys of the bag file that are no property of the control: the control reads none of
// them, so a misspelt key would otherwise go unnoticed.
using IgnoredKeySink = std::function<void(const std::string& file, const std::string& key)>;

// The bag file (an empty bag without one), then each setting replacing the value of its key. A
// file that cannot be read, that is no bag file, or whose font is not a font raises BagFileError
// naming the file and the key at fault; nothing of such a file is used.
PropertyBag ControlBag(const std::optional<std::string>& props_file, const PropertyBag& settings,
                       const IgnoredKeySink& ignored);

}  // namespace velkoro::cli
