/*
 * Checks the type library's tables against fixed expectations and against the registry. The GUID
 * test gathers the items through one helper, while the others read the result classes, property
 * pages and error record directly, so each test runs alone and in any order.
 */
#include "automation/type_library.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "automation/registry.h"

namespace velkoro::automation {
namespace {

// A class contributes two items, its coclass and its interface, since each carries its own GUID.
std::vector<TypeLibraryItem> EveryItem() {
  std::vector<TypeLibraryItem> items = {Library(), ControlClass().coclass,
                                        ControlClass().interface, EventInterface(),
                                        CalErrRecord().item};
  for (const CoClass& c : PropertyPageClasses()) items.insert(items.end(), {c.coclass, c.interface});
  for (const CoClass& c : ResultClassItems()) items.insert(items.end(), {c.coclass, c.interface});
  return items;
}

TEST(TypeLibrary, EveryItemHasAWellFormedGuidOfItsOwn) {
  // Upper-case hex without braces; the fixed 4 and the 8, 9, A or B mark a random (version 4)
  // GUID.
  const std::regex guid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string_view> seen;
  auto items = EveryItem();
  // Five single items plus two for each of 3 property page classes and 8 result classes: 5 + 6 +
  // 16 = 27. A new class raises this by two.
  EXPECT_EQ(items.size(), 27u);
  for (const TypeLibraryItem& item : items) {
    EXPECT_TRUE(std::regex_match(std::string(item.guid), guid)) << item.name;
    EXPECT_TRUE(seen.insert(item.guid).second) << item.name << " shares its GUID";
  }
}

TEST(TypeLibrary, ResultClassesAreTheOnesTheRegistryDescribes) {
  std::set<std::string_view> described;
  for (const ResultClass& c : ResultClasses()) described.insert(c.name);
  std::set<std::string_view> listed;
  for (const CoClass& c : ResultClassItems()) {
    listed.insert(c.coclass.name);
    EXPECT_EQ(c.interface.name, std::string("_").append(c.coclass.name));
  }
  // Compared as sets, so the two tables may list the classes in different orders.
  EXPECT_EQ(listed, described);
}

TEST(TypeLibrary, PropertyPagesComeInTheirOrderWithTheirCaptions) {
  auto pages = PropertyPages();
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(pages[0].caption, "全般");
  EXPECT_EQ(pages[1].caption, "祝祭日");
  // Captions must match byte for byte, so the half-width katakana cannot become full-width.
  EXPECT_EQ(pages[2].caption, "ﾕｰｻﾞｰ日付");
  EXPECT_EQ(pages[2].class_name, "VelkoroPp3");
  EXPECT_EQ(pages[3].caption, "Font");
  EXPECT_EQ(pages[4].caption, "Color");
}

TEST(TypeLibrary, TheErrorRecordIsEightBytes) {
  const Record& record = CalErrRecord();
  EXPECT_EQ(record.size, 8u);
  ASSERT_EQ(record.fields.size(), 2u);
  EXPECT_EQ(record.fields[0].name, "Num");
  // With the second field at offset 4, Num and any padding after it fill the first four bytes.
  EXPECT_EQ(record.fields[1].offset, 4u);
}

}  // namespace
}  // namespace velkoro::automation
