// Look-ups in the interface tables and the generic invoke: argument count, defaults of omitted
// arguments and conversion to the declared types, before a member's own code runs.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "automation/registry.h"
#include "core/result_objects.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/text.h"

namespace velkoro::automation {
namespace {

// The arguments a member's invoker receives: every parameter present, in its declared type.
std::vector<Variant> CompleteArguments(std::span<const Parameter> params,
                                       std::span<const Argument> args) {
  if (args.size() > params.size()) Raise(PlatformError::kWrongNumberOfArguments);
  std::vector<Variant> complete;
  complete.reserve(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    const Parameter& param = params[i];
    const bool given = i < args.size() && args[i].has_value();
    if (!given && !param.default_value) Raise(PlatformError::kArgumentNotOptional);
    complete.push_back(Coerce(given ? *args[i] : *param.default_value, param.type));
  }
  return complete;
}

const ResultProperty* FindProperty(const ResultObject& object, DispId dispid) {
  const ResultClass* cls = FindResultClass(object.TypeName());
  if (!cls) return nullptr;
  for (const ResultProperty& property : cls->properties) {
    if (property.dispid == dispid) return &property;
  }
  return nullptr;
}

std::string_view KindText(MemberKind kind) {
  switch (kind) {
    case MemberKind::kMethod:
      return "method";
    case MemberKind::kGet:
      return "get";
    case MemberKind::kPut:
      return "put";
    case MemberKind::kPutRef:
      return "putref";
  }
  return "member";
}

std::string DefaultText(const Variant& value) {
  if (const std::string* text = value.AsString()) return "\"" + *text + "\"";
  return value.DisplayText();
}

template <typename Param>
std::string ParameterText(const Param& param) {
  std::string text = std::string(param.name) + " " + std::string(TypeText(param.type));
  if (param.by_ref) text += " ByRef";
  return text;
}

template <typename Param>
std::string ParameterList(std::span<const Param> params) {
  if (params.empty()) return "";
  std::string text = "(";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i > 0) text += ", ";
    text += ParameterText(params[i]);
    if constexpr (std::is_same_v<Param, Parameter>) {
      if (params[i].default_value) text += " = " + DefaultText(*params[i].default_value);
    }
  }
  return text + ")";
}

}  // namespace

std::string_view TypeText(ValueType type) {
  switch (type) {
    case ValueType::kVoid:
      return "void";
    case ValueType::kI2:
      return "I2";
    case ValueType::kI4:
      return "I4";
    case ValueType::kBool:
      return "BOOL";
    case ValueType::kDate:
      return "DATE";
    case ValueType::kBstr:
      return "BSTR";
    case ValueType::kVariant:
      return "VARIANT";
    case ValueType::kOleColor:
      return "OLE_COLOR";
    case ValueType::kFont:
      return "Font";
    case ValueType::kObject:
      return "object";
  }
  return "?";
}

std::string Declaration(const Member& member) {
  std::string text = std::string(KindText(member.kind)) + " " + std::string(member.name) +
                     ParameterList(std::span<const Parameter>(member.params));
  if (member.result == ValueType::kObject) {
    text += " -> " + std::string(member.result_class);
  } else if (member.result != ValueType::kVoid) {
    text += " -> " + std::string(TypeText(member.result));
  }
  return text;
}

std::string Declaration(const Event& event) {
  return "event " + std::string(event.name) +
         ParameterList(std::span<const EventParameter>(event.params));
}

std::optional<size_t> Event::ByRefIndex(std::string_view param) const {
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].by_ref && EqualsIgnoreCase(params[i].name, param)) return i;
  }
  return std::nullopt;
}

const Member* FindMember(DispId dispid, KindSet kinds) {
  for (const Member& member : Members()) {
    if (member.dispid == dispid && kinds.Has(member.kind)) return &member;
  }
  return nullptr;
}

const Member* FindMember(std::string_view name, KindSet kinds) {
  auto dispid = DispIdOf(name);
  return dispid ? FindMember(*dispid, kinds) : nullptr;
}

std::optional<DispId> DispIdOf(std::string_view name) {
  for (const Member& member : Members()) {
    if (EqualsIgnoreCase(member.name, name)) return member.dispid;
  }
  return std::nullopt;
}

const Event* FindEvent(EventId id) {
  for (const Event& event : Events()) {
    if (event.id == id) return &event;
  }
  return nullptr;
}

const Event* FindEvent(std::string_view name) {
  for (const Event& event : Events()) {
    if (EqualsIgnoreCase(event.name, name)) return &event;
  }
  return nullptr;
}

const ResultClass* FindResultClass(std::string_view name) {
  for (const ResultClass& cls : ResultClasses()) {
    if (cls.name == name) return &cls;
  }
  return nullptr;
}

Variant Coerce(const Variant& value, ValueType type) {
  switch (type) {
    case ValueType::kI2:
      return Variant(value.ToI2());
    case ValueType::kI4:
    case ValueType::kOleColor:
      return Variant(value.ToI4());
    case ValueType::kBool:
      return Variant(value.ToBool());
    case ValueType::kDate:
      return Variant::Date(value.ToDate());
    case ValueType::kBstr:
      return Variant(value.ToText());
    case ValueType::kFont:
      if (!std::dynamic_pointer_cast<Font>(value.ToObject())) Raise(PlatformError::kTypeMismatch);
      return value;
    case ValueType::kVoid:
    case ValueType::kVariant:
    case ValueType::kObject:
      return value;
  }
  return value;
}

Variant Invoke(Velkoro& control, DispId dispid, KindSet kinds, std::span<const Argument> args) {
  const Member* member = FindMember(dispid, kinds);
  if (!member) Raise(PlatformError::kMemberNotFound);
  std::vector<Variant> complete = CompleteArguments(member->params, args);
  Variant result = member->invoke(control, complete);
  return member->result == ValueType::kVoid ? Variant() : Coerce(result, member->result);
}

Variant Invoke(Velkoro& control, std::string_view name, KindSet kinds,
               std::span<const Argument> args) {
  auto dispid = DispIdOf(name);
  if (!dispid) Raise(PlatformError::kMemberNotFound);
  return Invoke(control, *dispid, kinds, args);
}

Variant Invoke(const ResultObject& object, DispId dispid, KindSet kinds,
               std::span<const Argument> args) {
  const ResultProperty* property = FindProperty(object, dispid);
  if (!property || !kinds.Has(MemberKind::kGet)) Raise(PlatformError::kMemberNotFound);
  if (!args.empty()) Raise(PlatformError::kWrongNumberOfArguments);
  auto value = object.Get(property->name);
  if (!value) Raise(PlatformError::kMemberNotFound);
  return *value;
}

Variant Invoke(const ResultObject& object, std::string_view name, KindSet kinds,
               std::span<const Argument> args) {
  if (const ResultClass* cls = FindResultClass(object.TypeName())) {
    for (const ResultProperty& property : cls->properties) {
      if (EqualsIgnoreCase(property.name, name)) {
        return Invoke(object, property.dispid, kinds, args);
      }
    }
  }
  Raise(PlatformError::kMemberNotFound);
}

}  // namespace velkoro::automation
