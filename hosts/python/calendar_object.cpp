/*
 * Runs one calendar control in a windowless host on behalf of a Python object. A call converts its
 * Python values to variants, runs the member inside Locked, and converts the result afterwards, so
 * the work on Python objects stays outside the stretch that runs without the interpreter lock.
 * Events and message boxes come back from the control during such a call; RaiseEvent and
 * ShowMessage take the interpreter lock again and put a Python failure into failure_. The
 * properties and methods that Python sees are generated from the automation member table, which
 * also supplies their help texts and the data for the type stubs.
 */
#include "calendar_object.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "load_defaults.h"
#include "py_dates.h"
#include "py_errors.h"
#include "props/property_table.h"
#include "py_values.h"
#include "view/grid_mapping.h"

namespace velkoro::python {
namespace py = pybind11;
using automation::Argument;
using automation::Member;
using automation::MemberKind;

namespace {

// None gives an empty bag, which leaves the properties to the host's load defaults. The whole dict
// is converted before anything is returned, so a bad key or value leaves the caller's present bag
// as it was.
HeadlessHost::PropertyBag BagOf(const py::object& bag) {
  HeadlessHost::PropertyBag out;
  if (bag.is_none()) return out;
  if (!py::isinstance<py::dict>(bag)) {
    throw py::type_error("bag must be a dict of bag keys and values, as save() returns");
  }
  for (const auto& [key, value] : bag.cast<py::dict>()) {
    if (!py::isinstance<py::str>(key)) throw py::type_error("bag keys must be str");
    // A bag key carries no declared type here, so the value is converted as a plain variant
    // according to its Python type.
    out.Set(key.cast<std::string>(), ToVariant(value, automation::ValueType::kVariant));
  }
  return out;
}

// Event parameters carry a type prefix in lower case (bln, int): the name without it reads as
// Python.
std::string_view WithoutTypePrefix(std::string_view name) {
  // Counts the leading small letters: blnCancel has three, leaving Cancel. A name entirely in
  // small letters, or one that starts with a capital, is returned whole, so the result is not
  // empty unless the name is. The result is a view into the argument's characters.
  size_t lower = 0;
  while (lower < name.size() && std::islower(static_cast<unsigned char>(name[lower]))) ++lower;
  if (lower > 0 && lower < name.size()) return name.substr(lower);
  return name;
}

// Finds a field by its Python spelling and returns its position, which is valid for the event's
// params, values and variants alike. The failure has to be an AttributeError, since hasattr and
// getattr with a default rely on that type when they go through __getattr__.
size_t FieldIndex(const PyEvent& e, const std::string& name) {
  for (size_t i = 0; i < e.event->params.size(); ++i) {
    if (EventFieldName(e.event->params[i].name) == name) return i;
  }
  throw py::attribute_error(std::string(e.event->name) + " has no field '" + name + "'");
}

std::string EventRepr(const PyEvent& e) {
  std::string text = std::string(e.event->name) + "(";
  // values runs parallel to params from the start and is no longer than it, as RaiseEvent fills
  // it, so the same index serves both.
  for (size_t i = 0; i < e.values.size(); ++i) {
    if (i > 0) text += ", ";
    text += EventFieldName(e.event->params[i].name) + "=" + std::string(py::repr(e.values[i]));
  }
  return text + ")";
}

// Handles attribute assignment on an event. An unknown name raises instead of creating a new
// attribute, so a misspelt field does not pass unnoticed.
void SetEventField(PyEvent& e, const std::string& name, py::handle value) {
  const size_t i = FieldIndex(e, name);
  const automation::EventParameter& param = e.event->params[i];
  if (!param.by_ref) {
    throw py::attribute_error(std::string(e.event->name) + "." + name +
                              " is read-only: only the by-reference fields can be answered");
  }
  // variants holds what RaiseEvent hands back to the control, values what Python reads, and both
  // must change together. values is made from the coerced variant, so reading the field back shows
  // the answer in its declared type. If the conversion or coercion throws, neither has changed.
  e.variants[i] = automation::Coerce(ToVariant(value, param.type), param.type);
  e.values[i] = ToPython(e.variants[i], param.type);
}

// Names are compared exactly, capitals included. The list of known names is put together just for
// the error text.
const automation::Event& EventNamed(const std::string& name) {
  for (const automation::Event& event : automation::Events()) {
    if (event.name == name) return event;
  }
  std::string names;
  for (const automation::Event& event : automation::Events()) {
    if (!names.empty()) names += ", ";
    names += event.name;
  }
  throw py::value_error("no event '" + name + "'; the calendar raises " + names);
}

// Runs a member. A platform failure ("Type mismatch") gets the member's name in front, since
// Python shows no other trace of which call it was; the control's own descriptions stay as they
// are.
template <typename Work>
Variant NamingMember(const Member& member, Work work) {
  try {
    return work();
  } catch (const AutomationError& error) {
    // A bare throw passes on the original exception object with its number and description
    // untouched.
    if (IsControlError(error)) throw;
    // The number is kept and the text is extended, for example to "AddOnDate: Type mismatch".
    throw AutomationError(error.number(), std::string(member.name) + ": " + error.description());
  }
}

}  // namespace

// Turns a parameter name into the field name Python uses. For lngDBColor the prefix goes first,
// leaving DBColor; B gets no underscore because a capital follows it, C gets one because it ends
// the run before a small letter, and the result is db_color. Field lookup, dir(), repr and the
// stub data all use this function, so they agree on the spelling.
std::string EventFieldName(std::string_view parameter) {
  const std::string_view name = WithoutTypePrefix(parameter);
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const bool upper = std::isupper(c) != 0;
    // A word starts at a capital after a small letter, or at the last capital of a run that a
    // small letter follows (DBColor: DB, Color).
    const bool after_lower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
    const bool ends_run = i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1])) &&
                          i + 1 < name.size() &&
                          std::islower(static_cast<unsigned char>(name[i + 1]));
    if (upper && (after_lower || ends_run)) out += '_';
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

