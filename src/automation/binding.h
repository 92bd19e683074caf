#pragma once
// Turns a member function of the control into an Invoker, so that a table row names the function
// and nothing else. Each argument goes from the caller's Variant to its declared type and then to
// the C++ parameter in one step, without a converted copy where the value already has the type.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "automation/registry.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/variant.h"

namespace velkoro::automation {
namespace binding {

// Whether `value` is already what converting it to `type` would give, so that it can be passed
// as it is.
inline bool AlreadyOfType(const Variant& value, ValueType type) {
  switch (type) {
    case ValueType::kVoid:
    case ValueType::kVariant:
    case ValueType::kObject:
      return true;
    case ValueType::kI2:
      return value.type() == VarType::kI2;
    case ValueType::kI4:
    case ValueType::kOleColor:
      return value.type() == VarType::kI4;
    case ValueType::kBool:
      return value.type() == VarType::kBool;
    case ValueType::kDate:
      return value.type() == VarType::kDate;
    case ValueType::kBstr:
      return value.type() == VarType::kString;
    case ValueType::kFont:
      return false;
  }
  return false;
}

// A parameter taken as a Variant: the caller's own value where it has the declared type already,
// otherwise the converted value.
class DeclaredVariant {
 public:
  DeclaredVariant(const Variant& given, ValueType type) {
    if (AlreadyOfType(given, type)) {
      borrowed_ = &given;
    } else {
      owned_ = Coerce(given, type);
    }
  }
  const Variant& get() const { return borrowed_ ? *borrowed_ : owned_; }

