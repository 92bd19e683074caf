/*
 * Checks how the page of general settings is filled from the selected controls, edited, and
 * applied back to them. A typical test sets properties, calls SelectionChanged to fill the page,
 * edits with Enter, Type or Click, and reads the properties after Apply. The changed mark ties
 * these steps together: filling leaves it clear, an edit sets it, and an Apply clears it only if
 * it completes. The last two tests break off an Apply and a fill part way, which makes the order
 * of the properties visible.
 */
#include "propertypages/general_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "propertypages/page_fixture.h"
#include "view/expect_error.h"

namespace velkoro {
namespace {

using testing::PageTest;

class GeneralPageTest : public PageTest {
 protected:
  // The site comes from the base fixture, which is built before this member and destroyed after
  // it, so the page can refer to it throughout.
  VelkoroPp1 page{site};
};

TEST_F(GeneralPageTest, FillShowsTheEntriesAndTheControlsValuesWithoutMarkingChanged) {
  Velkoro& c = Designed();
  c.SetProperty("Reki", int16_t{1});
  c.SetProperty("FirstYoubi", int16_t{6});
  c.SetProperty("SpanPrev", int16_t{12});
  c.SetProperty("CalBorderStyle", int16_t{0});
  c.SetProperty("TipRokuyou", int16_t{1});
  c.SetProperty("TipHolyDay", int16_t{0});
  c.SetProperty("DateDefFile", "祝日.txt");
  page.SelectionChanged();

  EXPECT_EQ(page.Caption(), "全般");
  EXPECT_EQ(page.cmbReki.Items(), (std::vector<std::string>{"0 - 西暦", "1 - 和暦"}));
  EXPECT_EQ(page.CmbFirstYoubi.ListCount(), 7);
  EXPECT_EQ(page.CmbFirstYoubi.List(6), "土曜日");
  EXPECT_EQ(page.CmbAppearance.List(0), "0 - ﾌﾗｯﾄ");
  // Each control shows its own property.
  EXPECT_EQ(page.cmbReki.ListIndex(), 1);
  EXPECT_EQ(page.CmbYoubi.ListIndex(), 0);
  EXPECT_EQ(page.CmbFirstYoubi.ListIndex(), 6);
  EXPECT_EQ(page.txtSpanPrev.Text(), "12");
  // This property was not set above, so the box shows the value the control came with.
  EXPECT_EQ(page.txtSpanFore.Text(), "60");
  EXPECT_EQ(page.CmbBorderStyle.ListIndex(), 0);
  EXPECT_EQ(page.CmbAppearance.ListIndex(), 0);
  EXPECT_EQ(page.ChkUseMoveCmd.Checked(), 1);
  EXPECT_EQ(page.TxtDateDefFile.Text(), "祝日.txt");
  EXPECT_EQ(page.ChkTipRokuyou.Checked(), 1);
  EXPECT_EQ(page.ChkRokuyouRange.Checked(), 0);
  EXPECT_EQ(page.ChkTipHolyDay.Checked(), 0);
  EXPECT_EQ(page.ChkTipUserDate.Checked(), 1);
  EXPECT_EQ(page.ChkTipTag.Checked(), 0);
  EXPECT_EQ(page.ChkDispTag.Checked(), 0);
  // With DispTag at 0 the length has no use, so its box and label are hidden.
  EXPECT_FALSE(page.txtDispTagLen.Visible() || page.lblDispTagLen.Visible());
  EXPECT_FALSE(page.Changed());
  EXPECT_FALSE(page.Loading());

  page.SelectionChanged();  // the handlers run again while filling, and still mark nothing
  EXPECT_FALSE(page.Changed());
}

TEST_F(GeneralPageTest, ApplyWritesEveryControlToItsProperty) {
  Velkoro& c = Designed();
  page.SelectionChanged();
  page.Enter(page.cmbReki, int16_t{1});
  page.Enter(page.CmbYoubi, int16_t{1});
  page.Enter(page.CmbFirstYoubi, int16_t{3});
  page.Enter(page.txtSpanPrev, "12");
  page.Enter(page.txtSpanFore, "3");
  page.Enter(page.CmbAppearance, int16_t{1});
  // A click toggles the box, so the result depends on where it started: UseMoveCmd was checked and
  // ends at 0, MultiSel ends at 1.
  page.Click(page.ChkMultiSel);
  page.Click(page.ChkUseMoveCmd);
  page.Enter(page.TxtDateDefFile, "my.txt");
  page.Click(page.ChkTipRokuyou);
  page.Click(page.ChkTipHolyDay);
  // This click has to come before the length is entered: checking the box by hand puts 5 into the
  // length box and would overwrite the 4.
  page.Click(page.ChkDispTag);
  page.Enter(page.txtDispTagLen, "4");
  page.Click(page.ChkRokuyouRange);
  EXPECT_TRUE(page.Changed());
  page.Apply();
  EXPECT_FALSE(page.Changed());

  // The comparison includes the type. The two span properties come back as the text of their
  // boxes, "12" and not 12, while the tag length is a 16-bit number. Settings that were not
  // edited, such as TipUserDate, are expected with the value they were filled with.
  const std::vector<std::pair<std::string, Variant>> expected = {
      {"Reki", int16_t{1}},
      {"Youbi", int16_t{1}},
      {"FirstYoubi", int16_t{3}},
      {"SpanPrev", "12"},
      {"SpanFore", "3"},
      {"CalBorderStyle", int16_t{1}},
      {"CalAppearance", int16_t{1}},
      {"MultiSel", int16_t{1}},
      {"UseMoveCmd", int16_t{0}},
      {"DateDefFile", "my.txt"},
      {"TipRokuyou", int16_t{1}},
      {"TipHolyDay", int16_t{0}},
      {"TipUserDate", int16_t{1}},
      {"TipTag", int16_t{0}},
      {"DispTagLen", int16_t{4}},
      {"DispTag", int16_t{1}},
      {"RokuyouRange", int16_t{1}},
  };
  for (const auto& [property, value] : expected) {
    EXPECT_EQ(c.GetProperty(property), value) << property;
  }
  // At design time the era setting rebuilds the list, so the month reads in era years.
  EXPECT_EQ(combo().Text(), "令和06年05月");
}

TEST_F(GeneralPageTest, TheLastSelectedControlIsShownAndApplyWritesToAll) {
  Velkoro& first = Designed();
  first.SetProperty("Youbi", int16_t{1});
  first.SetProperty("SpanFore", "24");
  Velkoro& second = AlsoSelected();
  second.SetProperty("SpanFore", "6");
  second.SetProperty("FirstYoubi", int16_t{1});
  page.SelectionChanged();
  EXPECT_EQ(page.CmbYoubi.ListIndex(), 0);
  EXPECT_EQ(page.txtSpanFore.Text(), "6");
  EXPECT_EQ(page.CmbFirstYoubi.ListIndex(), 1);

  page.Enter(page.txtSpanPrev, "2");
  // Apply writes all the values on the page, not just the edited one. The first control therefore
  // loses its own Youbi 1 and SpanFore 24 to the 0 and 6 shown for the second.
  page.Apply();
  for (Velkoro* c : {&first, &second}) {
    EXPECT_EQ(c->GetProperty("SpanPrev"), Variant("2"));
    EXPECT_EQ(c->GetProperty("SpanFore"), Variant("6"));
    EXPECT_EQ(c->GetProperty("Youbi"), Variant(int16_t{0}));
    EXPECT_EQ(c->GetProperty("FirstYoubi"), Variant(int16_t{1}));
  }
}

TEST_F(GeneralPageTest, TheTagLengthBoxFollowsDispTag) {
  Velkoro& c = Designed();
  c.SetProperty("DispTag", int16_t{1});
  c.SetProperty("DispTagLen", int16_t{3});
  page.SelectionChanged();
  EXPECT_TRUE(page.txtDispTagLen.Visible() && page.lblDispTagLen.Visible());
  // Filling keeps the stored length. The 5 seen further down appears only when the box is checked
  // by hand.
  EXPECT_EQ(page.txtDispTagLen.Text(), "3");
  page.Apply();
  EXPECT_EQ(c.GetProperty("DispTagLen"), Variant(int16_t{3}));

  page.Click(page.ChkDispTag);  // cleared by hand
  EXPECT_FALSE(page.txtDispTagLen.Visible() || page.lblDispTagLen.Visible());
  EXPECT_EQ(page.txtDispTagLen.Text(), "0");
  EXPECT_TRUE(page.Changed());
  page.Click(page.ChkDispTag);  // checked by hand
  EXPECT_TRUE(page.txtDispTagLen.Visible() && page.lblDispTagLen.Visible());
  EXPECT_EQ(page.txtDispTagLen.Text(), "5");

  page.Type(page.txtDispTagLen, "\b");
  // Removing the last digit puts "0" back, and so does entering an empty text, so the length can
  // always be read as a number.
  EXPECT_EQ(page.txtDispTagLen.Text(), "0");
  page.Enter(page.txtDispTagLen, "");
  EXPECT_EQ(page.txtDispTagLen.Text(), "0");
}

TEST_F(GeneralPageTest, NumberBoxesTakeDigitsAndControlCharactersOnly) {
  Designed().SetProperty("DispTag", int16_t{1});
  page.SelectionChanged();
  // The length box never stays empty: it holds "0" when the typing starts.
  const std::vector<std::pair<PageTextBox*, std::string>> cases = {
      {&page.txtSpanPrev, "13"}, {&page.txtSpanFore, "13"}, {&page.txtDispTagLen, "013"}};
  for (const auto& [box, typed] : cases) {
    SCOPED_TRACE(box->name());
    page.Enter(*box, "");
    // The letter, the dash and the dot are dropped and the backspace removes the 2, which leaves 1
    // and then 3. The length box had its "0" in front, hence 013.
    page.Type(*box, "1a-2.\b3");
    EXPECT_EQ(box->Text(), typed);
  }
  page.Enter(page.TxtDateDefFile, "");
  page.Type(page.TxtDateDefFile, "a-1");  // the file box has no filter
  EXPECT_EQ(page.TxtDateDefFile.Text(), "a-1");
}

TEST_F(GeneralPageTest, EveryEditMarksThePageChanged) {
  Designed().SetProperty("DispTag", int16_t{1});
  page.SelectionChanged();
  std::vector<std::function<void()>> edits = {
      [&] { page.Enter(page.CmbBorderStyle, int16_t{0}); },
      [&] { page.Click(page.ChkTipTag); },
      [&] { page.Type(page.txtSpanFore, "1"); },
      [&] { page.Type(page.TxtDateDefFile, "x"); },
      [&] { page.Type(page.txtDispTagLen, "2"); },
  };
  for (size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(i);
    // The mark is cleared before each edit; otherwise the first one would make all the later
    // checks pass.
    site.SetChanged(false);
    edits[i]();
    EXPECT_TRUE(page.Changed());
  }
}

TEST_F(GeneralPageTest, APropertyThatRefusesItsValueStopsTheApplyAndKeepsThePageChanged) {
  // A running control takes no design-time-only property: FirstYoubi, the third one written.
  Velkoro& c = Loaded(HeadlessHost::UserMode::kRun);
  site.SetSelection({&c});
  page.SelectionChanged();
  // The two edits lie on either side of FirstYoubi in the writing order, so they show how far
  // Apply got.
  page.Enter(page.CmbYoubi, int16_t{1});
  page.Enter(page.txtSpanPrev, "12");
  const testing::Raised raised = testing::RaisedBy([&] { page.Apply(); });
  EXPECT_EQ(raised.number, static_cast<int32_t>(0x80042333u));
  EXPECT_TRUE(page.Changed());
  // Nothing is rolled back: Youbi was written before the refusal and keeps its new value, while
  // SpanPrev comes later and still holds 60.
  EXPECT_EQ(c.GetProperty("Youbi"), Variant(int16_t{1}));
  EXPECT_EQ(c.GetProperty("SpanPrev"), Variant(int16_t{60}));
}

TEST_F(GeneralPageTest, AValueOutsideAComboStopsTheFill) {
  Velkoro& c = Designed();
  // This first fill leaves a known 7 in the box. If the failing fill got as far as SpanPrev, the
  // box would show 8.
  c.SetProperty("SpanPrev", "7");
  page.SelectionChanged();
  c.SetProperty("Youbi", int16_t{2});  // taken without a check at design time
  c.SetProperty("SpanPrev", "8");
  // The combo has no entry for 2, so selecting it raises the error, which leaves SelectionChanged
  // instead of being swallowed.
  EXPECT_TRUE(RefusedWith(PlatformError::kInvalidPropertyValue, [&] { page.SelectionChanged(); }));
  EXPECT_EQ(page.txtSpanPrev.Text(), "7");  // filled after Youbi, so not reached
}

}  // namespace
}  // namespace velkoro
