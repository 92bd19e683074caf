// Look-ups in the interface tables, the generic invoke (a member's invoker checks and converts
// its own arguments, binding.h) and the reads of result objects' properties.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "automation/binding.h"
#include "automation/registry.h"
#include "core/result_objects.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/text.h"

namespace velkoro::automation {
namespace {

// Names as automation hosts bind them: compared and hashed without regard to ASCII letter case.
// The hash reads the length and the first and last eight bytes (four for a name shorter than
// eight) with letters folded to lower case (other bytes may fold too, which only adds
// collisions that the comparison sorts out). Many property names (HolyDay, Furikae, Year) are
// shorter than eight bytes: two overlapping reads beat a loop over their bytes.
template <typename Word>
Word Load(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

struct NameHash {
  template <typename Word>
  static uint64_t Folded(const char* bytes) {
    return Load<Word>(bytes) | static_cast<Word>(0x2020202020202020u);
  }
  size_t operator()(std::string_view name) const {
    uint64_t hash = name.size() * 0x9E3779B97F4A7C15u;
    if (name.size() >= 8) {
      hash ^= Folded<uint64_t>(name.data()) * 0xC2B2AE3D27D4EB4Fu;
      hash ^= Folded<uint64_t>(name.data() + name.size() - 8) * 0x165667B19E3779F9u;
    } else if (name.size() >= 4) {
      hash ^= Folded<uint32_t>(name.data()) * 0xC2B2AE3D27D4EB4Fu;
      hash ^= Folded<uint32_t>(name.data() + name.size() - 4) * 0x165667B19E3779F9u;
    } else {
      for (char c : name) hash = (hash ^ static_cast<unsigned char>(c | 0x20)) * 0x100000001B3u;
    }
    return static_cast<size_t>(hash ^ (hash >> 29));
  }
};
struct NameEqual {
  // A name as the interface spells it, compared without a library call: names are short, and
  // a call by name compares one on every look-up.
  static bool SameBytes(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n >= 8 && n <= 16) {
      return Load<uint64_t>(x) == Load<uint64_t>(y) &&
             Load<uint64_t>(x + n - 8) == Load<uint64_t>(y + n - 8);
    }
    if (n >= 4 && n < 8) {
      return Load<uint32_t>(x) == Load<uint32_t>(y) &&
             Load<uint32_t>(x + n - 4) == Load<uint32_t>(y + n - 4);
    }
    return a == b;
  }
  bool operator()(std::string_view a, std::string_view b) const {
    return SameBytes(a, b) || EqualsIgnoreCase(a, b);
  }
};
// A table of names, filled once: open addressing over a power of two, so that a look-up is a
// hash, a mask and mostly one comparison. Keys are views of the names in the interface tables,
// which live as long as the program.
template <typename T>
class ByName {
 public:
  // Keeps the first value given for a name.
  void try_emplace(std::string_view name, T value) {
    if (Find(name)) return;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Place(name, std::move(value));
  }
  const T* Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const size_t hash = NameHash()(name);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (!slot.used) return nullptr;
      if (slot.hash == hash && NameEqual()(slot.name, name)) return &slot.value;
    }
  }
  template <typename F>
  void ForEach(F&& f) const {
    for (const Slot& slot : slots_) {
      if (slot.used) f(slot.name, slot.value);
    }
  }

