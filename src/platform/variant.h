#pragma once
// A value of any automation type, with the conversions the control uses. Conversions that
// cannot be made raise the platform's own errors (type mismatch, overflow, invalid use of Null).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace velkoro {

// Base of every object a variant can hold (fonts, result objects).
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  virtual std::string_view TypeName() const = 0;
  // The object's default value as text (a font gives its name).
  virtual std::string DefaultText() const { return std::string(TypeName()); }
};

enum class VarType { kEmpty, kNull, kI2, kI4, kR8, kBool, kDate, kString, kObject };

struct NullValue {
  friend bool operator==(NullValue, NullValue) = default;
};
struct DateValue {
  double serial = 0;
  friend bool operator==(DateValue, DateValue) = default;
};

class Variant {
 public:
  Variant() = default;
  static Variant Null() { return Variant(NullValue{}); }
  static Variant Date(double serial) { return Variant(DateValue{serial}); }
  Variant(int16_t v) : value_(v) {}
  Variant(int32_t v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(bool v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(std::string_view v) : value_(std::string(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(std::shared_ptr<AutomationObject> v) : value_(std::move(v)) {}

  VarType type() const { return static_cast<VarType>(value_.index()); }
  bool IsNull() const { return type() == VarType::kNull; }
  bool IsEmptyVariant() const { return type() == VarType::kEmpty; }
  // Empty, Null or the empty string: the test behind every "use the default when empty" rule.
  bool IsBlank() const;
  bool IsNumeric() const;  // I2, I4, R8, Bool or Date, or text that reads as a number

  int16_t ToI2() const;
  int32_t ToI4() const;
  double ToR8() const;
  bool ToBool() const;
  double ToDate() const;  // the serial
  // The value's default text form; Null converts to an error, as the runtime's string conversion.
  std::string ToText() const;
  // The same for composing messages: Null gives the empty text, never an error.
  std::string DisplayText() const;
  std::shared_ptr<AutomationObject> ToObject() const;

  const std::string* AsString() const { return std::get_if<std::string>(&value_); }

  // Equality by type and value, as the bag and tests compare values.
  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  explicit Variant(NullValue v) : value_(v) {}
  explicit Variant(DateValue v) : value_(v) {}

  std::variant<std::monostate, NullValue, int16_t, int32_t, double, bool, DateValue, std::string,
               std::shared_ptr<AutomationObject>>
      value_;
};

// Text of a double as the runtime writes it: up to 15 significant digits, no trailing zeros.
std::string NumberText(double value);
// Reads text as a number the way the runtime's numeric conversion does (leading and trailing
// blanks allowed, optional sign, decimal point, exponent, or &H hexadecimal).
bool ParseNumber(std::string_view text, double& out);
// Rounds half to even, as the runtime's integer conversions do.
double RoundHalfEven(double value);

}  // namespace velkoro
