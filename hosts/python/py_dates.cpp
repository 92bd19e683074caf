/*
 * Converts between Python date objects and the calendar's days and OLE serials. Incoming values
 * pass through CivilDateOf, which checks type and range before any field is read; SerialOf adds
 * the time of day to that result. Outgoing values are built with the datetime C API, and a failed
 * creation is rethrown as the pending Python error. InitDates has to run first, because the type
 * checks and constructors go through the table it loads.
 */
#include "py_dates.h"

// The datetime C API lives in a table each translation unit loads for itself, so every use of it
// stays in this file.
#include <datetime.h>

#include <chrono>
#include <string>

namespace velkoro::python {
namespace py = pybind11;

namespace {

std::string TypeName(py::handle value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

std::chrono::year_month_day CivilDateOf(py::handle value, std::string_view what) {
  // The PyDateTime_GET macros read the object's memory without checking its type, so this test
  // must come before them.
  if (!IsDate(value)) {
    throw py::type_error(std::string(what) + " must be a datetime.date, not " + TypeName(value));
  }
  const int year = PyDateTime_GET_YEAR(value.ptr());
  // Only the lower bound needs a test, since datetime.date itself ends at year 9999.
  if (year < kMinDateYear) {
    throw py::value_error(std::string(what) + " " + std::string(py::str(value)) +
                          " is outside the dates the calendar takes, 0100-01-01 to 9999-12-31");
  }
  return std::chrono::year{year} /
         std::chrono::month{static_cast<unsigned>(PyDateTime_GET_MONTH(value.ptr()))} /
         std::chrono::day{static_cast<unsigned>(PyDateTime_GET_DAY(value.ptr()))};
}

}  // namespace

void InitDates() {
  PyDateTime_IMPORT;
  if (!PyDateTimeAPI) throw py::error_already_set();
}

bool IsDate(py::handle value) { return PyDate_Check(value.ptr()); }

DateKey DayOf(py::handle value, std::string_view what) {
  return DateKey(CivilDateOf(value, what));
}

double SerialOf(py::handle value, std::string_view what) {
  const DateKey day = DayOf(value, what);
  // A datetime is also a date, so both reach this point; a plain date has no time fields to read
  // and yields a whole-day serial.
  if (!PyDateTime_Check(value.ptr())) return ToSerial(day);
  const PyObject* t = value.ptr();
  // The clock fields are taken as written and tzinfo is not consulted. 18:00 gives 64800 seconds,
  // which is 0.75 of a day.
  const double seconds = PyDateTime_DATE_GET_HOUR(t) * 3600.0 +
                         PyDateTime_DATE_GET_MINUTE(t) * 60.0 + PyDateTime_DATE_GET_SECOND(t) +
                         PyDateTime_DATE_GET_MICROSECOND(t) / 1e6;
  return MakeSerial(day, seconds / static_cast<double>(kSecondsPerDay));
}

void CheckYear(int year) {
  if (year < kMinDateYear || year > kMaxDateYear) {
    throw py::value_error("year " + std::to_string(year) +
                          " is outside the years the calendar takes, 100 to 9999");
  }
}

void CheckYearMonth(int year, int month) {
  CheckYear(year);
  if (month < 1 || month > 12) {
    throw py::value_error("month " + std::to_string(month) + " is not 1 to 12");
  }
}

py::object DateObject(DateKey day) {
  const std::chrono::year_month_day c = day.YearMonthDay();
  PyObject* date = PyDate_FromDate(YearNumber(c.year()), MonthNumber(c.month()), DayNumber(c.day()));
  if (!date) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(date);
}

py::object DateOrDateTime(double serial) {
  // Rounding comes before the choice of type, and the day is taken from the rounded result, so a
  // time that rounds up to midnight belongs to the next day. Midnight itself comes back as a date,
  // not a datetime.
  const RoundedTime rounded = RoundTime(serial, kSecondsPerDay);
  if (rounded.units == 0) return DateObject(rounded.day);
  const std::chrono::year_month_day c = rounded.day.YearMonthDay();
  const auto seconds = static_cast<int>(rounded.units);
  // Splits seconds since midnight: 3661 gives 3661 / 3600 = 1, 61 % 60 = 1 and 3661 % 60 = 1, so
  // 01:01:01.
  PyObject* moment =
      PyDateTime_FromDateAndTime(YearNumber(c.year()), MonthNumber(c.month()), DayNumber(c.day()),
                                 seconds / 3600, seconds / 60 % 60, seconds % 60, 0);
  if (!moment) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(moment);
}

}  // namespace velkoro::python
