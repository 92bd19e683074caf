#pragma once
// The control's values in Python: a Variant becomes None, bool, int, float, str, a date or a
// wrapped object, and back; result objects are read-only Python objects whose attributes are
// their properties; the font object is velkoro.Font.

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "automation/registry.h"
#include "platform/font.h"
#include "platform/variant.h"

namespace velkoro {
class ResultObject;
}

namespace velkoro::python {

// A result object as Python sees it (TypeDateInfo, TypePage, ...): a snapshot, read-only.
struct PyResult {
  std::shared_ptr<const ResultObject> object;
};

// A Python value for an argument or a property of the declared type. An int for an OLE colour
// or a 32-bit parameter may be written as the unsigned 32-bit value (0x8000000F); an int that no
// automation number holds is an OverflowError, any other type a TypeError.
Variant ToVariant(pybind11::handle value, automation::ValueType declared);
// The value as Python shows it; an OLE colour as its unsigned 32-bit value.
pybind11::object ToPython(const Variant& value,
                          automation::ValueType declared = automation::ValueType::kVariant);

// Registers Font and the result class in the module.
void BindValues(pybind11::module_& m);

}  // namespace velkoro::python
