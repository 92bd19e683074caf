// The traditional calendar's notes in the grid: DispKoyomi's second line of a day cell, which a
// tag takes first, and TipKoyomi's part of the tooltip.

#include <gtest/gtest.h>

#include <string>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

// The grid after the first resize of a new control: cells of 480 x 315 twips.
constexpr double kCellWidth = 3362 / 7;
constexpr double kCellHeight = 2209 / 7;

double September2009(int day) {
  return ToSerial(DateKey(std::chrono::year{2009} / 9 / day));
}

// September 2009: 二百十日 on the 1st, 彼岸入り and 社日 on the 20th, 秋分 (a holiday) on the
// 23rd; the eighth lunar month begins on the 19th.
class KoyomiCellsTest : public ControlTest {
 protected:
  Velkoro& OnSeptember2009() {
    Velkoro& c = Loaded();
    c.Resize();
    c.RestrictPage(2009, 9, 2009, 9);
    return c;
  }
  // 1 September 2009 is a Tuesday: day d sits at cell index 8 + d.
  std::string TextOf(int day) { return grid().TextMatrix((8 + day) / 7, (8 + day) % 7); }
  std::string TipOf(int day) {
    const int index = 8 + day;
    grid().MoveMouse(0, 0, static_cast<float>((index % 7 + 0.5) * kCellWidth),
                     static_cast<float>((index / 7 + 0.5) * kCellHeight));
    return grid().ToolTipText();
  }
};

TEST_F(KoyomiCellsTest, TheSecondLineShowsTheChosenNotes) {
  struct Case {
    int16_t disp_koyomi;
    int day;
    std::string text;
  };
  const Case cases[] = {
      {0, 23, "23"},  // the default: the day number alone
      {1, 23, "23\r秋分"},
      {1, 20, "20\r彼岸入り・社日"},
      {1, 1, "1\r二百十日"},
      {1, 22, "22\r"},  // a day without: the line all the same, as for tags
      {2, 22, "22\r4"},
      {2, 19, "19\r8月1日"},  // the month on its first day
  };
  for (const Case& c : cases) {
    host.bag().Set(BagKey("DispKoyomi"), c.disp_koyomi);
    OnSeptember2009();
    EXPECT_EQ(TextOf(c.day), c.text) << "DispKoyomi " << c.disp_koyomi << ", day " << c.day;
  }
}

TEST_F(KoyomiCellsTest, ATagTakesTheLineAndTheNotesFillItWithout) {
  host.bag().Set(BagKey("DispTag"), int16_t{1});
  host.bag().Set(BagKey("DispTagLen"), int16_t{4});
  host.bag().Set(BagKey("DispKoyomi"), int16_t{1});
  Velkoro& c = OnSeptember2009();
  c.RegDateTag(September2009(23), Variant("お彼岸の中日"));
  EXPECT_EQ(TextOf(23), "23\rお彼岸の");
  EXPECT_EQ(TextOf(20), "20\r彼岸入り・社日");
  // A tag of nothing gives the line back to the notes.
  c.RegDateTag(September2009(23), Variant(""));
  EXPECT_EQ(TextOf(23), "23\r秋分");
}

TEST_F(KoyomiCellsTest, SettingDispKoyomiRepaintsAndAValueOutsideItsChoicesIsRefused) {
  Velkoro& c = OnSeptember2009();
  EXPECT_EQ(TextOf(19), "19");
  c.SetProperty("DispKoyomi", Variant(int16_t{2}));
  EXPECT_EQ(TextOf(19), "19\r8月1日");
  // Refused, as every checked property, and not applied: the cells keep their notes.
  EXPECT_THROW(c.SetProperty("DispKoyomi", Variant(int16_t{3})), AutomationError);
  EXPECT_EQ(c.CalError()->Num(), 9010);
  EXPECT_EQ(TextOf(19), "19\r8月1日");
  c.SetProperty("DispKoyomi", Variant(int16_t{0}));
  EXPECT_EQ(TextOf(19), "19");
}

TEST_F(KoyomiCellsTest, TheTooltipShowsTheNotesAfterTheOtherTexts) {
  host.bag().Set(BagKey("TipRokuyou"), int16_t{1});
  host.bag().Set(BagKey("TipKoyomi"), int16_t{1});
  OnSeptember2009();
  EXPECT_EQ(TipOf(23), "秋分の日 , 赤口 , 旧8月5日 秋分 辛未 月齢4.3");
  EXPECT_EQ(TipOf(20), "先負 , 旧8月2日 彼岸入り 社日 戊辰 月齢1.3");
  host.bag().Set(BagKey("TipKoyomi"), int16_t{0});
  OnSeptember2009();
  EXPECT_EQ(TipOf(23), "秋分の日 , 赤口");
}

}  // namespace
}  // namespace velkoro