// The host is fully set up before the control exists, because Load takes its properties, defaults
// and today's date from it.
PyCalendar::PyCalendar(bool law, const py::object& bag, const py::object& today) {
  const py::object day =
      today.is_none() ? py::module_::import("datetime").attr("date").attr("today")() : today;
  host_.set_today(DayOf(day, "today"));
  host_.set_user_mode(HeadlessHost::UserMode::kRun);
  HeadlessHost::PropertyBag defaults = HostLoadDefaults(LoadDefaults::kTodaysCalendar);
  // law=False changes a load default and not the bag, so a HolidayLaw entry in the caller's bag
  // still has the last word.
  if (!law) defaults.Set("HolidayLaw", Variant(int16_t{0}));
  host_.set_load_defaults(std::move(defaults));
  host_.bag() = BagOf(bag);
  // Both handlers capture this, so the object must stay at its address for as long as they are
  // installed; the destructor removes them.
  host_.set_event_handler(
      [this](EventId id, std::vector<Variant>& args) { RaiseEvent(id, args); });
  host_.set_message_observer([this](const HeadlessHost::ShownMessage& shown) { ShowMessage(shown); });
  // No callback can be registered yet, so events raised by this first load reach no Python code; a
  // message box shown during it still becomes a warning.
  Locked([&] {
    control_ = std::make_unique<Velkoro>(host_);
    control_->Load();
  });
}

// This body runs before the members are destroyed, so the handlers are gone before handlers_ and
// failure_, which they use.
PyCalendar::~PyCalendar() {
  // The control's last words reach no Python code: the calendar is going away.
  host_.set_event_handler({});
  host_.set_message_observer({});
}

void PyCalendar::KeepFailure(py::error_already_set& failure) {
  // The first failure is the cause and is kept; later ones from the same call are dropped. Parking
  // it here keeps a callback's exception from unwinding through the control's own code.
  if (!failure_) failure_ = std::move(failure);
}

