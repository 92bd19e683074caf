#pragma once
// The control's public interface as automation hosts see it: every member with its name, DISPID,
// kind, parameters and result, the events with their parameters, and the result classes with
// their properties. Hosts (the script host, the command line, the desktop widget) reach the
// control only through here, so a member exists for all of them or for none.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/host_services.h"
#include "core/result_objects.h"
#include "platform/errors.h"
#include "platform/variant.h"

namespace velkoro {

class Velkoro;

namespace automation {

using DispId = int32_t;

// Declared types of parameters, results and properties.
enum class ValueType { kVoid, kI2, kI4, kBool, kDate, kBstr, kVariant, kOleColor, kFont, kObject };

// How a member is reached; the values are bits so that a caller can accept several kinds at once,
// as a late-bound call `x = obj.Name(1)` accepts a method or a property get.
enum class MemberKind : unsigned { kMethod = 1, kGet = 2, kPut = 4, kPutRef = 8 };

class KindSet {
 public:
  constexpr KindSet(MemberKind kind) : bits_(static_cast<unsigned>(kind)) {}
  constexpr KindSet operator|(KindSet other) const { return KindSet(bits_ | other.bits_); }
  constexpr bool Has(MemberKind kind) const { return (bits_ & static_cast<unsigned>(kind)) != 0; }

 private:
  constexpr explicit KindSet(unsigned bits) : bits_(bits) {}
  unsigned bits_;
};
constexpr KindSet operator|(MemberKind a, MemberKind b) {
  return KindSet(a) | b;
}

// What a script or a generic host asks for: a call (method or get) or an assignment (put or
// putref).
inline constexpr KindSet kCallOrGet = MemberKind::kMethod | MemberKind::kGet;
inline constexpr KindSet kPutOrPutRef = MemberKind::kPut | MemberKind::kPutRef;

struct Parameter {
  std::string_view name;
  ValueType type;
  bool by_ref = false;
  // Set for an optional parameter: the value an omitted argument takes.
  std::optional<Variant> default_value;
};

// An argument as a caller passes it; nothing stands for an omitted argument.
using Argument = std::optional<Variant>;

struct Member;

// Runs a member on the control with the caller's arguments: it checks their number, fills in the
// defaults of omitted ones and converts each, in order, to its declared type (binding.h). For a
// put the last argument is the value assigned. A plain function, so that a call is one indirect
// jump; the row is passed in, so that one function serves every property of the property set.
using Invoker = Variant (*)(Velkoro&, const Member&, std::span<const Argument>);

struct Member {
  std::string_view name;
  DispId dispid;
  MemberKind kind;
  std::vector<Parameter> params;  // for a put or putref, the assigned value comes last
  ValueType result = ValueType::kVoid;
  std::string_view result_class;  // the result object's class when result is kObject
  Invoker invoke;
};

struct EventParameter {
  std::string_view name;
  ValueType type;
  bool by_ref = false;
};

struct Event {
  std::string_view name;
  EventId id;
  std::vector<EventParameter> params;
  DispId dispid() const { return static_cast<DispId>(id); }
  // Position of a by-reference parameter by name (letter case ignored); nothing when absent.
  std::optional<size_t> ByRefIndex(std::string_view param) const;
};

struct ResultProperty {
  std::string_view name;
  DispId dispid;
  ValueType type;
};

struct ResultClass {
  std::string_view name;
  std::vector<ResultProperty> properties;    // in the order hosts list them
  const std::type_info* cpp_type = nullptr;  // the C++ class of its objects
};

// The tables. Member order is the order of the dispatch interface.
std::span<const Member> Members();
std::span<const Event> Events();
std::span<const ResultClass> ResultClasses();

// Look-ups; names are compared without regard to letter case, as automation hosts bind.
const Member* FindMember(DispId dispid, KindSet kinds);
const Member* FindMember(std::string_view name, KindSet kinds);
std::optional<DispId> DispIdOf(std::string_view name);
const Event* FindEvent(EventId id);
const Event* FindEvent(std::string_view name);
const ResultClass* FindResultClass(std::string_view name);

// Invokes a member of the control. An unknown member, or one without a kind in `kinds`, fails
// with the platform's member-not-found error; too many arguments with wrong-number-of-arguments;
// an omitted required argument with argument-not-optional; an argument that does not convert to
// its declared type with the conversion's own error. Control errors pass through unchanged.
Variant Invoke(Velkoro& control, DispId dispid, KindSet kinds, std::span<const Argument> args);
Variant Invoke(Velkoro& control, std::string_view name, KindSet kinds,
               std::span<const Argument> args);
// The same for a member found once with FindMember, as an automation client resolves a name to
// its DISPID once and then calls by it: no look-up per call. The member's invoker checks and
// converts the arguments and gives the result in its declared type.
inline Variant Invoke(Velkoro& control, const Member& member, std::span<const Argument> args) {
  return member.invoke(control, member, args);
}

// Reads a result object's property; result objects are read-only, so any kind other than a get
// fails with member-not-found, and so does a property the object's class does not have.
Variant Invoke(const ResultObject& object, DispId dispid, KindSet kinds,
               std::span<const Argument> args);
Variant Invoke(const ResultObject& object, std::string_view name, KindSet kinds,
               std::span<const Argument> args);

// A result class's property found once, then read from every object of the class without a
// look-up: the counterpart of calling a found member.
class BoundProperty {
 public:
  // The property of the class named `class_name` called `name` (letter case ignored), or nothing.
  static std::optional<BoundProperty> Find(std::string_view class_name, std::string_view name);

