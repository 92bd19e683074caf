/*
 * Carries values across the border between Python and the control's Variants, and defines the
 * Python classes Font and Result. ToVariant picks the Variant type from the Python type, with the
 * declared type mattering only for integers; ToPython goes the other way and uses the declared
 * type only to show colours unsigned. Objects are shared, not copied: a Font wraps the same C++
 * object on both sides, and a PyResult holds a pointer to a const result object. Result
 * attributes, listings and reprs convert through ToPython too, so nested results become Result
 * objects in turn.
 */
#include "py_values.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/result_objects.h"
#include "plain_value.h"
#include "py_dates.h"

namespace velkoro::python {
namespace py = pybind11;
using automation::ValueType;

namespace {

constexpr int64_t kUint32Max = std::numeric_limits<uint32_t>::max();
// The largest whole numbers a double holds exactly.
constexpr int64_t kExactDoubleLimit = int64_t{1} << 53;

// The declared types for which an int above INT32_MAX is read as a 32-bit pattern instead of as a
// larger number.
bool IsColourLike(ValueType declared) {
  return declared == ValueType::kOleColor || declared == ValueType::kI4;
}

// Picks the narrowest form that holds the number: 5 becomes an int16_t and 40000 an int32_t.
// 0x8000000F (2147483663) exceeds INT32_MAX, so for a colour it is stored as the int32_t with the
// same bits, -2147483633, while for a double parameter it becomes 2147483663.0. The order of the
// tests matters, since each range includes the ones before it.
Variant IntegerVariant(py::handle value, ValueType declared) {
  int overflow = 0;
  const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
  // -1 is both a legitimate value and the failure result, so only a pending Python error tells
  // them apart. An int too wide for long long sets overflow instead and raises nothing here.
  if (number == -1 && PyErr_Occurred()) throw py::error_already_set();
  if (overflow == 0) {
    if (number >= INT16_MIN && number <= INT16_MAX) return Variant(static_cast<int16_t>(number));
    if (number >= INT32_MIN && number <= INT32_MAX) return Variant(static_cast<int32_t>(number));
    // 0x80000000 and up: the bit pattern of a 32-bit colour or flag value.
    if (IsColourLike(declared) && number > 0 && number <= kUint32Max) {
      return Variant(static_cast<int32_t>(static_cast<uint32_t>(number)));
    }
    // Both limits are excluded because beyond 2^53 neighbouring integers share a double: 2^53 + 1
    // would be stored as 2^53.
    if (number > -kExactDoubleLimit && number < kExactDoubleLimit) {
      return Variant(static_cast<double>(number));
    }
  }
  throw py::value_error(std::string(py::str(value)) +
                        " is too large for the calendar, whose numbers are 32-bit integers or "
                        "doubles");
}

std::string TypeName(py::handle value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

// Font and result objects keep their identity as wrapped objects; any other kind of object is
// reduced to its default text. A null pointer becomes None.
py::object ObjectToPython(const std::shared_ptr<AutomationObject>& object) {
  if (!object) return py::none();
  if (auto font = std::dynamic_pointer_cast<Font>(object)) return py::cast(font);
  if (auto result = std::dynamic_pointer_cast<const ResultObject>(object)) {
    return py::cast(PyResult{result});
  }
  return py::str(object->DefaultText());
}

std::string ResultRepr(const PyResult& self) {
  std::string text = std::string(self.object->TypeName()) + "(";
  bool first = true;
  for (const auto& [name, value] : self.object->Properties()) {
    if (!first) text += ", ";
    first = false;
    text += std::string(name) + "=" + std::string(py::repr(ToPython(value)));
  }
  return text + ")";
}

// Python calls __getattr__ only after the normal look-up has failed, so type_name and _asdict take
// precedence over a property. The AttributeError raised for an unknown name is what lets hasattr
// and getattr with a default work.
py::object ResultAttribute(const PyResult& self, const std::string& name) {
  // Python spells attributes exactly; the registry's look-up ignores letter case.
  const std::optional<automation::BoundProperty> property =
      automation::BoundProperty::Find(self.object->TypeName(), name);
  if (!property || property->property().name != name) {
    throw py::attribute_error(std::string(self.object->TypeName()) + " has no property '" +
                              name + "'");
  }
  Variant scratch;
  return ToPython(property->Read(*self.object, scratch));
}

}  // namespace

Variant ToVariant(py::handle value, ValueType declared) {
  if (value.is_none()) return Variant();
  // bool is a subclass of int in Python, so it has to be tested before PyLong_Check; otherwise
  // True would arrive as the number 1.
  if (PyBool_Check(value.ptr())) return Variant(value.ptr() == Py_True);
  if (PyLong_Check(value.ptr())) return IntegerVariant(value, declared);
  if (PyFloat_Check(value.ptr())) return Variant(PyFloat_AsDouble(value.ptr()));
  if (PyUnicode_Check(value.ptr())) return Variant(value.cast<std::string>());
  if (IsDate(value)) return Variant::Date(SerialOf(value, "a date"));
  if (py::isinstance<Font>(value)) {
    // The Variant receives the Python object's own shared_ptr, so the font stays one object, kept
    // alive by whichever side holds it last.
    return Variant(std::shared_ptr<AutomationObject>(value.cast<std::shared_ptr<Font>>()));
  }
  if (py::isinstance<PyResult>(value)) {
    // Variant holds pointers to non-const objects, so const is cast away just to pass the result
    // through; PyResult itself keeps it const.
    auto object = std::const_pointer_cast<ResultObject>(value.cast<const PyResult&>().object);
    return Variant(std::shared_ptr<AutomationObject>(object));
  }
  throw py::type_error("the calendar takes None, bool, int, float, str, datetime.date or "
                       "velkoro.Font, not " +
                       TypeName(value));
}

py::object ToPython(const Variant& value, ValueType declared) {
  if (value.type() == VarType::kObject) return ObjectToPython(value.ToObject());
  // Reverses the reinterpretation in IntegerVariant: a stored -2147483633 is shown as 2147483663,
  // which is 0x8000000F. Without the declared type, the signed number would be returned.
  if (declared == ValueType::kOleColor && value.type() == VarType::kI4) {
    return py::int_(static_cast<uint32_t>(value.ToI4()));
  }
  // The remaining plain values are sorted at compile time: an empty one gives None, a date serial
  // gives a date or datetime, and the rest use pybind11's own conversion.
  return std::visit(
      [](const auto& plain) -> py::object {
        using T = std::decay_t<decltype(plain)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return py::none();
        } else if constexpr (std::is_same_v<T, PlainDate>) {
          return DateOrDateTime(plain.serial);
        } else {
          return py::cast(plain);
        }
      },
      PlainValueOf(value));
}

void BindValues(py::module_& m) {
  py::class_<Font, std::shared_ptr<Font>>(m, "Font",
                                          "The calendar's font: name, size in points, bold, "
                                          "italic. The calendar keeps the object it is given, so "
                                          "later changes to it show at once.")
      .def(py::init([](std::string name, double size, bool bold, bool italic) {
             // The font starts with the default size and receives the requested one through
             // set_size, so the constructor and a later assignment to size take the same route.
             auto font = std::make_shared<Font>(std::move(name), Font().size(), bold, italic);
             font->set_size(size);
             return font;
           }),
           "Font(name: str = 'ＭＳ Ｐゴシック', size: float = 9.0, bold: bool = False, "
           "italic: bool = False)",
           py::arg("name") = Font().name(),
           py::arg("size") = Font().size(), py::arg("bold") = false, py::arg("italic") = false)
      .def_property("name", &Font::name, &Font::set_name)
      .def_property("size", &Font::size, &Font::set_size)
      .def_property("bold", &Font::bold, &Font::set_bold)
      .def_property("italic", &Font::italic, &Font::set_italic)
      .def("__eq__", [](const Font& a, const Font& b) { return a == b; })
      .def("__repr__", [](const Font& f) {
        // Written in the form of a constructor call. Passing the name through Python's repr
        // supplies the quotes and escapes, so a name containing a quote still reads correctly.
        return "velkoro.Font(" + std::string(py::repr(py::str(f.name()))) + ", " +
               std::string(py::repr(py::float_(f.size()))) + ", bold=" +
               (f.bold() ? "True" : "False") + ", italic=" + (f.italic() ? "True" : "False") + ")";
      });

  // No constructor is bound, so Python code cannot create a Result; instances come from
  // ObjectToPython.
  py::class_<PyResult>(m, "Result",
                       "A snapshot the calendar hands back (date information, a page, an entry "
                       "of a listing, the last error): its properties are read-only attributes.")
      .def_property_readonly("type_name",
                             [](const PyResult& self) { return self.object->TypeName(); })
      .def("__getattr__", &ResultAttribute)
      .def("__dir__",
           [](const PyResult& self) {
             // The properties are resolved dynamically by __getattr__, so the default dir() would
             // not find them. This list replaces the default one and holds the property names
             // alone.
             py::list names;
             for (const auto& property : self.object->Properties()) {
               names.append(py::str(std::string(property.first)));
             }
             return names;
           })
      .def(
          "_asdict",
          [](const PyResult& self) {
            // Values are converted one level deep: a property that is itself a result object stays
            // a Result in the dict.
            py::dict out;
            for (const auto& [name, value] : self.object->Properties()) {
              out[py::str(std::string(name))] = ToPython(value);
            }
            return out;
          },
          "_asdict() -> dict[str, Value]\n\nThe properties and their values.")
      .def("__repr__", &ResultRepr);
}

}  // namespace velkoro::python
