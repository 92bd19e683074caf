#pragma once
// The module's free functions over the calendar engine: holidays and Rokuyou.

#include <pybind11/pybind11.h>

namespace velkoro::python {

void BindEngine(pybind11::module_& m);

}  // namespace velkoro::python