// Called by the control in the middle of a member call. It shows the arguments to the callbacks as
// one event object and writes the by-reference answers back into args, where the control reads
// them.
void PyCalendar::RaiseEvent(EventId id, std::vector<Variant>& args) {
  // The lock must be held before handlers_ is looked at, because the map holds Python objects and
  // On changes it from Python.
  py::gil_scoped_acquire gil;
  const auto found = handlers_.find(id);
  // Once a callback has raised, the call is failing: later events of it reach no callback.
  if (failure_ || found == handlers_.end() || found->second.empty()) return;
  const automation::Event* event = automation::FindEvent(id);
  // The event starts with a copy of args as its variants; the loop below adds the matching Python
  // values in the same order.
  PyEvent fields{event, {}, args};
  for (size_t i = 0; i < args.size() && i < event->params.size(); ++i) {
    fields.values.push_back(ToPython(args[i], event->params[i].type));
  }
  // The event is moved into the Python object, so later assignments by callbacks land there and
  // the local fields no longer holds them.
  py::object shown = py::cast(std::move(fields));
  // A callback may add or remove callbacks: the ones registered when the event came are called.
  const std::vector<py::object> callbacks = found->second;
  try {
    // The callbacks run in the order they were registered and share the one event object: a later
    // one sees what an earlier one set and may overrule it.
    for (const py::object& callback : callbacks) callback(shown);
  } catch (py::error_already_set& failure) {
    KeepFailure(failure);
    // A change whose approval failed does not happen: a Before event is cancelled.
    if (const std::optional<size_t> cancel = event->ByRefIndex("Cancel")) {
      // Events without a by-reference Cancel parameter skip this. The other answers given before
      // the failure are not copied back, because the function returns here.
      args[*cancel] = Variant(true);
    }
    return;
  }
  // Read from the Python object, which holds the callbacks' assignments. By-value parameters are
  // left alone in args.
  const PyEvent& answered = shown.cast<const PyEvent&>();
  for (size_t i = 0; i < args.size() && i < event->params.size(); ++i) {
    if (event->params[i].by_ref) args[i] = answered.variants[i];
  }
}

// A warnings filter set to "error" makes warn raise; that exception is kept like a callback's, and
// the control carries on after its message box.
void PyCalendar::ShowMessage(const HeadlessHost::ShownMessage& shown) {
  py::gil_scoped_acquire gil;
  try {
    // A message box of the control is a notice to whoever runs the program.
    py::module_::import("warnings")
        .attr("warn")(py::str(shown.title + ": " + shown.text), py::handle(PyExc_RuntimeWarning),
                      2);
  } catch (py::error_already_set& failure) {
    KeepFailure(failure);
  }
}

// The variant is carried out of Locked and converted there, since making a Python object needs the
// interpreter lock. The declared result type guides the conversion.
py::object PyCalendar::Get(const Member& get) {
  const Variant value = Locked([&] {
    return NamingMember(get, [&] {
      return automation::Invoke(*control_, get, {});
    });
  });
  return ToPython(value, get.result);
}

void PyCalendar::Put(const Member& put, py::handle value) {
  // The assigned value is a put's last parameter, so its type decides the conversion. The
  // conversion comes before Locked, and a value of the wrong type therefore fails without reaching
  // the control.
  const Argument assigned = ToVariant(value, put.params.back().type);
  Locked([&] {
    NamingMember(put, [&] {
      return automation::Invoke(*control_, put, std::span(&assigned, 1));
    });
  });
}

// Lays positional and keyword arguments out in the member's declared order, converts each by its
// declared type and invokes the member.
py::object PyCalendar::Call(const Member& member, const py::args& args, const py::kwargs& kwargs) {
  std::vector<Argument> arguments;
  // Positional arguments beyond the declared ones are converted as plain variants and passed on;
  // their number is left for Invoke to judge.
  const auto declared = [&](size_t i) {
    return i < member.params.size() ? member.params[i].type : automation::ValueType::kVariant;
  };
  for (size_t i = 0; i < args.size(); ++i) arguments.emplace_back(ToVariant(args[i], declared(i)));
  for (const auto& [key, value] : kwargs) {
    const std::string name = key.cast<std::string>();
    size_t i = 0;
    while (i < member.params.size() && member.params[i].name != name) ++i;
    if (i == member.params.size()) {
      throw py::type_error(std::string(member.name) + "() has no parameter '" + name + "'");
    }
    // A slot that is already filled was given by position. An empty slot was opened by a later
    // parameter's keyword and may still be filled.
    if (i < arguments.size() && arguments[i]) {
      throw py::type_error(std::string(member.name) + "() got " + name + " twice");
    }
    // Keywords may come in a different order from the parameters. With P_DBColor given first, the
    // vector grows to two slots and slot 0 stays empty; P_Date then fills it. A slot left empty
    // reaches Invoke as an omitted argument.
    if (arguments.size() <= i) arguments.resize(i + 1);
    arguments[i] = ToVariant(value, declared(i));
  }
  const Variant result = Locked([&] {
    return NamingMember(member, [&] {
      return automation::Invoke(*control_, member, arguments);
    });
  });
  return ToPython(result, member.result);
}