 private:
  const Variant* borrowed_ = nullptr;
  Variant owned_;
};

// How a C++ parameter type is made from an argument of a declared type: `Stored` is what lives for
// the duration of the call, `Take` what the function receives. The declared type the parameter
// naturally has converts directly, as converting first to it and then to the C++ type would give
// the same value; any other declared type converts in those two steps.
template <typename T>
struct Param;

template <typename T, ValueType natural, auto direct, auto from_converted = direct>
struct ScalarParam {
  using Stored = T;
  static T Make(const Variant& given, ValueType type) {
    if (type == natural) return (given.*direct)();
    return (Coerce(given, type).*from_converted)();
  }
  static T Take(Stored& value) { return value; }
};
template <>
struct Param<int16_t> : ScalarParam<int16_t, ValueType::kI2, &Variant::ToI2> {};
template <>
struct Param<bool> : ScalarParam<bool, ValueType::kBool, &Variant::ToBool> {};
template <>
struct Param<double> : ScalarParam<double, ValueType::kDate, &Variant::ToDate, &Variant::ToR8> {};
template <>
struct Param<int32_t> {
  using Stored = int32_t;
  static int32_t Make(const Variant& given, ValueType type) {
    if (type == ValueType::kI4 || type == ValueType::kOleColor) return given.ToI4();
    return Coerce(given, type).ToI4();
  }
  static int32_t Take(Stored& value) { return value; }
};
template <>
struct Param<Variant> {
  using Stored = DeclaredVariant;
  static DeclaredVariant Make(const Variant& given, ValueType type) { return {given, type}; }
  static const Variant& Take(const Stored& value) { return value.get(); }
};
template <>
struct Param<std::string> {
  using Stored = std::string;
  static std::string Make(const Variant& given, ValueType type) {
    if (type == ValueType::kBstr) return given.ToText();
    return Coerce(given, type).ToText();
  }
  static std::string&& Take(Stored& value) { return std::move(value); }
};
template <>
struct Param<std::string_view> : Param<std::string> {
  static std::string_view Take(const Stored& value) { return value; }
};
template <>
struct Param<std::shared_ptr<Font>> {
  using Stored = std::shared_ptr<Font>;
  static Stored Make(const Variant& given, ValueType type) {
    auto font = std::dynamic_pointer_cast<Font>(Coerce(given, type).ToObject());
    if (!font) Raise(PlatformError::kTypeMismatch);
    return font;
  }
  static Stored&& Take(Stored& value) { return std::move(value); }
};

// The argument at a position, or its parameter's default when the caller left it out.
inline const Variant& GivenOrDefault(const Parameter& param, std::span<const Argument> args,
                                     size_t i) {
  if (i < args.size() && args[i].has_value()) return *args[i];
  if (!param.default_value) Raise(PlatformError::kArgumentNotOptional);
  return *param.default_value;
}

template <typename T>
Variant ToVariant(T&& value) {
  using Plain = std::remove_cvref_t<T>;
  // Pointers to derived classes are first converted to the base pointer, so that Variant receives
  // the object type it stores.
  if constexpr (std::is_convertible_v<Plain, std::shared_ptr<AutomationObject>> &&
                !std::is_same_v<Plain, std::shared_ptr<AutomationObject>>) {
    return Variant(std::shared_ptr<AutomationObject>(std::forward<T>(value)));
  } else {
    return Variant(std::forward<T>(value));
  }
}

// The declared type a C++ result type converts to as it is; kVoid where there is none.
template <typename R>
constexpr ValueType NaturalResultType() {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<Plain, int16_t>) return ValueType::kI2;
  if constexpr (std::is_same_v<Plain, int32_t>) return ValueType::kI4;
  if constexpr (std::is_same_v<Plain, bool>) return ValueType::kBool;
  if constexpr (std::is_same_v<Plain, std::string>) return ValueType::kBstr;
  if constexpr (std::is_same_v<Plain, Variant>) return ValueType::kVariant;
  if constexpr (std::is_convertible_v<Plain, std::shared_ptr<AutomationObject>>) {
    return ValueType::kObject;
  }
  return ValueType::kVoid;
}

// A member's result in its declared type; a member declared without one gives Empty whatever the
// function returns. The common case, a result of the declared type, is made in place.
template <typename R>
Variant Result(R&& value, ValueType declared) {
  if (declared == ValueType::kVoid) return Variant();
  if (declared == NaturalResultType<R>()) return ToVariant(std::forward<R>(value));
  return Coerce(ToVariant(std::forward<R>(value)), declared);
}

template <typename... A, typename Call, size_t... I>
Variant CallWith(const Member& member, std::span<const Argument> args, Call&& call,
                 std::index_sequence<I...>) {
  if (member.params.size() != sizeof...(A) || args.size() > sizeof...(A)) {
    Raise(PlatformError::kWrongNumberOfArguments);
  }
  // Braced initialisation converts the arguments from left to right, so that the first one
  // that does not convert is the one whose error the caller sees.
  std::tuple<typename Param<A>::Stored...> stored{
      Param<A>::Make(GivenOrDefault(member.params[I], args, I), member.params[I].type)...};
  using R = decltype(call(Param<A>::Take(std::get<I>(stored))...));
  if constexpr (std::is_void_v<R>) {
    call(Param<A>::Take(std::get<I>(stored))...);
    return Variant();
  } else {
    return Result(call(Param<A>::Take(std::get<I>(stored))...), member.result);
  }
}

}  // namespace binding

// Calls `call` with the caller's arguments converted to the parameter types A..., after checking
// their number and filling in the defaults of omitted ones; its result becomes a Variant.
template <typename... A, typename Call>
Variant CallWithArguments(const Member& member, std::span<const Argument> args, Call&& call) {
  return binding::CallWith<std::remove_cvref_t<A>...>(member, args, std::forward<Call>(call),
                                                      std::index_sequence_for<A...>{});
}

template <typename Fn>
struct MemberFunction;
template <typename R, typename C, typename... A>
struct MemberFunction<R (C::*)(A...)> {
  template <auto fn>
  static Variant Invoke(Velkoro& control, const Member& member, std::span<const Argument> args) {
    return CallWithArguments<A...>(member, args, [&](auto&&... a) -> decltype(auto) {
      return (control.*fn)(std::forward<decltype(a)>(a)...);
    });
  }
};
template <typename R, typename C, typename... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};

// The Invoker of the control's member function `fn`: a plain function, no state.
template <auto fn>
constexpr Invoker Bind() {
  return &MemberFunction<decltype(fn)>::template Invoke<fn>;
}

}  // namespace velkoro::automation
