/*
 * Bind wraps a member function pointer in a closure that dispatch calls with a control and the
 * completed arguments. The closure hands them to Apply, which checks their count, reads each
 * Variant through From, makes the call and packs the result with ToVariant.
 */
#pragma once
// Turns a member function of the control into an Invoker, so that a table row names the function
// and nothing else. Arguments arrive already converted to their declared types; here they only
// become the C++ parameter types.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "automation/registry.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/variant.h"

namespace velkoro::automation {
namespace binding {

// Declared but not defined, so binding a function with an unsupported parameter type fails to
// compile.
template <typename T>
struct From;
template <>
struct From<int16_t> {
  static int16_t Get(const Variant& v) { return v.ToI2(); }
};
template <>
struct From<int32_t> {
  static int32_t Get(const Variant& v) { return v.ToI4(); }
};
template <>
struct From<bool> {
  static bool Get(const Variant& v) { return v.ToBool(); }
};
template <>
struct From<double> {
  static double Get(const Variant& v) { return v.ToR8(); }
};
template <>
struct From<Variant> {
  static const Variant& Get(const Variant& v) { return v; }
};
template <>
struct From<std::string> {
  static std::string Get(const Variant& v) { return v.ToText(); }
};
// Get returns a std::string by value. That temporary lives until the call expression ends, so the
// bound function may read its view but must not keep it.
template <>
struct From<std::string_view> : From<std::string> {};
template <>
struct From<std::shared_ptr<Font>> {
  static std::shared_ptr<Font> Get(const Variant& v) {
    auto font = std::dynamic_pointer_cast<Font>(v.ToObject());
    // A null object is refused too, since casting it yields null.
    if (!font) Raise(PlatformError::kTypeMismatch);
    return font;
  }
};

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

template <typename Fn, typename... A, size_t... I>
Variant Apply(Fn&& call, std::span<const Variant> args, std::index_sequence<I...>) {
  if (args.size() != sizeof...(A)) Raise(PlatformError::kWrongNumberOfArguments);
  using R = decltype(call(From<std::remove_cvref_t<A>>::Get(args[I])...));
  if constexpr (std::is_void_v<R>) {
    call(From<std::remove_cvref_t<A>>::Get(args[I])...);
    return Variant();
  } else {
    return ToVariant(call(From<std::remove_cvref_t<A>>::Get(args[I])...));
  }
}

}  // namespace binding

// An Invoker calling `fn` with the arguments converted to its parameter types.
template <typename R, typename C, typename... A>
Invoker Bind(R (C::*fn)(A...)) {
  return [fn](Velkoro& control, std::span<const Variant> args) {
    // decltype(auto) keeps a returned reference a reference, so nothing is copied before
    // ToVariant.
    auto call = [&](auto&&... a) -> decltype(auto) {
      return (control.*fn)(std::forward<decltype(a)>(a)...);
    };
    return binding::Apply<decltype(call)&, A...>(call, args, std::index_sequence_for<A...>{});
  };
}

// Constness is part of a member pointer's type, so const functions need this second overload.
template <typename R, typename C, typename... A>
Invoker Bind(R (C::*fn)(A...) const) {
  return [fn](Velkoro& control, std::span<const Variant> args) {
    auto call = [&](auto&&... a) -> decltype(auto) {
      return (control.*fn)(std::forward<decltype(a)>(a)...);
    };
    return binding::Apply<decltype(call)&, A...>(call, args, std::index_sequence_for<A...>{});
  };
}

}  // namespace velkoro::automation
