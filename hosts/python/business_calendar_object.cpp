/*
 * Answers business-day questions for Python by passing them to a private calendar control. The
 * constructor turns the settings into a property bag and four property puts; after that a call
 * checks its arguments, converts dates to serials, asks the control through WithControl and turns
 * the answer back into Python objects. The lambdas given to WithControl use plain numbers and
 * strings and touch no Python object, which must stay so because control calls run without the
 * interpreter lock. Checks made here raise ValueError or TypeError, while what the control refuses
 * comes back as its own error.
 */
#include "business_calendar_object.h"

#include <limits>
#include <string_view>
#include <utility>

#include "business/business_calendar.h"
#include "props/property_table.h"
#include "py_dates.h"

namespace velkoro::python {
namespace py = pybind11;

namespace {

// The days of a definition file as the control reads them from its DateDefFile: None reads no
// file (the control would otherwise read DateDef.TXT of the current folder). The control skips
// a file it cannot find, as a control on a form must; a path given here names a file the caller
// wants, so a missing one is an error.
py::dict DefinitionFileBag(const py::object& date_def) {
  py::dict bag;
  std::string path;
  if (!date_def.is_none()) {
    const py::object os = py::module_::import("os");
    const py::object fspath = os.attr("fspath")(date_def);
    // os.fspath refuses what is no path at all, but it lets a bytes path through, so the result
    // still has to be tested for str.
    if (!py::isinstance<py::str>(fspath)) {
      throw py::type_error("date_def must be a path (str or os.PathLike of str) or None");
    }
    if (!os.attr("path").attr("isfile")(fspath).cast<bool>()) {
      const py::object missing =
          py::module_::import("builtins")
              .attr("FileNotFoundError")(2, "no date definition file there", fspath);
      // The three constructor arguments fill errno, strerror and filename of the Python exception.
      // error_already_set takes over the error that is pending when it is constructed, so
      // PyErr_SetObject has to come first.
      PyErr_SetObject(missing.get_type().ptr(), missing.ptr());
      throw py::error_already_set();
    }
    path = fspath.cast<std::string>();
  }
  // The key goes into the bag for None as well, because a bag without it would leave the control
  // its default file name. The key's spelling comes from the property table, the same row the
  // control's property is described by.
  bag[py::str(std::string(RowOf(PropertyId::DateDefFile).bag_key))] = path;
  return bag;
}

// Sets a property of the control as a host sets it at run time, so a refused value raises the
// control's own error (9010 for a WeeklyOff of seven days off, 9012 for a malformed entry).
void SetProperty(PyCalendar& calendar, PropertyId id, py::handle value) {
  // Looks the put up by the property's table name and runs it through PyCalendar::Put, the path an
  // attribute assignment on Calendar takes, so both convert and refuse values alike.
  const automation::Member* put = automation::FindMember(RowOf(id).name, automation::kPutOrPutRef);
  calendar.Put(*put, value);
}

// The control's business-day calls take a day as a serial number; what is the argument's Python
// name, passed on for the error text.
double DaySerial(py::handle day, std::string_view what) {
  return ToSerial(DayOf(day, what));
}

py::object DayObject(double serial) {
  return DateObject(ToDateKey(serial));
}

// The control counts business days in 32 bits, which holds every span of the date range; a
// larger n could only leave the range.
int32_t DayCount(int64_t n) {
  // Tested before the cast, which would keep just the low 32 bits: 4294967297 would turn into 1
  // and give a plausible but wrong date. Both Add and Nth pass their n through here.
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
    throw py::value_error("n " + std::to_string(n) +
                          " is beyond the business days of 0100-01-01 to 9999-12-31");
  }
  return static_cast<int32_t>(n);
}

// Uses the parse as a test and drops its result, since RollBusinessDay takes the rule as text.
// Checking here makes an unknown rule a ValueError that lists the accepted names.
void CheckRule(const std::string& rule) {
  if (!ParseRollRule(rule)) {
    throw py::value_error(
        "rule must be 'following', 'preceding', 'modified-following' or "
        "'modified-preceding', not '" +
        rule + "'");
  }
}

// Equal dates pass, as a span of one day. ClosedDays needs this order; Count does without the
// check because a reversed span has a meaning there, a negative count.
void CheckOrder(py::handle start, py::handle end) {
  if (DayOf(end, "end") < DayOf(start, "start")) {
    throw py::value_error("end " + std::string(py::str(end)) + " is before start " +
                          std::string(py::str(start)) + ": give the earlier date first");
  }
}

}  // namespace

