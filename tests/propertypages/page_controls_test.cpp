/*
 * Exercises the page controls one by one, without a page or a host around them. Input arrives
 * either as a user action (Type, KeyPress, Click) or from code (SetValue, SetText, SetListIndex),
 * and callbacks that count show which of these raise a change or a click. Values a control cannot
 * take must raise kInvalidPropertyValue and leave its state as it was.
 */
#include "propertypages/page_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "propertypages/property_page.h"
#include "support/expect_raises.h"

namespace velkoro {
namespace {

TEST(PageTextBox, TypedCharactersGoThroughTheKeyFilter) {
  struct Case {
    std::string allowed;
    std::string typed;
    std::string shown;
  };
  // Each text is typed character by character: "12\b3" goes 1, 12, 1, 13. The ESC case is split
  // into two literals because in "\x1b5" the 5 would become part of the hex escape.
  const std::vector<Case> cases = {
      {"0123456789", "1a2-3", "123"},
      {"0123456789", "12\b3", "13"},  // backspace is a control character and passes
      {"0123456789", "\b\b1", "1"},   // nothing to remove
      {"0123456789", "１２", ""},     // full-width digits are not the digits allowed
      {"0123456789",
       "4\x1b"
       "5\x7f",
       "45"},  // ESC (27) and DEL (127) are above 26
      {"0123456789-/", "9-3-2", "9-3-2"},
      {"0123456789-/", "1/5 x", "1/5"},
      {"0123456789-/", "1\t\r/5", "1/5"},  // control characters pass but add nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new box for each case keeps the text of one from leaking into the next.
    PageTextBox box("box");
    box.SetKeyFilter(KeyFilterAllowing(c.allowed));
    box.Type(c.typed);
    EXPECT_EQ(box.Text(), c.shown);
  }
}

TEST(PageTextBox, BackspaceRemovesAWholeCharacterAndChangeFollowsTheText) {
  PageTextBox box("box");
  int changes = 0;
  box.OnChange([&] { ++changes; });
  // Two characters but six bytes in UTF-8; change is raised per character, hence 2.
  box.Type("祝日");
  EXPECT_EQ(changes, 2);
  box.KeyPress("\b");
  EXPECT_EQ(box.Text(), "祝");
  box.SetText("祝");  // the same text: no change
  box.KeyPress("\r");
  // The third change is the backspace; neither setting the same text nor the carriage return adds
  // one.
  EXPECT_EQ(changes, 3);
  // An overlong encoding of backspace is no control character.
  box.KeyPress("\xC0\x88");
  // Had the two bytes been decoded to a backspace, 祝 would be gone; they are kept as typed
  // instead.
  EXPECT_EQ(box.Text(), "祝\xC0\x88");
}

TEST(PageCheckBox, TakesZeroOrOneAndRaisesClickOnAChange) {
  PageCheckBox check("check");
  int clicks = 0;
  check.OnClick([&] { ++clicks; });
  check.SetValue(Variant(int16_t{1}));
  check.SetValue(Variant("1"));  // already checked
  EXPECT_EQ(clicks, 1);
  // True counts as -1 in a numeric comparison, so it is refused just as -1 is.
  for (const Variant& refused : {Variant(true), Variant(int16_t{2}), Variant(int16_t{-1})}) {
    EXPECT_RAISES(check.SetValue(refused), PlatformError::kInvalidPropertyValue,
                  Description(PlatformError::kInvalidPropertyValue));
  }
  EXPECT_EQ(check.Checked(), 1);
  check.Click();
  EXPECT_EQ(check.Checked(), 0);
  check.SetEnabled(false);
  check.Click();  // a disabled box takes no click
  EXPECT_EQ(check.Checked(), 0);
  // One click came from SetValue and one from Click(); the repeated value, the refused ones and
  // the disabled click added none.
  EXPECT_EQ(clicks, 2);
}

TEST(PageListControl, SelectionRaisesClickAndFollowsRemovedLines) {
  PageListControl list("list", PageControlKind::kListBox);
  int clicks = 0;
  list.OnClick([&] { ++clicks; });
  for (const char* line : {"a", "b", "c"}) list.AddItem(line);
  list.SetListIndex(2);
  // Selecting the selected line again raises click once more, unlike a check box given the value
  // it already has.
  list.SetListIndex(2);
  EXPECT_EQ(clicks, 2);
  // With three lines the last index is 2, and -1 stands for no selection, so 3 and -2 are the
  // nearest values outside the range.
  EXPECT_RAISES(list.SetListIndex(3), PlatformError::kInvalidPropertyValue,
                Description(PlatformError::kInvalidPropertyValue));
  EXPECT_RAISES(list.SetListIndex(-2), PlatformError::kInvalidPropertyValue,
                Description(PlatformError::kInvalidPropertyValue));
  EXPECT_EQ(list.ListIndex(), 2);

  list.RemoveItem(0);  // the selected line moves up
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(list.List(1), "c");
  list.RemoveItem(1);  // the selected line goes
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(clicks, 2);  // removing raises nothing
  // One line is left, at index 0, so 1 is just past the end.
  EXPECT_RAISES(list.RemoveItem(1), PlatformError::kInvalidPropertyValue,
                Description(PlatformError::kInvalidPropertyValue));
}

TEST(PageControl, ControlsThatEditNothingRefuseAValue) {
  PageLabel label("label", "text");
  PageButton button("button", "OK");
  for (PageControl* control : std::vector<PageControl*>{&label, &button}) {
    EXPECT_RAISES(control->SetValue(Variant("x")), PlatformError::kInvalidPropertyValue,
                  Description(PlatformError::kInvalidPropertyValue));
    EXPECT_EQ(control->Value(), Variant());
  }
  int clicks = 0;
  button.OnClick([&] { ++clicks; });
  button.SetVisible(false);
  // A hidden button takes no click, so the one counted below comes after it is shown again.
  button.Click();
  button.SetVisible(true);
  button.Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace velkoro
