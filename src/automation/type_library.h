#pragma once
// The type library that describes the control to hosts: the library, the control class with its
// dispatch and event interfaces, the property pages in the order the control offers them, the
// result classes and the one record, each with its GUID.

#include <cstdint>
#include <span>
#include <string_view>

namespace velkoro::automation {

struct TypeLibraryItem {
  std::string_view name;
  std::string_view guid;
};

// A class and the interface it implements.
struct CoClass {
  TypeLibraryItem coclass;
  TypeLibraryItem interface;
};

struct RecordField {
  std::string_view name;
  std::string_view type;
  uint32_t offset;
};

struct Record {
  TypeLibraryItem item;
  uint32_t size;
  std::span<const RecordField> fields;
};

struct PropertyPageEntry {
  std::string_view class_name;  // empty for the platform's standard pages
  std::string_view caption;
};

const TypeLibraryItem& Library();
// The control class `Velkoro`: its default dispatch interface, and its event interface.
const CoClass& ControlClass();
const TypeLibraryItem& EventInterface();
std::span<const CoClass> PropertyPageClasses();
std::span<const CoClass> ResultClassItems();
const Record& CalErrRecord();
// The pages a form designer sees for the control, in order: ours, then the standard font and
// colour pages.
std::span<const PropertyPageEntry> PropertyPages();

}  // namespace velkoro::automation
