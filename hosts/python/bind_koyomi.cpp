/*
 * Registers the Python functions for a day's calendar notes, Japanese-era dates and fiscal years.
 * BindKoyomi first creates the two named tuple types, which KoyomiOf then fills from the notes of
 * one day. The other functions are thin wrappers around the era routines. Those report failure by
 * an empty optional or by a message in a variant, and the wrappers turn either into a Python
 * ValueError.
 */
#include "bind_koyomi.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "koyomi/day_notes.h"
#include "platform/wareki.h"
#include "py_dates.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::python {
namespace py = pybind11;

namespace {

py::str Text(std::string_view text) {
  return {text.data(), text.size()};
}

// Named tuples: immutable, compared and printed by their fields, as Python users expect of a
// value.
py::object NamedTuple(py::module_& m, const char* name, const char* fields, const char* doc) {
  // The module argument tells where the type can be found again, which pickle needs together with
  // the attribute set on m below. Without it, namedtuple would take the module from the calling
  // Python frame.
  py::object type = py::module_::import("collections")
                        .attr("namedtuple")(name, fields, py::arg("module") = "velkoro");
  type.attr("__doc__") = doc;
  m.attr(name) = type;
  return type;
}

// The Python types KoyomiOf calls to build its results; holding them here saves looking them up in
// the module on each call.
struct KoyomiTypes {
  py::object kyureki;
  py::object koyomi;
};

py::object KoyomiOf(const KoyomiTypes& types, py::handle day) {
  const DayNotes notes = NotesOf(DayOf(day, "day"));
  py::object kyureki = py::none();
  // Without a lunisolar date the field stays None instead of becoming a tuple of made-up numbers.
  if (notes.lunisolar) {
    const LunisolarDate& l = *notes.lunisolar;
    kyureki = types.kyureki(l.year, l.month, l.day, l.leap);
  }
  // The tuple is created at its final size and then filled slot by slot; a day without seasonal
  // days gives an empty tuple, not None.
  py::tuple zassetsu(notes.seasonal_days.size());
  for (size_t i = 0; i < notes.seasonal_days.size(); ++i)
    zassetsu[i] = Text(notes.seasonal_days[i]);
  // An empty text becomes None here, while an empty Rokuyou name below stays an empty string. The
  // casts to py::object give both branches of the conditional a common type.
  const py::object sekki =
      notes.solar_term.empty() ? py::object(py::none()) : Text(notes.solar_term);
  const py::object moon_age = notes.moon_age ? py::object(py::float_(*notes.moon_age)) : py::none();
  // The arguments are positional, so their order must match the field list given to NamedTuple in
  // BindKoyomi; changing just one of the two would put values under the wrong names.
  return types.koyomi(kyureki, sekki, zassetsu, notes.kanshi, notes.year_kanshi, moon_age,
                      Text(RokuyouNameOf(notes.rokuyou)));
}

std::string Wareki(py::handle day, const std::string& form) {
  const DateKey date = DayOf(day, "day");
  // The form is checked before the era, so a misspelt form on a day without an era is reported as
  // a bad form.
  const std::optional<WarekiForm> named = WarekiFormNamed(form);
  if (!named) {
    throw py::value_error("form must be 'long', 'short' or 'numeric', not '" + form + "'");
  }
  std::optional<std::string> text = FormatWareki(date, *named);
  if (!text) throw py::value_error(std::string(py::str(day)) + ": " + NoEraMessage());
  return *text;
}

py::object ParsedWareki(const std::string& text) {
  std::variant<DateKey, std::string> read = ParseWareki(text);
  // The variant holds either the date or the reason for refusing the text, so once the string is
  // ruled out std::get cannot throw.
  if (const std::string* refused = std::get_if<std::string>(&read)) throw py::value_error(*refused);
  return DateObject(std::get<DateKey>(read));
}

std::string Nendo(py::handle day) {
  std::optional<std::string> name = FiscalYearName(DayOf(day, "day"));
  // No name means the day lies before the first fiscal year named by an era; the message opens
  // with the day as Python prints it.
  if (!name) {
    throw py::value_error(std::string(py::str(day)) +
                          ": fiscal years named by era begin on 1868/04/01 (明治元年度)");
  }
  return *name;
}

}  // namespace

void BindKoyomi(py::module_& m) {
  KoyomiTypes types{
      NamedTuple(m, "Kyureki", "year month day leap",
                 "A date of the old lunisolar calendar (旧暦): year, month (1-12), day (1-30) "
                 "and leap (True in a leap month, 閏月). The year counts from its first month, "
                 "so a January day in the 11th or 12th month belongs to the year before."),
      NamedTuple(m, "Koyomi", "kyureki sekki zassetsu kanshi year_kanshi moon_age rokuyou",
                 "A day's calendar notes (暦注): kyureki (Kyureki, None outside 1873 to 2100), "
                 "sekki (the solar term, 二十四節気, whose moment falls on the day, else None), "
                 "zassetsu (the seasonal days, 雑節, a tuple), kanshi and year_kanshi (the "
                 "sexagenary names, 干支, of the day and of the year), moon_age (days since the "
                 "new moon at noon Japan time, to a tenth; None outside 1873 to 2100) and "
                 "rokuyou ('' outside 1873 to 2100).")};
  // The lambda captures types by value, which adds references that last as long as the function. A
  // capture by reference would dangle once BindKoyomi returns.
  m.def(
      "koyomi", [types](py::handle day) { return KoyomiOf(types, day); }, py::arg("day"),
      "koyomi(day: datetime.date) -> Koyomi\n\nThe day's calendar notes: its lunisolar date, "
      "solar term, seasonal days, sexagenary names, moon age and Rokuyou. The astronomical notes "
      "cover 1873 to 2100; the sexagenary names every day.");
  // The default form is given here because a function pointer carries no C++ default arguments; it
  // must be a name WarekiFormNamed knows.
  m.def("wareki", &Wareki, py::arg("day"), py::arg("form") = "long",
        "wareki(day: datetime.date, form: str = 'long') -> str\n\nThe day as a Japanese-era "
        "date: form 'long' 令和8年12月22日 (the first year 元年), 'short' R8.12.22, 'numeric' "
        "5081222 (era code, year, month, day). Days before 1868-01-01 are a ValueError.");
  m.def("parse_wareki", &ParsedWareki, py::arg("text"),
        "parse_wareki(text: str) -> datetime.date\n\nReads a Japanese-era date: 令和8年12月22日, "
        "令和元年5月1日, R8.12.22, R08/12/22, 5081222, full-width digits too. A text that is none, "
        "or a date outside its era (平成31年5月1日), is a ValueError that says how to write it.");
  m.def("nendo", &Nendo, py::arg("day"),
        "nendo(day: datetime.date) -> str\n\nThe fiscal year (年度, April to March) that holds "
        "the day, named by the era: 令和8年度. Days before 1868-04-01 are a ValueError.");
}

}  // namespace velkoro::python
