#include <gtest/gtest.h>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

const std::string kNotInPages = "(Velkoroｴﾗｰ)  値はｶﾚﾝﾀﾞｰのﾍﾟｰｼﾞ内にはありません";

class NavigationTest : public ControlTest {
 protected:
  // Three pages, January to March 2024, starting on February.
  Velkoro& ThreePages() {
    Velkoro& c = Loaded();
    c.RestrictPage(2024, 1, 2024, 3, int16_t{2024}, int16_t{2});
    events.clear();
    return c;
  }
};

TEST_F(NavigationTest, MovesRaiseBeforeAndAfterWithBothPages) {
  Velkoro& c = ThreePages();
  c.MoveNextCal();
  // The arguments are the page, year and month being left, then those being entered; only the
  // before-event carries the cancel flag.
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeCalMove(2,2024,2,3,2024,3,False)",
                                              "AfterCalMove(2,2024,2,3,2024,3)"}));
  EXPECT_EQ(c.CurPageInfo()->Month(), 3);
  EXPECT_TRUE(c.CurPageInfo()->LastPage());
  events.clear();
  c.MoveNextCal();  // already on the last page
  c.MoveLastCal();
  EXPECT_TRUE(events.empty());
  c.MoveFirstCal();
  c.MovePrevCal();  // already on the first page
  // Both events come from MoveFirstCal(); MovePrevCal() adds none on page 1.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(c.CurPageInfo()->FirstPage());
}

TEST_F(NavigationTest, ButtonsFollowThePage) {
  Velkoro& c = ThreePages();
  auto& ui = c.constituents();
  EXPECT_TRUE(ui.CmdFirst.Enabled() && ui.CmdBack.Enabled() && ui.CmdFore.Enabled() &&
              ui.CmdLast.Enabled());
  ui.CmdLast.Click();
  EXPECT_EQ(c.CurPageInfo()->Page(), 3);
  EXPECT_FALSE(ui.CmdFore.Enabled());
  EXPECT_FALSE(ui.CmdLast.Enabled());
  EXPECT_TRUE(ui.CmdBack.Enabled());
  // A single page is first and last at once, so all four buttons go off.
  c.RestrictPage(2024, 1, 2024, 1);
  EXPECT_FALSE(ui.CmdFirst.Enabled() || ui.CmdBack.Enabled() || ui.CmdFore.Enabled() ||
               ui.CmdLast.Enabled());
}

TEST_F(NavigationTest, CancellingBeforeCalMoveKeepsThePageAndTheCombo) {
  Velkoro& c = ThreePages();
  on_event = [](EventId id, std::vector<Variant>& args) {
    // The cancel flag is the last argument. The recorded text ends in True because it is taken
    // after this handler has run.
    if (id == EventId::kBeforeCalMove) args.back() = Variant(true);
  };
  c.MoveNextCal();
  c.MoveNextCal();
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeCalMove(2,2024,2,3,2024,3,True)",
                                              "BeforeCalMove(2,2024,2,3,2024,3,True)"}));
  EXPECT_EQ(c.CurPageInfo()->Page(), 2);
  EXPECT_EQ(combo().ListIndex(), 1);
  EXPECT_EQ(grid().TextMatrix(1, 4), "1");  // still February: 1 Feb 2024 is a Thursday
}

TEST_F(NavigationTest, APickInTheComboCommitsThePickedPage) {
  Velkoro& c = ThreePages();
  combo().SetListIndex(0);
  EXPECT_EQ(events.front(), "BeforeCalMove(2,2024,2,1,2024,1,False)");
  EXPECT_EQ(c.CurPageInfo()->Month(), 1);
}

TEST_F(NavigationTest, DirectMovesRefuseMonthsAndPagesOutsideTheList) {
  Velkoro& c = ThreePages();
  struct Case {
    std::function<void()> call;
    std::string values;
  };
  for (const Case& k : {Case{[&] { c.MoveDirectCal(2024, 13); }, "( 2024,13 )"},
                        Case{[&] { c.MoveDirectCal(2024, 4); }, "( 2024,4 )"},
                        Case{[&] { c.MoveDirectPage(0); }, "( 0 )"},
                        Case{[&] { c.MoveDirectPage(4); }, "( 4 )"}}) {
    EXPECT_RAISES(k.call(), ErrorCode::kNotInPages, kNotInPages + k.values);
  }
  EXPECT_TRUE(events.empty());
  c.MoveDirectPage(2);  // the current page: no change, no events
  EXPECT_TRUE(events.empty());
  c.MoveDirectCal(2024, 1);
  EXPECT_EQ(c.CurPageInfo()->Page(), 1);
  c.MoveDirectPage(c.CalPageCount());  // the last page is a page like any other
  EXPECT_EQ(c.CurPageInfo()->Page(), 3);
  EXPECT_TRUE(c.CurPageInfo()->LastPage());
}

// A move starts with a clear error state, whatever moved it (a method without a guard of its
// own, a button, the combo); a combo emptied under a committed page names no page to move to.
TEST_F(NavigationTest, AMoveClearsTheErrorStateAndAnEmptiedComboIsNoPage) {
  Velkoro& c = ThreePages();
  EXPECT_RAISES(c.MoveDirectPage(9), ErrorCode::kNotInPages, kNotInPages + "( 9 )");
  c.MoveNextCal();
  EXPECT_EQ(c.CalError()->Num(), 0);
  EXPECT_RAISES(c.MoveDirectPage(9), ErrorCode::kNotInPages, kNotInPages + "( 9 )");
  c.MoveNextCal();  // on the last page: nothing moves, the error stays
  EXPECT_EQ(c.CalError()->Num(), static_cast<int16_t>(ErrorCode::kNotInPages));
  events.clear();
  EXPECT_RAISES(combo().SetListIndex(ComboModel::kNoSelection), ErrorCode::kNotInPages,
                kNotInPages + "\r\n(ﾌﾟﾛﾊﾟﾃｨ：' PageInfo' , 値：0 )");
  EXPECT_EQ(c.CalError()->Num(), static_cast<int16_t>(ErrorCode::kNotInPages));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(c.CurPageInfo()->Page(), 3);
}

TEST_F(NavigationTest, AHandlerThatMovesAgainLeavesTheLastMoveCommitted) {
  Velkoro& c = ThreePages();
  bool once = false;
  on_event = [&](EventId id, std::vector<Variant>&) {
    // The nested move raises this event again, so without the flag the handler would keep calling
    // itself.
    if (id == EventId::kBeforeCalMove && !once) {
      once = true;
      c.MoveDirectPage(1);  // a nested move from inside the before-event
    }
  };
  c.MoveNextCal();
  // The outer move asked for page 3, yet page, combo and grid must all agree on page 1 from the
  // nested one.
  EXPECT_EQ(c.CurPageInfo()->Page(), 1);
  EXPECT_EQ(combo().ListIndex(), 0);
  EXPECT_EQ(grid().TextMatrix(1, 1), "1");  // January 2024 starts on a Monday
}

TEST_F(NavigationTest, HiddenButtonsStillLeaveTheMethodsAndComboWorking) {
  host.bag().Set(BagKey("UseMoveCmd"), int16_t{0});
  Velkoro& c = Loaded();
  EXPECT_FALSE(c.constituents().CmdFore.Visible());
  c.MoveNextCal();
  EXPECT_EQ(c.CurPageInfo()->Page(), 62);
}

}  // namespace
}  // namespace velkoro
