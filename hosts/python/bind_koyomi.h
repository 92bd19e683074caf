#pragma once
// The module's functions over a day's calendar notes (暦注) and Japanese-era dates (和暦).

#include <pybind11/pybind11.h>

namespace velkoro::python {

void BindKoyomi(pybind11::module_& m);

}  // namespace velkoro::python
