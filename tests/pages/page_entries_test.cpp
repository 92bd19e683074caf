/*
 * Exercises PageList on a bare ComboModel, without a control: months are appended as combo
 * entries, looked up by their day, and the selected entry decides the first and last flags.
 */
#include <gtest/gtest.h>

#include "pages/page_list.h"

namespace velkoro {
namespace {

TEST(PageList, TheLookupFollowsTheComboEntriesThroughClearAndAppend) {
  ComboModel combo;
  PageList pages(combo);
  pages.Append(DateKey::FromSerialDay(100), "a");
  pages.Append(DateKey::FromSerialDay(131), "b");
  pages.Append(DateKey::FromSerialDay(100),
               "again");  // a month listed twice keeps its first position
  // The repeated month still gets a combo entry of its own; only the lookup keeps pointing at
  // entry 0.
  EXPECT_EQ(combo.ListCount(), 3);
  EXPECT_EQ(pages.IndexOf(DateKey::FromSerialDay(131)), 1);
  EXPECT_EQ(pages.IndexOf(DateKey::FromSerialDay(100)), 0);
  EXPECT_EQ(combo.ItemData(1), 131);
  pages.Clear();
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_FALSE(pages.IndexOf(DateKey::FromSerialDay(131)));
  EXPECT_FALSE(pages.Contains(DateKey::FromSerialDay(100)));
}

TEST(PageList, EdgeFlagsDescribeTheSelectedEntry) {
  struct Case {
    int count, selected;
    bool first, last;
  };
  // A single entry sets both flags, and no selection (-1) sets neither.
  for (const Case& c : {Case{1, 0, true, true}, Case{3, 0, true, false}, Case{3, 1, false, false},
                        Case{3, 2, false, true}, Case{2, -1, false, false}}) {
    ComboModel combo;
    PageList pages(combo);
    // Steps of 31 days give each entry a key of its own.
    for (int i = 0; i < c.count; ++i) pages.Append(DateKey::FromSerialDay(i * 31), "m");
    pages.Select(c.selected);
    pages.UpdateEdgeFlags();
    EXPECT_EQ(pages.at_first(), c.first) << c.count << " pages, entry " << c.selected;
    EXPECT_EQ(pages.at_last(), c.last) << c.count << " pages, entry " << c.selected;
  }
}

}  // namespace
}  // namespace velkoro