void PyCalendar::Load(const py::object& bag) {
  // Converted before Locked, so a bad bag raises while the host still has its old one. A given bag
  // replaces the old one as a whole; the two are not merged.
  std::optional<HeadlessHost::PropertyBag> replacement;
  if (!bag.is_none()) replacement = BagOf(bag);
  Locked([&] {
    if (replacement) host_.bag() = std::move(*replacement);
    control_->Load();
  });
}

py::dict PyCalendar::Save() {
  // Emptying, saving and copying happen in one locked stretch, so another thread's call cannot
  // change the bag in between. The host keeps the saved bag, and a later load() without an
  // argument starts from it.
  const HeadlessHost::PropertyBag bag = Locked([&] {
    // Emptied first, the bag holds what the save writes and no key the control ignores.
    host_.bag().RemoveAll();
    control_->Save();
    return host_.bag();
  });
  py::dict out;
  bag.ForEach([&](const std::string& key, const Variant& value) {
    out[py::str(key)] = ToPython(value);
  });
  return out;
}

void PyCalendar::Click(py::handle day) {
  const DateKey clicked = DayOf(day, "day");
  const std::chrono::year_month_day c = clicked.YearMonthDay();
  // The date range ends with the year 9999, so the year fits 16 bits.
  const auto year = static_cast<int16_t>(YearNumber(c.year()));
  const auto month = static_cast<int16_t>(MonthNumber(c.month()));
  Locked([&] {
    // The user clicks a day of the month on show: the month is shown first, as a user would
    // move to it (a month outside the pages is the control's own error).
    control_->MoveDirectCal(year, month);
    // The grid cell is looked up from the date, and a day without a cell in that month's mapping
    // is not clicked.
    const std::optional<GridCell> cell = control_->MappingOf(year, month).CellOf(clicked);
    if (cell) control_->constituents().GridCal.ClickCell(cell->row, cell->col);
  });
}

py::object PyCalendar::DateInfo(py::handle day) {
  const double serial = SerialOf(day, "day");
  // The variant shares ownership of the info object, which keeps it alive until ToPython has
  // wrapped it outside the lock.
  const Variant info =
      Locked([&] { return Variant(std::shared_ptr<AutomationObject>(control_->DateInfo(serial))); });
  return ToPython(info);
}

// The event name is checked first, so a misspelt one raises even when callbacks are being removed.
void PyCalendar::On(const std::string& event, const py::object& callback) {
  const EventId id = EventNamed(event).id;
  if (callback.is_none()) {
    handlers_.erase(id);
    return;
  }
  if (!PyCallable_Check(callback.ptr())) {
    throw py::type_error("the callback for " + event + " must be callable or None");
  }
  // Callbacks add up: registering the same one twice has it called twice for an event.
  handlers_[id].push_back(callback);
}

namespace {

constexpr const char* kCalendarDoc = R"(The calendar control.

Calendar(law=True, bag=None, today=None) creates a control in run mode and loads it from bag (a dict
of bag keys and values, as save() returns), with the national holidays by the law of each day
(law=False: the HolyDay rules) and Rokuyou for 1873 to 2100 unless the bag says otherwise; today
is the date the control takes for today (default: datetime.date.today()). Loading reads the date
definition file DateDefFile names (DateDef.TXT) from the current folder, when there is one.

Every property of the control is an attribute under its own name (c.MultiSel = 1), every method a
method (c.AddOnDate(day), c.RestrictPage(2025, 1, 2025, 12)), an indexed property a method
(c.OnDays(0), c.DateInfo(day)). A value the control refuses raises velkoro.CalendarError with its
code (9010) and description; a value of the wrong type raises TypeError. A message box of the
control is issued as a RuntimeWarning.

Threads: a call runs without the interpreter lock, so calendars in several threads (one Calendar
per thread) run at once; a calendar shared between threads lets one call in at a time.)";