 private:
  struct Slot {
    bool used = false;
    size_t hash = 0;
    std::string_view name;
    T value{};
  };
  void Place(std::string_view name, T value) {
    const size_t hash = NameHash()(name);
    size_t i = hash & mask_;
    while (slots_[i].used) i = (i + 1) & mask_;
    slots_[i] = {true, hash, name, std::move(value)};
    ++count_;
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    count_ = 0;
    for (Slot& slot : old) {
      if (slot.used) Place(slot.name, std::move(slot.value));
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

// A result class with its properties by name and by DISPID, as positions in its list.
struct ResultClassIndex {
  const ResultClass* cls = nullptr;
  ByName<size_t> position_by_name;
  std::unordered_map<DispId, size_t> position_by_dispid;
};

// The interface tables indexed once, so that every look-up is a hash, never a scan. Where the
// tables repeat a name or a DISPID, the first row in table order is the one found, as a scan
// would find it.
struct Index {
  std::unordered_map<DispId, std::vector<const Member*>> members_by_dispid;  // table order
  ByName<DispId> dispid_by_name;
  // The rows of a name's DISPID, so that a call by name takes one look-up.
  ByName<const std::vector<const Member*>*> members_by_name;
  ByName<const Event*> events_by_name;
  std::unordered_map<std::string_view, ResultClassIndex> classes;  // exact class names

  Index() {
    for (const Member& member : Members()) {
      dispid_by_name.try_emplace(member.name, member.dispid);
      members_by_dispid[member.dispid].push_back(&member);
    }
    dispid_by_name.ForEach([&](std::string_view name, DispId dispid) {
      members_by_name.try_emplace(name, &members_by_dispid.at(dispid));
    });
    for (const Event& event : Events()) events_by_name.try_emplace(event.name, &event);
    for (const ResultClass& cls : ResultClasses()) {
      auto [it, added] = classes.try_emplace(cls.name);
      if (!added) continue;
      it->second.cls = &cls;
      for (size_t i = 0; i < cls.properties.size(); ++i) {
        it->second.position_by_name.try_emplace(cls.properties[i].name, i);
        it->second.position_by_dispid.try_emplace(cls.properties[i].dispid, i);
      }
    }
  }
};

const Index& TheIndex() {
  static const Index index;
  return index;
}

const Member* FirstOfKind(const std::vector<const Member*>& rows, KindSet kinds) {
  for (const Member* member : rows) {
    if (kinds.Has(member->kind)) return member;
  }
  return nullptr;
}

// The index of a result object's class. An object's type name is a literal of its class, so
// the class met last is recognised by the name's address before any comparison.
const ResultClassIndex* ClassIndexOf(const ResultObject& object) {
  thread_local std::string_view last_name;
  thread_local const ResultClassIndex* last_index = nullptr;
  const std::string_view name = object.TypeName();
  if (name.data() == last_name.data() && name.size() == last_name.size() && last_index) {
    return last_index;
  }
  const auto& classes = TheIndex().classes;
  auto it = classes.find(name);
  if (it == classes.end()) return nullptr;
  last_name = name;
  last_index = &it->second;
  return last_index;
}

Variant ReadProperty(const ResultObject& object, size_t position, KindSet kinds,
                     std::span<const Argument> args) {
  if (!kinds.Has(MemberKind::kGet)) Raise(PlatformError::kMemberNotFound);
  if (!args.empty()) Raise(PlatformError::kWrongNumberOfArguments);
  return object.PropertyAt(position);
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
  const auto& by_dispid = TheIndex().members_by_dispid;
  auto it = by_dispid.find(dispid);
  return it == by_dispid.end() ? nullptr : FirstOfKind(it->second, kinds);
}

const Member* FindMember(std::string_view name, KindSet kinds) {
  auto rows = TheIndex().members_by_name.Find(name);
  return rows ? FirstOfKind(**rows, kinds) : nullptr;
}

std::optional<DispId> DispIdOf(std::string_view name) {
  const DispId* dispid = TheIndex().dispid_by_name.Find(name);
  if (!dispid) return std::nullopt;
  return *dispid;
}

const Event* FindEvent(EventId id) {
  for (const Event& event : Events()) {
    if (event.id == id) return &event;
  }
  return nullptr;
}

const Event* FindEvent(std::string_view name) {
  const Event* const* event = TheIndex().events_by_name.Find(name);
  return event ? *event : nullptr;
}

const ResultClass* FindResultClass(std::string_view name) {
  const auto& classes = TheIndex().classes;
  auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second.cls;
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

Variant Coerce(Variant&& value, ValueType type) {
  // A value of the type already is what the conversion would make.
  return binding::AlreadyOfType(value, type) ? std::move(value)
                                             : Coerce(static_cast<const Variant&>(value), type);
}

namespace {

const Member& Found(const Member* member) {
  if (!member) Raise(PlatformError::kMemberNotFound);
  return *member;
}

}  // namespace

Variant Invoke(Velkoro& control, DispId dispid, KindSet kinds, std::span<const Argument> args) {
  return Invoke(control, Found(FindMember(dispid, kinds)), args);
}

Variant Invoke(Velkoro& control, std::string_view name, KindSet kinds,
               std::span<const Argument> args) {
  return Invoke(control, Found(FindMember(name, kinds)), args);
}

std::optional<BoundProperty> BoundProperty::Find(std::string_view class_name,
                                                 std::string_view name) {
  const auto& classes = TheIndex().classes;
  auto it = classes.find(class_name);
  if (it == classes.end()) return std::nullopt;
  const size_t* position = it->second.position_by_name.Find(name);
  if (!position) return std::nullopt;
  return BoundProperty(*it->second.cls, *position);
}

const ResultObject* BoundProperty::OfOtherType(const AutomationObject& object) const {
  if (object.TypeName() != class_->name) return nullptr;
  return dynamic_cast<const ResultObject*>(&object);
}

Variant BoundProperty::Get(const Variant& object) const {
  Variant scratch;
  const Variant& value = Read(object, scratch);
  return &value == &scratch ? std::move(scratch) : value;
}

Variant Invoke(const ResultObject& object, DispId dispid, KindSet kinds,
               std::span<const Argument> args) {
  if (const ResultClassIndex* index = ClassIndexOf(object)) {
    auto it = index->position_by_dispid.find(dispid);
    if (it != index->position_by_dispid.end()) return ReadProperty(object, it->second, kinds, args);
  }
  Raise(PlatformError::kMemberNotFound);
}

Variant Invoke(const ResultObject& object, std::string_view name, KindSet kinds,
               std::span<const Argument> args) {
  if (const ResultClassIndex* index = ClassIndexOf(object)) {
    if (const size_t* position = index->position_by_name.Find(name)) {
      return ReadProperty(object, *position, kinds, args);
    }
  }
  Raise(PlatformError::kMemberNotFound);
}

}  // namespace velkoro::automation
