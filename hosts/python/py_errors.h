#pragma once
// How failures reach Python. The control's own errors are velkoro.CalendarError (a
// RuntimeError) with the code (9001-9016) and the control's description; the platform's failures
// become the Python exceptions a Python user expects of them: a type mismatch or a wrong number
// of arguments is a TypeError, an overflow an OverflowError, a refused value a ValueError, a
// missing member an AttributeError. A platform failure Python has no word for (a file that cannot
// be written, a key already present) is a CalendarError with the platform's number as its code.

#include <pybind11/pybind11.h>

#include "platform/errors.h"

namespace velkoro::python {

// True for one of the control's own errors (raised as the object-error base plus its code),
// false for a failure of the platform.
bool IsControlError(const AutomationError& error);

// Creates velkoro.CalendarError and registers the translation of the calendar's exceptions.
void BindErrors(pybind11::module_& m);

}  // namespace velkoro::python
