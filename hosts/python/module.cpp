// The compiled part of the velkoro package: the calendar engine's answers (holidays, Rokuyou) as
// functions over datetime.date, and the calendar control as velkoro.Calendar.

#include <pybind11/pybind11.h>

#include "bind_engine.h"
#include "bind_koyomi.h"
#include "business_calendar_object.h"
#include "calendar_object.h"
#include "py_dates.h"
#include "py_errors.h"
#include "py_values.h"

PYBIND11_MODULE(_velkoro, m) {
  m.doc() =
      "The Japanese calendar: national holidays by the law of each day, Rokuyou, calendar "
      "notes and Japanese-era dates, business days, and the calendar control. Dates are "
      "datetime.date; the functions may be called from any thread, "
      "and long ones run without the interpreter lock.";
  // Every docstring starts with the signature as Python users write it (datetime.date, not the
  // handle the binding receives).
  pybind11::options options;
  options.disable_function_signatures();
  velkoro::python::InitDates();
  velkoro::python::BindErrors(m);
  velkoro::python::BindValues(m);
  velkoro::python::BindEngine(m);
  velkoro::python::BindKoyomi(m);
  velkoro::python::BindCalendar(m);
  velkoro::python::BindBusinessCalendar(m);
  m.attr("__version__") = VELKORO_VERSION;
}