// The Python type of a declared type, as the signatures and the stubs name it.
std::string PythonType(automation::ValueType type) {
  using enum automation::ValueType;
  // There is no default label, so a compiler can point out a value type added later without a
  // Python name.
  switch (type) {
    case kVoid:
      return "None";
    case kI2:
    case kI4:
    case kOleColor:
      return "int";
    case kBool:
      return "bool";
    case kDate:
      return "datetime.date";
    case kBstr:
      return "str";
    case kVariant:
      return "Value";
    case kFont:
      return "Font";
    case kObject:
      return "Result";
  }
  return "Value";
}

// One attribute of Calendar: a property (a get without parameters, perhaps a put) or a method
// (a method, or a get with parameters such as OnDays(Index)).
struct Attribute {
  std::string_view name;
  const Member* get = nullptr;
  const Member* put = nullptr;
  const Member* call = nullptr;
  // All the table's entries under this name, in table order, for the help text to list their
  // declarations.
  std::vector<const Member*> members;
};

// Groups the member table by name, in order of first appearance. The get and put of MultiSel
// become one attribute, while OnDays, whose get takes an index, becomes a method. The result
// points into the table, and BindMembers keeps those pointers in its lambdas, so the table has to
// outlive them.
std::vector<Attribute> Attributes() {
  std::vector<Attribute> out;
  for (const Member& member : automation::Members()) {
    auto same = [&](const Attribute& a) { return a.name == member.name; };
    auto found = std::find_if(out.begin(), out.end(), same);
    // The reference is good for this pass of the loop; the next emplace_back may move the vector's
    // elements.
    Attribute& a = found != out.end() ? *found : out.emplace_back(Attribute{member.name, nullptr, nullptr, nullptr, {}});
    a.members.push_back(&member);
    if (member.kind == MemberKind::kGet && member.params.empty()) {
      a.get = &member;
    } else if (member.kind == MemberKind::kPut || member.kind == MemberKind::kPutRef) {
      // Where a name has both a put and a put by reference, the later one in the table is kept.
      a.put = &member;
    } else {
      a.call = &member;
    }
  }
  return out;
}

// "AddOnDate(self, P_Date: datetime.date, P_DBColor: Value = 'Default') -> None"
std::string Signature(const Member& member) {
  std::string text = std::string(member.name) + "(self";
  for (const automation::Parameter& p : member.params) {
    text += ", " + std::string(p.name) + ": " + PythonType(p.type);
    // repr writes the default as Python source, so a string default appears in quotes, as
    // 'Default' does above.
    if (p.default_value) text += " = " + std::string(py::repr(ToPython(*p.default_value)));
  }
  return text + ") -> " + PythonType(member.result);
}

// call decides the form, as it does in BindMembers. Without it the attribute is a property, and
// its get must be in the table, because its result type is read here.
std::string Documentation(const Attribute& a) {
  std::string doc;
  if (a.call) {
    doc = Signature(*a.call) + "\n\n";
  } else {
    doc = std::string(a.name) + ": " + PythonType(a.get->result) +
          (a.put ? "" : " (read-only)") + "\n\n";
    // Just the persisted properties have a table row with a description and a domain; the others
    // go straight to their declarations.
    if (const PersistedProperty* row = FindPersistedProperty(a.name)) {
      doc += std::string(row->description) + ".\nTakes " + TakesText(row->domain) + ".\n\n";
    }
  }
  for (const Member* member : a.members) doc += automation::Declaration(*member) + "\n";
  return doc;
}

// The attributes as data, for the type stubs' generator: (name, signature) for a method,
// (name, type, settable) for a property.
py::list InterfaceDescription() {
  // Built from the same grouping as BindMembers, so the stubs list the attributes that are bound.
  // A reader tells the two kinds apart by length: two items for a method, three for a property.
  py::list out;
  for (const Attribute& a : Attributes()) {
    if (a.call) {
      out.append(py::make_tuple(a.name, Signature(*a.call)));
    } else {
      out.append(py::make_tuple(a.name, PythonType(a.get->result), a.put != nullptr));
    }
  }
  return out;
}

