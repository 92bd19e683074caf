/*
 * Registers the Python functions that ask the calendar engine for holidays and Rokuyou. A call
 * turns its Python arguments into a DateKey or checked numbers, runs the query with the rule
 * source that law selects, and turns the result back into Python objects. The queries that return
 * lists run without the interpreter lock, so argument checks come before that stretch and the
 * building of tuples after it. Holiday names pass through one cache shared by these functions.
 */
#include "bind_engine.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "dates/date_primitives.h"
#include "holiday_queries.h"
#include "py_dates.h"

namespace velkoro::python {
namespace py = pybind11;

namespace {

HolidaySource SourceOf(bool law) { return law ? HolidaySource::kLaw : HolidaySource::kRules; }

// The Python text of a holiday's name. The names are few and live as long as the program, so
// each is decoded once; the texts are kept for the interpreter's lifetime (never released, as
// they may be asked for until the very end). Called with the interpreter lock held, which guards
// the map.
py::handle NameText(std::string_view name) {
  // The keys are views, not copies, so a name must point to storage that lasts as long as the
  // program; a view of a temporary string would leave a dangling key.
  static auto* texts = new std::unordered_map<std::string_view, PyObject*>();
  auto [at, added] = texts->try_emplace(name, nullptr);
  // release() hands the string's reference over to the map, so the returned handle is borrowed and
  // callers must add a reference of their own if they keep it.
  if (added) at->second = py::str(name.data(), name.size()).release().ptr();
  return at->second;
}

py::list HolidayTuples(const HolidayDays& holidays) {
  py::list out(holidays.size());
  for (size_t i = 0; i < holidays.size(); ++i) {
    // make_tuple takes its own reference to the cached name, so freeing the list leaves the cache
    // intact.
    out[i] = py::make_tuple(DateObject(holidays[i].date), NameText(holidays[i].name));
  }
  return out;
}

// The engine's work runs without the interpreter lock, so other threads go on meanwhile.
template <typename Work>
HolidayDays Unlocked(Work work) {
  // The lock is taken back when this goes out of scope, also when work() throws. Until then work
  // must not touch Python objects, which is why the callers capture plain C++ values.
  py::gil_scoped_release unlocked;
  return work();
}

constexpr const char* kLawDoc =
    "law=True takes the national holidays of the law in force on each day (the control's "
    "HolidayLaw 1); law=False the rules of the control's default HolyDay list with its equinox, "
    "substitute and sandwiched days.";

std::string Doc(const std::string& signature, const std::string& what) {
  return signature + "\n\n" + what + "\n\n" + kLawDoc;
}

}  // namespace

void BindEngine(py::module_& m) {
  // The string Doc returns lives until the end of this statement, which is enough as pybind11
  // keeps its own copy of the text. Because of kw_only, law must be given by name: is_holiday(d,
  // False) is a TypeError.
  m.def(
      "is_holiday",
      [](py::handle day, bool law) {
        return !HolidayNameOf(DayOf(day, "day"), SourceOf(law)).empty();
      },
      py::arg("day"), py::kw_only(), py::arg("law") = true,
      Doc("is_holiday(day: datetime.date, *, law: bool = True) -> bool",
          "True when the day is a national holiday, a substitute holiday (振替休日) or a "
          "sandwiched holiday (休日).")
          .c_str());
  m.def(
      "holiday_name",
      [](py::handle day, bool law) -> py::object {
        const std::string_view name = HolidayNameOf(DayOf(day, "day"), SourceOf(law));
        // An empty name is how the query says that the day is no holiday.
        if (name.empty()) return py::none();
        // Borrowing adds a reference for the caller; stealing instead would use up the one the
        // cache holds.
        return py::reinterpret_borrow<py::object>(NameText(name));
      },
      py::arg("day"), py::kw_only(), py::arg("law") = true,
      Doc("holiday_name(day: datetime.date, *, law: bool = True) -> str | None",
          "The name of the day's holiday, or None when the day is none.").c_str());
  m.def(
      "year_holidays",
      [](int year, bool law) {
        CheckYear(year);
        return HolidayTuples(Unlocked([&] { return YearHolidayList(year, SourceOf(law)); }));
      },
      py::arg("year"), py::kw_only(), py::arg("law") = true,
      Doc("year_holidays(year: int, *, law: bool = True) -> list[tuple[datetime.date, str]]",
          "The year's holidays as (date, name) tuples in date order.").c_str());
  m.def(
      "month_holidays",
      [](int year, int month, bool law) {
        CheckYearMonth(year, month);
        return HolidayTuples(
            Unlocked([&] { return MonthHolidayList(CalendarMonth(year, month), SourceOf(law)); }));
      },
      py::arg("year"), py::arg("month"), py::kw_only(), py::arg("law") = true,
      Doc("month_holidays(year: int, month: int, *, law: bool = True) -> "
          "list[tuple[datetime.date, str]]",
          "The month's holidays as (date, name) tuples in date order.").c_str());
  m.def(
      "between",
      [](py::handle start, py::handle end, bool law) {
        const DateKey first = DayOf(start, "start");
        const DateKey last = DayOf(end, "end");
        // Equal dates pass and give a range of one day. The message calls py::str, which needs the
        // interpreter lock, so this check must stay ahead of Unlocked.
        if (last < first) {
          throw py::value_error("end " + std::string(py::str(end)) + " is before start " +
                                std::string(py::str(start)) + ": give the earlier date first");
        }
        return HolidayTuples(Unlocked([&] { return HolidaysBetween(first, last, SourceOf(law)); }));
      },
      py::arg("start"), py::arg("end"), py::kw_only(), py::arg("law") = true,
      Doc("between(start: datetime.date, end: datetime.date, *, law: bool = True) -> "
          "list[tuple[datetime.date, str]]",
          "The holidays from start to end, both included, as (date, name) tuples in date "
          "order.")
          .c_str());
  m.def(
      "rokuyou",
      [](py::handle day) {
        const std::string_view name = RokuyouOf(DayOf(day, "day"));
        // The length is passed along because a string_view need not end in a null character.
        return py::str(name.data(), name.size());
      },
      py::arg("day"),
      "rokuyou(day: datetime.date) -> str\n\nThe day's Rokuyou (六曜): 先勝, 友引, 先負, 仏滅, 大安 or 赤口; '' outside 1873 to 2100.");
}

}  // namespace velkoro::python
