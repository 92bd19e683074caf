#pragma once
// Dates at the edge between Python and the calendar: datetime.date (and datetime.datetime) on the
// Python side, whole days and OLE date serials on ours. No timestamps cross this edge, so no time
// zone can shift a day.

#include <pybind11/pybind11.h>

#include <string_view>

#include "platform/ole_date.h"

namespace velkoro::python {

// Loads Python's datetime C API; the module's initialisation calls it once, before any other
// function here.
void InitDates();

bool IsDate(pybind11::handle value);

// The day of a datetime.date (a datetime.datetime gives its date). Anything else is a TypeError
// that names the argument; a year before 100 is a ValueError naming the range the calendar takes.
DateKey DayOf(pybind11::handle value, std::string_view what);
// The OLE date serial of a date, or of a datetime with its time of day.
double SerialOf(pybind11::handle value, std::string_view what);

// A year outside 100 to 9999, or a month outside 1 to 12, is a ValueError naming the range.
void CheckYear(int year);
void CheckYearMonth(int year, int month);

pybind11::object DateObject(DateKey day);
// A datetime.date for a whole day, else a datetime.datetime rounded to the second.
pybind11::object DateOrDateTime(double serial);

}  // namespace velkoro::python
