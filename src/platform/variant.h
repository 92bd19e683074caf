#pragma once
// A value of any automation type, with the conversions the control uses. Conversions that
// cannot be made raise the platform's own errors (type mismatch, overflow, invalid use of Null).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// The type of a variant's value, in the order of the alternatives Variant stores (checked below).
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
  // A Boolean must be asked for: a bool that quietly became a variant (from a pointer test, say)
  // would otherwise turn up in a host's hands as a number.
  explicit Variant(bool v) : value_(v) {}
  template <typename T>
  requires std::same_as<T, bool> Variant(T)
  = delete;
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

  // A value of the type asked for converts inline; the others in variant.cpp.
  int16_t ToI2() const {
    if (const int16_t* held = std::get_if<int16_t>(&value_)) return *held;
    return ConvertToI2();
  }
  int32_t ToI4() const {
    if (const int32_t* held = std::get_if<int32_t>(&value_)) return *held;
    return ConvertToI4();
  }
  double ToR8() const;
  // The same conversions for a caller asking whether the value converts: nothing where the
  // conversion above raises.
  std::optional<double> AsNumber() const;
  std::optional<int16_t> AsI2() const;
  std::optional<int32_t> AsI4() const;
  bool ToBool() const {
    if (const bool* held = std::get_if<bool>(&value_)) return *held;
    return ConvertToBool();
  }
  double ToDate() const {  // the serial
    if (const DateValue* held = std::get_if<DateValue>(&value_)) return held->serial;
    return ConvertToDate();
  }
  // The value's default text form; Null converts to an error, as the runtime's string conversion.
  std::string ToText() const;
  // The same for composing messages: Null gives the empty text, never an error.
  std::string DisplayText() const;
  std::shared_ptr<AutomationObject> ToObject() const;

  const std::string* AsString() const { return std::get_if<std::string>(&value_); }
  // The object held, for a caller that only looks at it: no reference is taken, so it is valid
  // while this value holds it. Null for a value that is no object.
  const AutomationObject* AsObject() const {
    const auto* held = std::get_if<std::shared_ptr<AutomationObject>>(&value_);
    return held ? held->get() : nullptr;
  }
  // Makes the value the text; a text held already keeps its storage.
  void SetText(std::string_view text) {
    if (std::string* held = std::get_if<std::string>(&value_)) {
      held->assign(text);
    } else {
      value_ = std::string(text);
    }
  }

  // Equality by type and value, as the bag and tests compare values.
  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  int16_t ConvertToI2() const;
  int32_t ConvertToI4() const;
  bool ConvertToBool() const;
  double ConvertToDate() const;

  explicit Variant(NullValue v) : value_(v) {}
  explicit Variant(DateValue v) : value_(v) {}

  using Storage = std::variant<std::monostate, NullValue, int16_t, int32_t, double, bool, DateValue,
                               std::string, std::shared_ptr<AutomationObject>>;
  template <VarType type, typename T>
  static constexpr bool kStoredAs =
      std::is_same_v<std::variant_alternative_t<static_cast<size_t>(type), Storage>, T>;
  // type() is the index of the alternative held.
  static_assert(kStoredAs<VarType::kEmpty, std::monostate> &&
                kStoredAs<VarType::kNull, NullValue> && kStoredAs<VarType::kI2, int16_t> &&
                kStoredAs<VarType::kI4, int32_t> && kStoredAs<VarType::kR8, double> &&
                kStoredAs<VarType::kBool, bool> && kStoredAs<VarType::kDate, DateValue> &&
                kStoredAs<VarType::kString, std::string> &&
                kStoredAs<VarType::kObject, std::shared_ptr<AutomationObject>> &&
                std::variant_size_v<Storage> == static_cast<size_t>(VarType::kObject) + 1);

  Storage value_;
};

// Text of a double as the runtime writes it: up to 15 significant digits, no trailing zeros.
std::string NumberText(double value);
// Reads text as a number the way the runtime's numeric conversion does (leading and trailing
// blanks allowed, optional sign, decimal point, exponent, or &H hexadecimal).
bool ParseNumber(std::string_view text, double& out);
// Rounds half to even, as the runtime's integer conversions do.
double RoundHalfEven(double value);

}  // namespace velkoro