  const ResultClass& result_class() const { return *class_; }
  const ResultProperty& property() const { return class_->properties[position_]; }

  // The value in `object` (a Variant holding a result object, as a call returns it). A value
  // the object holds as a Variant (a tag) is borrowed: the reference lives as long as the object
  // and needs no copy of its text; any other is made in `scratch`, and the reference is to it.
  // An object of another class fails with member-not-found, a value that is no object with the
  // platform's type mismatch.
  const Variant& Read(const Variant& object, Variant& scratch) const {
    const AutomationObject* held = object.AsObject();
    if (!held) Raise(PlatformError::kTypeMismatch);
    return ReadFrom(*held, scratch);
  }
  // The same for a host that holds the object itself.
  const Variant& Read(const ResultObject& object, Variant& scratch) const {
    return ReadFrom(object, scratch);
  }
  // The value as a copy of its own.
  Variant Get(const Variant& object) const;

 private:
  BoundProperty(const ResultClass& cls, size_t position) : class_(&cls), position_(position) {}
  const Variant& ReadFrom(const AutomationObject& object, Variant& scratch) const {
    // The class is recognised by the object's C++ type, without a call; an object of a class
    // derived from it is checked by its type name and a cast.
    const ResultObject* result = typeid(object) == *class_->cpp_type
                                     ? static_cast<const ResultObject*>(&object)
                                     : OfOtherType(object);
    if (!result) Raise(PlatformError::kMemberNotFound);
    return result->ReadPropertyAt(position_, scratch);
  }
  const ResultObject* OfOtherType(const AutomationObject& object) const;
  const ResultClass* class_;
  size_t position_;
};

// Raising a typed event where the handler takes positional arguments (a script, a generic
// host): the sink gets the event's argument list as its parameters declare it, and may change the
// by-reference ones (Cancel, DBColor), which are read back into the event's answers.
using ArgumentSink = std::function<void(EventId, std::vector<Variant>&)>;
void RaiseAsArguments(EventId id, DateEvent& event, const ArgumentSink& sink);
void RaiseAsArguments(EventId id, PageMove& move, const ArgumentSink& sink);

// Readable declarations, as the interface documents them (for listings and help):
//   "method MLastDate(P_Year I2 ByRef, P_Month I2 ByRef) -> DATE"
//   "get CurPageInfo -> TypePage"   "method RestrictPage(..., P_InitYear VARIANT = \"\", ...)"
//   "event BeforeCalMove(BfPage I2, ..., Cancel BOOL ByRef)"
std::string_view TypeText(ValueType type);
std::string Declaration(const Member& member);
std::string Declaration(const Event& event);

// The value converted to a declared type with the platform's conversions (their failures are
// the platform's errors). kVariant and kObject leave it as it is; kFont requires a font object.
Variant Coerce(const Variant& value, ValueType type);
// The same for a value the caller gives up: one that is already of the type is moved.
Variant Coerce(Variant&& value, ValueType type);

}  // namespace automation
}  // namespace velkoro
