#include "view/terminal_render.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace velkoro {
namespace {

constexpr OleColor kRed = 0x000000FF;

// A May with its first days, a tag line in the second week and a right-aligned day below. The
// captions are padded as the control pads Western years.
class TerminalRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.CmbSelMonth.AddItem("  2024年04月");
    form.CmbSelMonth.AddItem("  2024年05月");
    form.CmbSelMonth.SetListIndex(1);
    GridModel& grid = form.GridCal;
    const char* labels[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int col = 0; col < 7; ++col) {
      grid.SetTextMatrix(0, col, labels[col]);
      grid.SetColAlignment(col, GridModel::kAlignCentreTop);
    }
    for (int row = 1; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        grid.SetRow(row);
        grid.SetCol(col);
        grid.SetCellAlignment(GridModel::kAlignLeftTop);
      }
    }
    for (int day = 1; day <= 11; ++day) grid.SetTextArray(9 + day, std::to_string(day));
    grid.SetTextMatrix(2, 0, "5\rABC");
    grid.SetTextMatrix(2, 1, "6\r");
    grid.SetTextMatrix(3, 0, "30");
    grid.SetRow(3);
    grid.SetCol(0);
    grid.SetCellAlignment(6);  // right, top
    grid.SetRow(1);
    grid.SetCol(3);
    grid.SetCellForeColor(kRed);
  }

  static std::string WithoutEscapes(const std::string& text) {
    return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), "");
  }

  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

  Constituents form;
};

// Column 0 is three wide for the tag ABC, the others two; each cell has a blank on either side.
// Day numbers stand right-aligned although the cells are left-aligned; the tag keeps the cell's
// alignment.
TEST_F(TerminalRenderTest, PlainTextPlacesEveryCellInItsColumn) {
  const std::string blank(5 + 6 * 4, ' ');
  const std::string lines[] = {
      "   |◀ ◀  2024年05月  ▶ ▶|",  // 22 columns centred over 29, the padding left out
      " 日   月  火  水  木  金  土 ",
      "               1   2   3   4 ",
      "   5   6   7   8   9  10  11 ",
      " ABC                         ",
      "  30                         ",
      blank,
      blank,
      blank,
  };
  std::string expected;
  for (const std::string& line : lines) expected += line + "\n";
  const std::string plain = RenderGrid(form, false);
  EXPECT_EQ(plain, expected);
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
}

TEST_F(TerminalRenderTest, ColourGivesEachCellItsForeAndBackColour) {
  const std::string coloured = RenderGrid(form, true);
  EXPECT_NE(coloured.find("\x1b[38;2;255;0;0;48;2;255;255;255m  1 \x1b[0m"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[38;2;0;0;0;48;2;255;255;255m  2 \x1b[0m"), std::string::npos);
  EXPECT_EQ(WithoutEscapes(coloured), RenderGrid(form, false));
}

TEST_F(TerminalRenderTest, TheMarkedDayIsInReverseVideoOnlyWithColour) {
  GridStyle style;
  style.marked_day = 5;
  EXPECT_EQ(RenderGrid(form, style), RenderGrid(form, false));
  style.colour = true;
  const std::string marked = RenderGrid(form, style);
  // Both lines of the tagged cell, and no other cell.
  const std::string reverse = "\x1b[38;2;0;0;0;48;2;255;255;255m\x1b[7m";
  EXPECT_NE(marked.find(reverse + "   5 \x1b[0m"), std::string::npos) << marked;
  EXPECT_NE(marked.find(reverse + " ABC \x1b[0m"), std::string::npos) << marked;
  size_t count = 0;
  for (size_t at = marked.find("\x1b[7m"); at != std::string::npos;
       at = marked.find("\x1b[7m", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(WithoutEscapes(marked), RenderGrid(form, false));
  // A day the grid does not show marks nothing.
  style.marked_day = 31;
  EXPECT_EQ(RenderGrid(form, style).find("\x1b[7m"), std::string::npos);
}

TEST_F(TerminalRenderTest, WithoutButtonsTheCaptionAloneIsCentred) {
  GridStyle style;
  style.buttons = false;
  EXPECT_EQ(FirstLine(RenderGrid(form, style)), std::string(9, ' ') + "2024年05月");
}

TEST_F(TerminalRenderTest, DisabledButtonsAreGreyedAndHiddenOnesLeftOut) {
  form.CmdFirst.SetEnabled(false);
  form.CmdBack.SetEnabled(false);
  EXPECT_EQ(FirstLine(RenderGrid(form, false)), "   |◁ ◁  2024年05月  ▶ ▶|");
  EXPECT_EQ(FirstLine(RenderGrid(form, true)),
            "   \x1b[2m|◀\x1b[22m \x1b[2m◀\x1b[22m  2024年05月  ▶ ▶|");

  for (ButtonModel* button : form.Buttons()) button->SetVisible(false);
  EXPECT_EQ(FirstLine(RenderGrid(form, false)), std::string(9, ' ') + "2024年05月");
}

TEST_F(TerminalRenderTest, ControlCharactersInCellTextCannotReachTheTerminal) {
  form.GridCal.SetTextMatrix(5, 2, "1\ra\x1b]0;t\x07");
  const std::string plain = RenderGrid(form, false);
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  EXPECT_NE(plain.find("a?]0;t?"), std::string::npos);
}

TEST(TerminalWidth, CountsWideCharactersTwiceAndEscapesNotAtAll) {
  const std::pair<const char*, size_t> cases[] = {
      {"", 0},
      {"31", 2},
      {"日本", 4},
      {"令和06年05月", 12},
      {"ﾀｸﾞ", 3},         // half-width katakana
      {"２０", 4},        // full-width digits
      {"◀▶", 2},          // ambiguous width, narrow outside East Asian locales
      {"e\u0301", 1},     // a combining accent
      {"\U0001F38C", 2},  // an emoji
      {"\x1b[2m|◀\x1b[22m", 2},
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(TerminalWidth(text), width) << text;
}

}  // namespace
}  // namespace velkoro