// Gives a pair for each event: its name and a list of (field, type) pairs, with the field names
// spelt as on the Event object.
py::list EventDescription() {
  py::list out;
  for (const automation::Event& event : automation::Events()) {
    py::list fields;
    for (const automation::EventParameter& p : event.params) {
      fields.append(py::make_tuple(EventFieldName(p.name), PythonType(p.type)));
    }
    out.append(py::make_tuple(event.name, fields));
  }
  return out;
}

void BindMembers(py::class_<PyCalendar>& cls) {
  for (const Attribute& a : Attributes()) {
    const std::string name(a.name);
    const std::string doc = Documentation(a);
    if (a.call) {
      cls.def(
          name.c_str(),
          [call = a.call](PyCalendar& c, const py::args& args, const py::kwargs& kwargs) {
            return c.Call(*call, args, kwargs);
          },
          doc.c_str());
      continue;
    }
    // The lambdas copy the member pointer and do not refer to a, which is gone once the loop ends.
    py::cpp_function getter([get = a.get](PyCalendar& c) { return c.Get(*get); });
    // Left empty for a property without a put, which makes pybind11 bind it as read-only, so an
    // assignment raises AttributeError.
    py::cpp_function setter;
    if (a.put) {
      setter = py::cpp_function([put = a.put](PyCalendar& c, py::handle v) { c.Put(*put, v); });
    }
    cls.def_property(name.c_str(), getter, setter, doc.c_str());
  }
}

}  // namespace

// Event has no constructor for Python; its objects come from RaiseEvent. Its fields are served by
// __getattr__, which Python calls after the normal lookup has failed, so the name property is
// found first.
void BindCalendar(py::module_& m) {
  py::class_<PyEvent>(m, "Event",
                      "An event of the calendar as its callback sees it: the event's fields as "
                      "attributes; set cancel or db_color to answer.")
      .def_property_readonly("name", [](const PyEvent& e) { return e.event->name; })
      .def("__getattr__",
           [](const PyEvent& e, const std::string& name) { return e.values[FieldIndex(e, name)]; })
      .def("__setattr__", &SetEventField)
      .def("__dir__",
           [](const PyEvent& e) {
             // Fields served by __getattr__ are unknown to the default dir(), so they are listed
             // here for completion and inspection.
             py::list names;
             names.append("name");
             for (const auto& param : e.event->params) names.append(EventFieldName(param.name));
             return names;
           })
      .def("__repr__", &EventRepr);

  py::class_<PyCalendar> cls(m, "Calendar", kCalendarDoc);
  cls.def(py::init<bool, const py::object&, const py::object&>(), py::arg("law") = true,
          py::arg("bag") = py::none(), py::arg("today") = py::none())
      .def("load", &PyCalendar::Load, py::arg("bag") = py::none(),
           "load(bag: dict[str, Value] | None = None) -> None\n\nLoads the control again, from bag when one is given (else from the bag it has), as a "
           "host loads a control from its saved properties.")
      .def("save", &PyCalendar::Save, "save() -> dict[str, Value]\n\nThe persisted properties as a dict of bag keys and values.")
      .def("click", &PyCalendar::Click, py::arg("day"),
           "click(day: datetime.date) -> None\n\nClicks the day in the grid as a user would, after moving to its month: selects or "
           "deselects it with its events.")
      .def("date_info", &PyCalendar::DateInfo, py::arg("day"),
           "date_info(day: datetime.date) -> Result\n\nEverything the control knows of the day (its DateInfo): InfoDate, Tag, blnOnDate, "
           "blnHolyDay, blnFurikae, blnUserDate, TagUserDate, blnDisableDate, intRokuyou, "
           "RokuyouName, TagHolyDay.")
      .def("on", &PyCalendar::On, py::arg("event"), py::arg("callback"),
           "on(event: str, callback: Callable[[Event], None] | None) -> None\n\n"
           "Calls callback(event) when the control raises the event (BeforeOnDate, AfterOnDate, "
           "BeforeOffDate, AfterOffDate, BeforeCalMove, AfterCalMove); callback None removes the "
           "event's callbacks. Set event.cancel = True to cancel a Before event, event.db_color "
           "in AfterOnDate to colour the day.");
  // Adds the control's own members under their table names, beside the lower-case methods above,
  // which are written by hand because they work on the host or combine several steps.
  BindMembers(cls);
  m.def("_interface", &InterfaceDescription);
  m.def("_events", &EventDescription);
}

}  // namespace velkoro::python
