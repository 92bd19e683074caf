/*
 * Turns the engine's C++ exceptions into Python ones. BindErrors creates the exception type and
 * registers a translator that pybind11 runs when a bound call throws. Both exception kinds end in
 * Translate, a CalendarError after conversion by ControlErrorOf. Translate splits the error number
 * into its high and low 16 bits: the high half tells control errors from platform ones, and the
 * low half is the code. The type must be created before the translator can run, as
 * RaiseCalendarError uses it through a static pointer.
 */
#include "py_errors.h"

#include <cstdint>
#include <exception>
#include <string>

#include "core/errors.h"
#include "dates/calendar_error.h"
#include "platform/errors.h"

namespace velkoro::python {
namespace py = pybind11;

namespace {

// The type object lives as long as the interpreter: the module holds a reference too.
PyObject* calendar_error_type = nullptr;

// Selects the high half of an error number; its complement leaves the code, so a low half of
// 0x2329 is code 9001.
constexpr uint32_t kFacilityMask = 0xFFFF0000u;

// Builds the instance by hand so that the attributes are on it before it is raised.
// PyErr_SetObject takes its own reference, so the local one may be released on return.
void RaiseCalendarError(int32_t code, int32_t number, const std::string& description) {
  py::object type = py::reinterpret_borrow<py::object>(calendar_error_type);
  py::object error = type(py::str("error " + std::to_string(code) + ": " + description));
  error.attr("code") = code;
  error.attr("number") = number;
  error.attr("description") = description;
  PyErr_SetObject(calendar_error_type, error.ptr());
}

// Null means that no built-in exception fits, and Translate then falls back to CalendarError with
// the platform's code.
PyObject* PythonTypeOf(PlatformError error) {
  switch (error) {
    case PlatformError::kTypeMismatch:
    case PlatformError::kInvalidUseOfNull:
    case PlatformError::kArgumentNotOptional:
    case PlatformError::kWrongNumberOfArguments:
      return PyExc_TypeError;
    case PlatformError::kOverflow:
      return PyExc_OverflowError;
    case PlatformError::kInvalidProcedureCall:
    case PlatformError::kInvalidPropertyValue:
    case PlatformError::kSubscriptOutOfRange:
      return PyExc_ValueError;
    case PlatformError::kMemberNotFound:
      return PyExc_AttributeError;
    default:
      return nullptr;
  }
}

void Translate(const AutomationError& error) {
  // Masking is done unsigned because a number with its top bit set is negative as an int32_t.
  const auto number = static_cast<uint32_t>(error.number());
  if (IsControlError(error)) {
    const auto code = static_cast<int32_t>(number & ~kFacilityMask);
    return RaiseCalendarError(code, error.number(), error.description());
  }
  const auto platform = static_cast<PlatformError>(number & ~kFacilityMask);
  if (PyObject* type = PythonTypeOf(platform)) {
    PyErr_SetString(type, error.description().c_str());
    return;
  }
  RaiseCalendarError(static_cast<int32_t>(platform), error.number(), error.description());
}

}  // namespace

bool IsControlError(const AutomationError& error) {
  return (static_cast<uint32_t>(error.number()) & kFacilityMask) ==
         static_cast<uint32_t>(kObjectErrorBase);
}

void BindErrors(py::module_& m) {
  calendar_error_type = PyErr_NewExceptionWithDoc(
      "velkoro.CalendarError",
      "An error of the calendar control: .code is its number (9001-9016 for the control's own "
      "errors, else the platform's), .description the control's text, .number the automation "
      "error number raised.",
      PyExc_RuntimeError, nullptr);
  if (!calendar_error_type) throw py::error_already_set();
  // The module gets a reference of its own, while the one from creation stays with the static
  // pointer. The type therefore survives even if the module attribute is deleted.
  m.add_object("CalendarError", py::reinterpret_borrow<py::object>(calendar_error_type));
  // An exception that matches neither handler leaves the lambda again, and pybind11 then offers it
  // to the next registered translator.
  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const AutomationError& error) {
      Translate(error);
    } catch (const CalendarError& error) {
      Translate(ControlErrorOf(error));
    }
  });
}

}  // namespace velkoro::python