// calendar_ is built from settings_, not from the parameter, which has been moved from by then.
// This relies on settings_ being declared before calendar_ in the class, since members are
// initialised in declaration order. The control loads, definition file included, while calendar_
// is constructed, so the puts below act on a loaded control.
PyBusinessCalendar::PyBusinessCalendar(BusinessSettings settings)
    : settings_(std::move(settings)),
      calendar_(settings_.law, DefinitionFileBag(settings_.date_def), py::none()) {
  // A refused value throws out of the constructor and no object comes into being. With several bad
  // settings, the first in this order is the one reported.
  SetProperty(calendar_, PropertyId::WeeklyOff, py::str(settings_.weekly_off));
  SetProperty(calendar_, PropertyId::BusinessHolidays, py::int_(settings_.holidays ? 1 : 0));
  SetProperty(calendar_, PropertyId::ClosedDays, py::str(settings_.closed));
  SetProperty(calendar_, PropertyId::OpenDays, py::str(settings_.open));
}

bool PyBusinessCalendar::IsBusinessDay(py::handle day) {
  const double serial = DaySerial(day, "day");
  return calendar_.WithControl([&](Velkoro& c) { return c.IsBusinessDay(serial); });
}

// Arguments are checked in order, so a bad day is reported before an n that is too large. The
// control's answer is a serial, turned into a date once WithControl has returned.
py::object PyBusinessCalendar::Add(py::handle day, int64_t n) {
  const double serial = DaySerial(day, "day");
  const int32_t days = DayCount(n);
  return DayObject(
      calendar_.WithControl([&](Velkoro& c) { return c.AddBusinessDays(serial, days); }));
}

// For Monday 2025-01-06 to Friday 2025-01-10 with the default settings the answer is 5, and with
// the two dates swapped it is -5.
int32_t PyBusinessCalendar::Count(py::handle start, py::handle end) {
  const double from = DaySerial(start, "start");
  const double to = DaySerial(end, "end");
  return calendar_.WithControl([&](Velkoro& c) { return c.BusinessDaysBetween(from, to); });
}

// The rule is checked after the day and before the control is asked; day comes back unchanged when
// it is already a business day.
py::object PyBusinessCalendar::Roll(py::handle day, const std::string& rule) {
  const double serial = DaySerial(day, "day");
  CheckRule(rule);
  return DayObject(
      calendar_.WithControl([&](Velkoro& c) { return c.RollBusinessDay(serial, rule); }));
}

py::object PyBusinessCalendar::Nth(int year, int month, int64_t n) {
  // Has to precede the casts to int16_t below: a year of 70000 would otherwise wrap to 4464 and be
  // answered as if it had been asked for.
  CheckYearMonth(year, month);
  const int32_t nth = DayCount(n);
  return DayObject(calendar_.WithControl([&](Velkoro& c) {
    return c.NthBusinessDay(static_cast<int16_t>(year), static_cast<int16_t>(month), nth);
  }));
}

py::list PyBusinessCalendar::ClosedDays(py::handle start, py::handle end) {
  const double from = DaySerial(start, "start");
  const double to = DaySerial(end, "end");
  // Both dates have been converted by now, so a value of the wrong type has already been reported
  // under its own argument name and just the order is left to test.
  CheckOrder(start, end);
  // The result is taken out as a vector of plain values, so that the Python list can be built
  // after the control call has ended.
  const std::vector<ClosedDay> closed =
      calendar_.WithControl([&](Velkoro& c) { return c.ClosedDaysBetween(from, to); });
  // The list is created at its final length with unset slots, and the loop must fill all of them
  // before it is handed to Python.
  py::list out(closed.size());
  for (size_t i = 0; i < closed.size(); ++i) {
    out[i] = py::make_tuple(DateObject(closed[i].date), closed[i].status.reason);
  }
  return out;
}

// Written from the kept settings, without asking the control. law appears just when it is False,
// so a calendar with default settings prints as BusinessCalendar(weekly_off='0000011', closed='',
// open='', holidays=True, date_def=None).
std::string PyBusinessCalendar::Repr() const {
  // Python's repr does the quoting, so quotes, backslashes and line breaks within a setting come
  // out escaped.
  const auto text = [](const std::string& s) { return std::string(py::repr(py::str(s))); };
  return "BusinessCalendar(weekly_off=" + text(settings_.weekly_off) +
         ", closed=" + text(settings_.closed) + ", open=" + text(settings_.open) +
         ", holidays=" + (settings_.holidays ? "True" : "False") +
         ", date_def=" + std::string(py::repr(settings_.date_def)) +
         (settings_.law ? "" : ", law=False") + ")";
}

