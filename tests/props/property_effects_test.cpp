#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

constexpr int32_t kRed = 255, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0, kPink = 0xFF80FF;
constexpr int32_t kGreen = 0x00C000, kYellow = 0x00FFFF, kOwnFore = 0x804000;

// May 2024, the month of the fixed clock, with Sunday first: 1 May is a Wednesday, so day d sits
// at index 9 + d.
std::pair<int, int> CellOfMay(int day) {
  return {(9 + day) / 7, (9 + day) % 7};
}
DateKey May(int day) {
  return DateKey(std::chrono::year{2024} / 5 / day);
}

class PropertyEffectsTest : public ControlTest {
 protected:
  // May 2024 with user dates on the 20th, on Sunday the 26th and on the holiday of Sunday the
  // 5th, the 10th selected, the 19th (a Sunday) disabled and the holiday on Friday the 3rd disabled and in a
  // fore colour of its own.
  Velkoro& SeededMay() {
    host.bag().Set(BagKey("UserDate"), Variant("05/20:記念日,05/26:祭り,05/05:祭り"));
    Velkoro& c = Loaded();
    c.AddOnDate(ToSerial(May(10)));
    c.AddDisableDate(ToSerial(May(19)));
    c.AddDisableDate(ToSerial(May(3)));
    c.SetDFColor(ToSerial(May(3)), kOwnFore);
    return c;
  }
  int32_t Fore(std::pair<int, int> cell) { return grid().CellForeColorAt(cell.first, cell.second); }
  int32_t Back(std::pair<int, int> cell) { return grid().CellBackColorAt(cell.first, cell.second); }
  std::string Text(int day) {
    auto [row, col] = CellOfMay(day);
    return grid().TextMatrix(row, col);
  }
};

