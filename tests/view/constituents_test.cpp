/*
 * Builds the form and its control models without a host and checks their starting state, the
 * values they accept and the notes they send. Each test makes its own objects, so no state passes
 * from one test to the next. Changes flow from a setter to the listeners: subscribing on the form
 * hears its controls, while subscribing on a single grid hears that grid alone. A note carries its
 * source, an aspect and an index.
 */
#include "view/constituents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_raises.h"

namespace velkoro {
namespace {

TEST(Constituents, StartWithTheirDesignTimePlacement) {
  struct Case {
    std::string_view name;
    int32_t left, top, width, height;
  };
  Constituents form;
  // The pointers refer into the form above, which must outlive this table. Holding them as the
  // common base type lets one loop check the combo, the buttons and the grid alike.
  const std::vector<std::pair<const ConstituentModel*, Case>> cases = {
      {&form.CmbSelMonth, {"CmbSelMonth", 1005, 120, 1620, 315}},
      {&form.CmdFirst, {"CmdFirst", 360, 120, 315, 315}},
      {&form.CmdBack, {"CmdBack", 675, 120, 315, 315}},
      {&form.CmdFore, {"CmdFore", 2655, 120, 315, 315}},
      {&form.CmdLast, {"CmdLast", 2970, 120, 315, 315}},
      {&form.GridCal, {"GridCal", 120, 480, 3360, 2235}},
  };
  for (const auto& [model, expected] : cases) {
    EXPECT_EQ(model->name(), expected.name);
    EXPECT_EQ(model->Left(), expected.left) << expected.name;
    EXPECT_EQ(model->Top(), expected.top) << expected.name;
    EXPECT_EQ(model->Width(), expected.width) << expected.name;
    EXPECT_EQ(model->Height(), expected.height) << expected.name;
  }
}

TEST(Constituents, ButtonsCarryTheirTooltipAndPicture) {
  Constituents form;
  const std::pair<const ButtonModel*, std::string_view> tips[] = {
      {&form.CmdFirst, "先頭年月へ"},
      {&form.CmdBack, "前月へ"},
      {&form.CmdFore, "次月へ"},
      {&form.CmdLast, "最終年月へ"},
  };
  for (const auto& [button, tip] : tips) EXPECT_EQ(button->ToolTipText(), tip);
  EXPECT_EQ(form.CmdFirst.Glyph(), ButtonGlyph::kFirst);
  EXPECT_EQ(form.CmdBack.Glyph(), ButtonGlyph::kBack);
  EXPECT_EQ(form.CmdFore.Glyph(), ButtonGlyph::kFore);
  EXPECT_EQ(form.CmdLast.Glyph(), ButtonGlyph::kLast);
  EXPECT_EQ(form.CmdBack.EnabledPicture(), DrawButtonPicture(ButtonGlyph::kBack, true));
}

TEST(Constituents, ComboAndGridHaveTheirOwnFonts) {
  Constituents form;
  EXPECT_EQ(form.CmbSelMonth.Font()->name(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(form.CmbSelMonth.Font()->size(), 9.75);
  EXPECT_EQ(form.GridCal.Font()->name(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(form.GridCal.Font()->size(), 9);
  // Both fonts start with the same face name, so equal names prove nothing about sharing.
  // Enlarging the grid's font to 12 while the combo stays at 9.75 shows that each holds a Font
  // object of its own.
  form.GridCal.Font()->set_size(12);
  EXPECT_EQ(form.CmbSelMonth.Font()->size(), 9.75);
}

TEST(Constituents, TheColourCheckLabelIsHiddenAndRefusesInvalidColours) {
  Constituents form;
  LabelModel& check = form.lblColorCheck;
  EXPECT_FALSE(check.Visible());
  // Plain colours run from 0 to 0x00FFFFFF and system colours are accepted up to index 30.
  // SystemColor(30) has to stay last in this list, because the refusals below expect to find it
  // still set.
  for (OleColor valid : {0, 0x00FFFFFF, 0x000080FF, kButtonFace, SystemColor(30)}) {
    EXPECT_NO_THROW(check.SetBackColor(valid)) << valid;
    EXPECT_EQ(check.BackColor(), valid);
  }
  // Each value lies just outside an accepted range: -1 is below zero, 0x01000000 is one above
  // 0x00FFFFFF, and 0x8000001F is system colour 31, one past the last.
  for (OleColor invalid : {-1, 0x01000000, static_cast<OleColor>(0x8000001Fu)}) {
    EXPECT_RAISES(check.SetBackColor(invalid), PlatformError::kInvalidPropertyValue,
                  Description(PlatformError::kInvalidPropertyValue))
        << invalid;
    EXPECT_EQ(check.BackColor(), SystemColor(30));
  }
}

TEST(ButtonModel, AClickReachesTheHandlerOnlyWhenEnabledAndVisible) {
  struct Case {
    bool enabled, visible, reaches;
  };
  // Of the four combinations only enabled together with visible lets the click through. Each round
  // makes a new button and counter, so the expected count is 1 or 0 and never a running total.
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                        Case{false, false, false}}) {
    ButtonModel button("CmdFore", ButtonGlyph::kFore);
    int clicks = 0;
    button.OnClick([&] { ++clicks; });
    button.SetEnabled(c.enabled);
    button.SetVisible(c.visible);
    button.Click();
    EXPECT_EQ(clicks, c.reaches ? 1 : 0) << c.enabled << c.visible;
  }
}

TEST(ButtonModel, ShowsTheGreyPictureWhileDisabled) {
  ButtonModel button("CmdLast", ButtonGlyph::kLast);
  EXPECT_EQ(button.CurrentPicture(), DrawButtonPicture(ButtonGlyph::kLast, true));
  button.SetEnabled(false);
  EXPECT_EQ(button.CurrentPicture(), DrawButtonPicture(ButtonGlyph::kLast, false));
}

TEST(Listeners, HearEachRealChangeWithItsSourceAndIndex) {
  Constituents form;
  std::vector<std::pair<std::string, Aspect>> heard;
  std::vector<int> indexes;
  // The source's name is copied into a string at once, so the comparison later does not depend on
  // the Change object, which is only used during the call.
  const SubscriptionId id = form.Subscribe([&](const Change& change) {
    heard.emplace_back(change.source->name(), change.aspect);
    indexes.push_back(change.index);
  });
  form.GridCal.SetTextMatrix(2, 3, "10");
  form.GridCal.SetTextMatrix(2, 3, "10");  // no change, no note
  form.GridCal.SetColWidth(5, 471);
  form.CmdBack.SetEnabled(false);
  form.CmbSelMonth.AddItem("2024年05月");
  form.CmbSelMonth.SetListIndex(0);
  form.lblColorCheck.SetCaption("x");
  form.CmdFore.SetLeft(2660);

  const std::vector<std::pair<std::string, Aspect>> expected = {
      {"GridCal", Aspect::kCellText},      {"GridCal", Aspect::kColumnWidth},
      {"CmdBack", Aspect::kEnabled},       {"CmbSelMonth", Aspect::kItems},
      {"CmbSelMonth", Aspect::kListIndex}, {"lblColorCheck", Aspect::kCaption},
      {"CmdFore", Aspect::kPlacement},
  };
  EXPECT_EQ(heard, expected);
  // Cell (2, 3) is reported as 2 * 7 + 3 = 17, the column width as column 5, and the added item as
  // position 0. The rest carry -1, even the list index change, although it selects item 0.
  EXPECT_EQ(indexes, (std::vector<int>{17, 5, -1, 0, -1, -1, -1}));

  form.Unsubscribe(id);
  form.GridCal.SetText("1");
  form.CmdLast.SetVisible(false);
  EXPECT_EQ(heard.size(), expected.size());
}

TEST(Listeners, MayUnsubscribeThemselvesWhileBeingTold) {
  GridModel grid;
  int first = 0, second = 0;
  // Declared before the listener because the listener needs its own id, which is known only once
  // Subscribe has returned. Capturing it by reference lets the later call see the assigned value.
  SubscriptionId first_id = 0;
  first_id = grid.Subscribe([&](const Change&) {
    ++first;
    grid.Unsubscribe(first_id);
  });
  // Registered after the listener that removes itself, so it would be the one skipped if removal
  // during a notification disturbed the walk through the listeners. It has to hear both row
  // changes.
  grid.Subscribe([&](const Change&) { ++second; });
  grid.SetRow(1);
  grid.SetRow(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST(Listeners, AreToldWhenASharedFontChanges) {
  GridModel grid;
  int font_notes = 0;
  grid.Subscribe([&](const Change& change) { font_notes += change.aspect == Aspect::kFont; });
  grid.SetFont(std::make_shared<Font>());
  // The font does not tell the grid about its own change; whoever alters it calls FontChanged
  // afterwards. The two notes expected are thus one from SetFont and one from FontChanged.
  grid.Font()->set_size(11);
  grid.FontChanged();
  EXPECT_EQ(font_notes, 2);
}

}  // namespace
}  // namespace velkoro