namespace {

constexpr const char* kBusinessCalendarDoc = R"(The business days of a working calendar.

BusinessCalendar(weekly_off='0000011', closed='', open='', holidays=True, date_def=None, *, law=True)

A day is a business day unless it is closed; a day is closed when it is
- a weekly day off: weekly_off is seven '0'/'1' from Monday to Sunday, '1' a day off
  ('0000011' Saturday and Sunday, '0000001' Sunday only; a week needs a working day);
- a holiday (national holidays by the law of each day, or with law=False by the HolyDay rules;
  the definition file's [OTHER] days), unless holidays=False (a business that works on them);
- a closure of closed: 'spec:name' entries joined by ',', each spec mm/dd, mm-n-w, yyyy/mm/dd
  or a range A..B of two mm/dd ('12/29..01/03:年末年始') or of two full dates;
except that a day of open (same syntax, the name optional) is a business day whatever the rest
says. date_def is the path of a date definition file whose [CLOSED] and [OPEN] lines add to
closed and open (None: no file).

Dates are datetime.date. A value of the wrong type raises TypeError; a date, year or month outside
0100-01-01..9999-12-31 or an unknown rule ValueError; a refused setting (weekly_off='1111111', an
entry without a name, a spec given twice), a result beyond the date range, or an n-th business
day the month does not have, velkoro.CalendarError with the calendar's code and description.

Every answer takes about the same time whatever n or the span: the calendar keeps running counts
of business days per year. A BusinessCalendar may be shared between threads; its calls take
turns.)";

}  // namespace

void BindBusinessCalendar(py::module_& m) {
  py::class_<PyBusinessCalendar>(m, "BusinessCalendar", kBusinessCalendarDoc)
      .def(py::init([](std::string weekly_off, std::string closed, std::string open, bool holidays,
                       py::object date_def, bool law) {
             // The initialiser goes by position and must follow the field order of
             // BusinessSettings. Three of the fields are strings, so swapping closed and open
             // would still compile. pybind11 takes ownership of the returned pointer.
             return new PyBusinessCalendar(BusinessSettings{std::move(weekly_off),
                                                            std::move(closed), std::move(open),
                                                            holidays, std::move(date_def), law});
           }),
           py::arg("weekly_off") = std::string(kDefaultWeeklyOff), py::arg("closed") = "",
           py::arg("open") = "", py::arg("holidays") = true, py::arg("date_def") = py::none(),
           py::kw_only(), py::arg("law") = true,
           "__init__(self, weekly_off: str = '0000011', closed: str = '', open: str = '', "
           "holidays: bool = True, date_def: str | os.PathLike | None = None, *, law: bool = "
           "True) -> None\n\nA working calendar of these rules; see the class's help.")
      .def("is_business_day", &PyBusinessCalendar::IsBusinessDay, py::arg("day"),
           "is_business_day(day: datetime.date) -> bool\n\nTrue when the day is not closed.")
      .def("add", &PyBusinessCalendar::Add, py::arg("day"), py::arg("n"),
           "add(day: datetime.date, n: int) -> datetime.date\n\nThe n-th business day after day "
           "(n > 0), before it (n < 0), or day itself (n = 0), as a spreadsheet's WORKDAY counts; "
           "day need not be a business day.")
      .def("count", &PyBusinessCalendar::Count, py::arg("start"), py::arg("end"),
           "count(start: datetime.date, end: datetime.date) -> int\n\nThe business days from "
           "start to end, both included, as NETWORKDAYS counts; negative (the count from end to "
           "start) when end is before start.")
      .def("roll", &PyBusinessCalendar::Roll, py::arg("day"), py::arg("rule") = "following",
           "roll(day: datetime.date, rule: str = 'following') -> datetime.date\n\nday when it is "
           "a business day, else the business day the rule picks: 'following' the next one, "
           "'preceding' the one before, 'modified-following' the next one unless that is in "
           "another month (then the one before), 'modified-preceding' the mirror of it.")
      .def("nth", &PyBusinessCalendar::Nth, py::arg("year"), py::arg("month"), py::arg("n"),
           "nth(year: int, month: int, n: int) -> datetime.date\n\nThe n-th business day of the "
           "month (1 the first), counted from its end when n < 0 (-1 the last).")
      .def("closed_days", &PyBusinessCalendar::ClosedDays, py::arg("start"), py::arg("end"),
           "closed_days(start: datetime.date, end: datetime.date) -> "
           "list[tuple[datetime.date, str]]\n\nThe closed days from start to end, both included, "
           "in date order, each with its reason: the holiday's or the closure's name, or '週休日' "
           "for a weekly day off.")
      .def("__repr__", &PyBusinessCalendar::Repr);
}

}  // namespace velkoro::python