TEST_F(PropertyEffectsTest, ColourPropertiesRepaintOnlyTheCellsTheyGovern) {
  using Cell = std::pair<int, int>;
  struct Case {
    std::string_view name;
    int32_t color;
    bool back;                                   // back colour, else fore colour
    std::vector<Cell> take;                      // cells that show the new colour
    std::vector<std::pair<Cell, int32_t>> keep;  // cells that keep what they had
  };
  const Cell header_sun{0, 0}, header_wed{0, 3}, header_sat{0, 6}, empty_cell{6, 6};
  const Case cases[] = {
      // Sundays and holidays of any weekday, but not the disabled Sunday, the holiday with a
      // fore colour of its own nor the Sundays that are user dates.
      {"FColorSunday",
       kGreen,
       false,
       {header_sun, CellOfMay(12), CellOfMay(6), CellOfMay(4)},
       {{CellOfMay(19), kGrey},
        {CellOfMay(11), 0xFF0000},
        {CellOfMay(3), kOwnFore},
        {CellOfMay(5), kPink},
        {CellOfMay(26), kPink}}},
      // Saturdays, but not the Saturday that is a holiday.
      {"FColorSaturday",
       kGreen,
       false,
       {header_sat, CellOfMay(11), CellOfMay(25)},
       {{CellOfMay(4), kRed}}},
      {"FColorWeekDay",
       kGreen,
       false,
       {header_wed, CellOfMay(15), CellOfMay(21)},
       {{CellOfMay(6), kRed}, {CellOfMay(20), kPink}, {header_sun, kRed}}},
      {"FColorUserDate",
       kGreen,
       false,
       {CellOfMay(20), CellOfMay(5), CellOfMay(26)},
       {{CellOfMay(21), 0}}},
      // Disabled days, but not the one with a fore colour of its own.
      {"FColorDisableDate",
       kGreen,
       false,
       {CellOfMay(19)},
       {{CellOfMay(12), kRed}, {CellOfMay(3), kOwnFore}}},
      // Every day cell and empty cell that is neither selected nor coloured by the host.
      {"BColorCell", 0xEEEEEE, true, {CellOfMay(15), empty_cell}, {{CellOfMay(10), kButtonFace}}},
      {"BColorOnDate", kYellow, true, {CellOfMay(10)}, {{CellOfMay(15), kWhite}}},
      {"BColorYoubi",
       kYellow,
       true,
       {header_sun, header_wed, header_sat},
       {{CellOfMay(1), kWhite}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Velkoro& c = SeededMay();
    c.SetProperty(k.name, k.color);
    auto color_of = [&](Cell cell) { return k.back ? Back(cell) : Fore(cell); };
    for (Cell cell : k.take) {
      EXPECT_EQ(color_of(cell), k.color) << cell.first << "," << cell.second;
    }
    for (auto [cell, color] : k.keep) {
      EXPECT_EQ(color_of(cell), color) << cell.first << "," << cell.second;
    }
  }
}

TEST_F(PropertyEffectsTest, BColorYoubiLeavesTheCurrentCellWhereItWas) {
  for (auto mode : {HeadlessHost::UserMode::kRun, HeadlessHost::UserMode::kDesign}) {
    Velkoro& c = Loaded(mode);
    grid().SetRow(3);
    grid().SetCol(4);
    c.SetProperty("BColorYoubi", kYellow);
    EXPECT_EQ(grid().CellBackColorAt(0, 2), kYellow);
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().Col(), 4);
  }
}

TEST_F(PropertyEffectsTest, BColorOnDateDropsTheColoursTheHostGaveSingleDates) {
  Velkoro& c = Loaded();
  c.SetProperty("MultiSel", int16_t{1});
  c.AddOnDate(ToSerial(May(10)), kYellow);
  c.AddOnDate(ToSerial(May(11)));
  ASSERT_EQ(Back(CellOfMay(10)), kYellow);
  c.SetProperty("BColorOnDate", kGreen);
  EXPECT_EQ(Back(CellOfMay(10)), kGreen);
  EXPECT_EQ(Back(CellOfMay(11)), kGreen);
  // A later paint of the page shows the new colour too: the own colour is gone.
  c.MoveNextCal();
  c.MovePrevCal();
  EXPECT_EQ(Back(CellOfMay(10)), kGreen);
  EXPECT_EQ(c.OnDaysCount(), 2);
}

TEST_F(PropertyEffectsTest, SwitchingMultiSelStartsFromAnEmptySelection) {
  host.bag().Set(BagKey("DispTag"), int16_t{1});
  host.bag().Set(BagKey("DispTagLen"), int16_t{2});
  Velkoro& c = Loaded();
  c.SetProperty("MultiSel", int16_t{1});
  c.AddOnDate(ToSerial(May(10)));
  c.SetDBColor(ToSerial(May(10)), kYellow);
  c.RegDateTag(ToSerial(May(10)), Variant("会議"));
  c.AddOnDate(ToSerial(May(20)), kGreen);
  ASSERT_EQ(Back(CellOfMay(10)), kButtonFace);  // the selection hides the own back colour
  ASSERT_EQ(Back(CellOfMay(20)), kGreen);
  ASSERT_EQ(Text(10), "10\r会議");

  // A refused value changes nothing.
  EXPECT_THROW(c.SetProperty("MultiSel", Variant(true)), AutomationError);
  EXPECT_EQ(c.OnDaysCount(), 2);

  c.SetProperty("MultiSel", int16_t{0});
  EXPECT_EQ(c.OnDaysCount(), 0);
  EXPECT_RAISES(c.OnDays(0), ErrorCode::kBadArgumentValue,
                describe::Property(ErrorCode::kBadArgumentValue, " OnDays", "0"));
  EXPECT_TRUE(c.CurOnDate().IsNull());
  EXPECT_TRUE(c.DateInfo(ToSerial(May(10)))->Tag().IsBlank());
  EXPECT_EQ(Text(10), "10\r");  // the dropped tag is not left on screen
  EXPECT_EQ(Back(CellOfMay(10)), kYellow);
  EXPECT_EQ(Back(CellOfMay(20)), kWhite);
  // The colour the host gave the 20th when selecting it is gone with the selection.
  c.AddOnDate(ToSerial(May(20)));
  EXPECT_EQ(Back(CellOfMay(20)), kButtonFace);
}

TEST_F(PropertyEffectsTest, RekiRewritesTheCaptionsWithoutMovingTheSelection) {
  Velkoro& c = Loaded();
  const int selected = combo().ListIndex();
  ASSERT_EQ(combo().List(selected), "  2024年05月");
  c.SetProperty("Reki", int16_t{1});
  EXPECT_EQ(combo().List(selected), "令和06年05月");
  EXPECT_EQ(combo().List(0), "令和01年05月");  // the first page, May 2019
  EXPECT_EQ(combo().ListIndex(), selected);
  EXPECT_TRUE(events.empty());
  c.SetProperty("Reki", int16_t{0});
  EXPECT_EQ(combo().List(0), "  2019年05月");

  // In the designer the one-month list is made again with the new captions.
  Velkoro& d = Loaded(HeadlessHost::UserMode::kDesign);
  d.SetProperty("Reki", int16_t{1});
  ASSERT_EQ(combo().ListCount(), 1);
  EXPECT_EQ(combo().List(0), "令和06年05月");
}

TEST_F(PropertyEffectsTest, YoubiRewritesTheWeekdayHeader) {
  Velkoro& c = Loaded();
  c.SetProperty("Youbi", int16_t{1});
  EXPECT_EQ(grid().TextMatrix(0, 0), "Sun");
  EXPECT_EQ(grid().TextMatrix(0, 6), "Sat");
  EXPECT_EQ(grid().CellForeColorAt(0, 0), kRed);
}

TEST_F(PropertyEffectsTest, DispTagAndDispTagLenRewriteTheDayTexts) {
  Velkoro& c = Loaded();
  c.RegDateTag(ToSerial(May(5)), Variant("ABCDE"));
  c.SetProperty("DispTag", int16_t{1});
  EXPECT_EQ(Text(5), "5\r");  // DispTagLen 0 keeps the line break but no text
  EXPECT_EQ(Text(15), "15\r");
  c.SetProperty("DispTagLen", int16_t{2});
  EXPECT_EQ(Text(5), "5\rAB");
  EXPECT_THROW(c.SetProperty("DispTagLen", int16_t{-1}), AutomationError);
  EXPECT_EQ(Text(5), "5\rAB");
  c.SetProperty("DispTag", int16_t{0});
  EXPECT_EQ(Text(5), "5");
}

TEST_F(PropertyEffectsTest, UseMoveCmdShowsTheButtonsWithTheirStateForThePage) {
  Velkoro& c = Loaded();
  c.SetProperty("UseMoveCmd", int16_t{0});
  for (const ButtonModel* b : c.constituents().Buttons()) EXPECT_FALSE(b->Visible());
  c.MoveLastCal();  // with the buttons off their state is not kept up
  c.SetProperty("UseMoveCmd", int16_t{1});
  for (const ButtonModel* b : c.constituents().Buttons()) EXPECT_TRUE(b->Visible());
  const auto& ui = c.constituents();
  EXPECT_TRUE(ui.CmdFirst.Enabled());
  EXPECT_TRUE(ui.CmdBack.Enabled());
  EXPECT_FALSE(ui.CmdFore.Enabled());
  EXPECT_FALSE(ui.CmdLast.Enabled());
}

TEST_F(PropertyEffectsTest, BorderAndAppearanceGiveTheSurfaceItsBackColourAgain) {
  Velkoro& c = Loaded();
  c.SetProperty("BColorControl", kGreen);
  EXPECT_EQ(host.SurfaceBackColor(), kGreen);
  c.SetProperty("CalAppearance", int16_t{1});  // the container resets the back colour here
  EXPECT_EQ(host.SurfaceAppearance(), 1);
  EXPECT_EQ(host.SurfaceBorderStyle(), 1);
  EXPECT_EQ(host.SurfaceBackColor(), kGreen);
  c.SetProperty("CalBorderStyle", int16_t{0});
  EXPECT_EQ(host.SurfaceBorderStyle(), 0);
  EXPECT_EQ(host.SurfaceBackColor(), kGreen);
}

TEST_F(PropertyEffectsTest, AControlNeverLoadedGetsTheBorderItsPropertyReads) {
  Velkoro& c = Created();
  ASSERT_EQ(c.GetProperty("CalBorderStyle"), Variant(int16_t{1}));
  c.SetProperty("CalAppearance", int16_t{1});
  EXPECT_EQ(host.SurfaceBorderStyle(), 1);
}

}  // namespace
}  // namespace velkoro
