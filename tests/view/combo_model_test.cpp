/*
 * Checks the combo box model as a list of captions with a number each, one selected index and a
 * Click callback. Selecting raises Click synchronously, from code as from Pick, and the handler
 * may itself select, clear the list or install another handler, so the later tests follow calls
 * nested inside Click.
 */
#include "view/combo_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_raises.h"

namespace velkoro {
namespace {

class ComboModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* caption : {"2024年04月", "2024年05月", "2024年06月"}) {
      combo.AddItem(caption);
    }
    // OnClick holds one handler: a test that calls it again replaces this one, and clicks is then
    // filled just by what the new handler does.
    combo.OnClick([this] { clicks.push_back(combo.ListIndex()); });
  }

  ComboModel combo;
  std::vector<int> clicks;  // ListIndex as each Click saw it
};

TEST_F(ComboModelTest, EntriesHoldACaptionAndADatum) {
  combo.SetItemData(1, 45413);
  combo.SetList(2, "令和06年06月");
  EXPECT_EQ(combo.ListCount(), 3);
  EXPECT_EQ(combo.List(0), "2024年04月");
  EXPECT_EQ(combo.List(2), "令和06年06月");
  EXPECT_EQ(combo.ItemData(1), 45413);
  EXPECT_EQ(combo.ItemData(0), 0);
  EXPECT_EQ(combo.ListIndex(), ComboModel::kNoSelection);
  EXPECT_EQ(combo.Text(), "");
}

TEST_F(ComboModelTest, EverySelectionRaisesClickEvenOfTheSelectedEntry) {
  combo.SetListIndex(1);
  EXPECT_EQ(combo.Text(), "2024年05月");
  combo.SetListIndex(1);
  combo.Pick(2);
  // Removing the selection raises Click as well, which is the -1 at the end of the list below.
  combo.SetListIndex(ComboModel::kNoSelection);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2, -1}));
}

TEST_F(ComboModelTest, ClearEmptiesTheListWithoutClick) {
  combo.SetListIndex(2);
  // Drops the entry left by the selection above, so that a Click from Clear would show.
  clicks.clear();
  combo.Clear();
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(combo.ListIndex(), ComboModel::kNoSelection);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ComboModelTest, BadIndexesAreRefusedAndChangeNothing) {
  combo.SetListIndex(1);
  clicks.clear();
  // These are the nearest values outside what SetListIndex takes with three entries, which is -1
  // to 2.
  for (int index : {-2, 3}) {
    EXPECT_RAISES(combo.SetListIndex(index), PlatformError::kInvalidPropertyValue,
                  Description(PlatformError::kInvalidPropertyValue));
    EXPECT_RAISES(combo.List(index), PlatformError::kSubscriptOutOfRange,
                  Description(PlatformError::kSubscriptOutOfRange));
    EXPECT_RAISES(combo.SetItemData(index, 1), PlatformError::kSubscriptOutOfRange,
                  Description(PlatformError::kSubscriptOutOfRange));
  }
  // Reading entry -1, as a caller does with nothing selected, is refused too.
  EXPECT_RAISES(combo.ItemData(-1), PlatformError::kSubscriptOutOfRange,
                Description(PlatformError::kSubscriptOutOfRange));
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_TRUE(clicks.empty());
}

// A page change that the host cancels puts the old entry back from inside Click.
TEST_F(ComboModelTest, ClickMaySelectAgainFromInsideItself) {
  // Still heard by the fixture's handler, which records the leading 0 in clicks; the subscription
  // below comes too late to hear it.
  combo.SetListIndex(0);
  std::vector<int> indexes_heard;
  combo.Subscribe([&](const Change& change) {
    if (change.aspect == Aspect::kListIndex) indexes_heard.push_back(combo.ListIndex());
  });
  int committed = 0;
  combo.OnClick([&] {
    clicks.push_back(combo.ListIndex());
    // The comparison ends the recursion. Pick(2) records 2 and selects 0, the nested Click records
    // 0, finds it equal to committed and stops.
    if (combo.ListIndex() != committed) combo.SetListIndex(committed);
  });
  combo.Pick(2);
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(clicks, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(indexes_heard, (std::vector<int>{2, 0}));
}

TEST_F(ComboModelTest, ClickMayRebuildTheListAndReplaceItsOwnHandler) {
  int replaced_clicks = 0;
  combo.OnClick([&] {
    combo.Clear();
    combo.AddItem("2025年01月");
    // Replaces the handler that is running at this moment. The selection on the next line must
    // reach the new one, which makes the count 1.
    combo.OnClick([&] { ++replaced_clicks; });
    combo.SetListIndex(0);
  });
  // When this returns, entry 2 no longer exists; what the handler built and selected has to stand.
  combo.SetListIndex(2);
  EXPECT_EQ(combo.ListCount(), 1);
  EXPECT_EQ(combo.Text(), "2025年01月");
  EXPECT_EQ(replaced_clicks, 1);
}

}  // namespace
}  // namespace velkoro
