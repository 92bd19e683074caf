#pragma once
// BagKey("FColorSaturday"): the key under which the control keeps a persisted property in its
// property bag, looked up by the property's public name in the property table, so that tests
// never retype a stored key (some of them are historical spellings, such as "SatudayColor").
//
//   host.bag().Set(BagKey("HolidayLaw"), int16_t{1});
//
// A name the table does not persist throws std::invalid_argument, which fails the test with the
// name in its message.

#include <string>
#include <string_view>

namespace velkoro::test {

std::string BagKey(std::string_view property);

}  // namespace velkoro::test
