// The month command: the control's form drawn in the terminal, and the month's holidays and
// user dates below it.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "view/terminal_render.h"

namespace velkoro::test {
namespace {

constexpr int kColumns = 7;
constexpr size_t kCaptionLine = 0;
constexpr size_t kHeaderLine = 1;
constexpr size_t kGridLines = 8;  // caption, header and six weeks

// Column -> text of the cells of a grid line, each cell taking a seventh of the line's width.
using RowCells = std::map<int, std::string>;
RowCells CellsOf(const std::string& line) {
  const size_t cell_width = TerminalWidth(line) / kColumns;
  RowCells cells;
  size_t start = 0;
  while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
    size_t end = line.find(' ', start);
    const int col = static_cast<int>(TerminalWidth(line.substr(0, start)) / cell_width);
    cells[col] = line.substr(start, end - start);
    start = end;
  }
  return cells;
}

// What follows the grid: the holiday and user-date lines.
std::string BelowTheGrid(const std::string& out) {
  const std::vector<std::string> lines = Lines(out);
  std::string below;
  for (size_t i = kGridLines; i < lines.size(); ++i) below += lines[i] + "\n";
  return below;
}

struct Rgb {
  int r = -1, g = -1, b = -1;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

struct CellColour {
  Rgb fore, back;
};

// The colours of the first cell whose text is `text`, read from its 24-bit escape
// ESC [ 38;2;R;G;B ; 48;2;R;G;B m.
std::optional<CellColour> ColourOfCell(const std::string& out, const std::string& text) {
  const std::string lead = "\x1b[38;2;";
  for (size_t at = out.find(lead); at != std::string::npos; at = out.find(lead, at + 1)) {
    const size_t m = out.find('m', at);
    const size_t next = out.find('\x1b', m);
    if (Words(out.substr(m + 1, next - m - 1)) != std::vector<std::string>{text}) continue;
    CellColour colour;
    if (std::sscanf(out.c_str() + at + lead.size(), "%d;%d;%d;48;2;%d;%d;%d", &colour.fore.r,
                    &colour.fore.g, &colour.fore.b, &colour.back.r, &colour.back.g,
                    &colour.back.b) == 6) {
      return colour;
    }
  }
  return std::nullopt;
}

Args With(Args settings, const Args& command) {
  settings.insert(settings.end(), command.begin(), command.end());
  return settings;
}

TEST_F(CliTest, MonthPlacesEachDayUnderItsWeekday) {
  struct Case {
    Args settings;
    std::string month;
    std::vector<std::string> header;
    std::map<size_t, RowCells> weeks;  // week row (1-6) -> its cells
  };
  const Case cases[] = {
      // 2009/09/01 is a Tuesday: 敬老の日, the third Monday, is the 21st.
      {{},
       "2009-09",
       {"日", "月", "火", "水", "木", "金", "土"},
       {{1, {{2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}}},
        {2, {{0, "6"}, {1, "7"}, {2, "8"}, {3, "9"}, {4, "10"}, {5, "11"}, {6, "12"}}},
        {5, {{0, "27"}, {1, "28"}, {2, "29"}, {3, "30"}}},
        {6, {}}}},
      {{"--set", "FirstYoubi=1"},
       "2009-09",
       {"月", "火", "水", "木", "金", "土", "日"},
       {{1, {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}}},
        {5, {{0, "28"}, {1, "29"}, {2, "30"}}}}},
      {{"--set", "Youbi=1", "--set", "FirstYoubi=6"},
       "2009-09",
       {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"},
       {{1, {{3, "1"}, {4, "2"}, {5, "3"}, {6, "4"}}},
        {5, {{0, "26"}, {1, "27"}, {2, "28"}, {3, "29"}, {4, "30"}}}}},
      // Day 1 a Friday: the 31st is alone in the sixth week.
      {{},
       "2024-03",
       {"日", "月", "火", "水", "木", "金", "土"},
       {{1, {{5, "1"}, {6, "2"}}}, {6, {{0, "31"}}}}},
      // Day 1 a Sunday in a 28-day month: four full weeks and two empty ones.
      {{},
       "2015/02",
       {"日", "月", "火", "水", "木", "金", "土"},
       {{1, {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}, {5, "6"}, {6, "7"}}},
        {4, {{0, "22"}, {1, "23"}, {2, "24"}, {3, "25"}, {4, "26"}, {5, "27"}, {6, "28"}}},
        {5, {}},
        {6, {}}}},
  };
  for (const Case& c : cases) {
    const Args args = With(c.settings, {"--today", "2009-06-15", "month", c.month});
    RunResult r = Run(args);
    ASSERT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    EXPECT_EQ(r.err, "") << Joined(args);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), kGridLines) << r.out;
    EXPECT_EQ(Words(lines[kHeaderLine]), c.header) << Joined(args);
    for (const auto& [row, cells] : c.weeks) {
      EXPECT_EQ(CellsOf(lines[kHeaderLine + row]), cells) << Joined(args) << "week " << row;
    }
  }
}

TEST_F(CliTest, MonthCaptionShowsTheMonthBetweenTheMoveButtons) {
  struct Case {
    Args settings;
    std::vector<std::string> caption;
  };
  const Case cases[] = {
      {{}, {"|◀", "◀", "2009年09月", "▶", "▶|"}},
      {{"--set", "Reki=1"}, {"|◀", "◀", "平成21年09月", "▶", "▶|"}},
      {{"--set", "UseMoveCmd=0"}, {"2009年09月"}},
  };
  for (const Case& c : cases) {
    const Args args = With(c.settings, {"--today", "2009-06-15", "month", "2009-09"});
    RunResult r = Run(args);
    ASSERT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    EXPECT_EQ(Words(Lines(r.out).at(kCaptionLine)), c.caption) << Joined(args);
  }
}

TEST_F(CliTest, MonthListsItsHolidaysAndUserDatesBelowTheGrid) {
  struct Case {
    Args settings;
    std::string month;
    std::string below;
  };
  const std::string september_holidays =
      "\nHolidays:\n"
      "2009/09/21 月 敬老の日\n"
      "2009/09/22 火 休日 *\n"
      "2009/09/23 水 秋分の日\n";
  const Case cases[] = {
      {{}, "2009-09", september_holidays},
      // A user date on a holiday is listed in both groups; user dates come in date order.
      {{"--set", "UserDate=09-3-2:記念日,09/01:誕生日"},
       "2009-09",
       september_holidays + "\nUser dates:\n2009/09/01 火 誕生日\n2009/09/21 月 記念日\n"},
      // 5/3 is a Sunday: its substitute day comes after the holidays of 5/4 and 5/5.
      {{},
       "2009-05",
       "\nHolidays:\n2009/05/03 日 憲法記念日\n2009/05/04 月 みどりの日\n"
       "2009/05/05 火 こどもの日\n2009/05/06 水 振替休日 *\n"},
      {{}, "2009-08", ""},
      {{"--set", "UseHolyDay=0", "--set", "UserDate=08/10:夏休み"},
       "2009-08",
       "\nUser dates:\n2009/08/10 月 夏休み\n"},
  };
  for (const Case& c : cases) {
    const Args args = With(c.settings, {"--today", "2009-06-15", "month", c.month});
    RunResult r = Run(args);
    ASSERT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    EXPECT_EQ(BelowTheGrid(r.out), c.below) << Joined(args);
  }
}

TEST_F(CliTest, MonthDefaultsToTheClocksMonth) {
  RunResult shown = Run({"--today", "2009-09-30", "month", "2009-09"});
  RunResult today = Run({"--today", "2009-09-30", "month"});
  ASSERT_EQ(today.exit_status, 0) << today.err;
  EXPECT_NE(today.out.find("2009年09月"), std::string::npos) << today.out;
  EXPECT_EQ(today.out, shown.out);
}

TEST_F(CliTest, MonthOutsideThePagesIsAddedAsTheLastPage) {
  struct Case {
    Args settings;
    std::string month;
    std::vector<std::string> caption;
  };
  const Case cases[] = {
      // Sixty months before and after May 2024 are pages; January 2000 is appended after them,
      // so there is no page to move forward to.
      {{}, "2000-01", {"|◀", "◀", "2000年01月", "▷", "▷|"}},
      {{}, "2024-06", {"|◀", "◀", "2024年06月", "▶", "▶|"}},
      {{"--set", "SpanPrev=0"}, "2024-05", {"|◁", "◁", "2024年05月", "▶", "▶|"}},
      {{"--set", "SpanFore=0"}, "2024-05", {"|◀", "◀", "2024年05月", "▷", "▷|"}},
      {{"--set", "SpanPrev=0", "--set", "SpanFore=0"},
       "2024-05",
       {"|◁", "◁", "2024年05月", "▷", "▷|"}},
  };
  for (const Case& c : cases) {
    const Args args = With(c.settings, {"--today", "2024-05-15", "month", c.month});
    RunResult r = Run(args);
    ASSERT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    EXPECT_EQ(Words(Lines(r.out).at(kCaptionLine)), c.caption) << Joined(args);
  }
  // The added month is painted like any other: 2000/01/01 is a Saturday, the second Monday the
  // 10th.
  RunResult r = Run({"--control-defaults", "--today", "2024-05-15", "month", "2000-01"});
  EXPECT_EQ(CellsOf(Lines(r.out).at(kHeaderLine + 1)), (RowCells{{6, "1"}}));
  EXPECT_EQ(BelowTheGrid(r.out), "\nHolidays:\n2000/01/01 土 元旦\n2000/01/10 月 成人の日\n");
}

TEST_F(CliTest, MonthCellsCarryTheControlsColours) {
  // Colours are 0x00BBGGRR: 255 is red, 0xFF0000 blue, 32768 a middle green.
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0}, white{255, 255, 255};
  const Rgb green{0, 128, 0}, pink{255, 128, 255}, yellow{255, 255, 0};
  struct Case {
    Args settings;
    std::string day;
    Rgb fore, back;
  };
  const Case cases[] = {
      {{}, "24", black, white},  // a Thursday
      {{}, "26", blue, white},   // a Saturday
      {{}, "27", red, white},    // a Sunday
      {{}, "21", red, white},    // a holiday on a Monday takes the Sunday colour
      {{"--set", "FColorSunday=32768"}, "21", green, white},
      {{"--set", "sundaycolor=32768"}, "21", green, white},     // the bag key serves as well
      {{"--set", "UserDate=09/21:記念日"}, "21", pink, white},  // a user date wins
      {{"--set", "BColorCell=65535", "--set", "FColorWeekDay=32768"}, "24", green, yellow},
  };
  for (const Case& c : cases) {
    const Args args = With(c.settings, {"--today", "2009-06-15", "month", "2009-09", "--color"});
    RunResult r = Run(args);
    ASSERT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    std::optional<CellColour> colour = ColourOfCell(r.out, c.day);
    ASSERT_TRUE(colour) << Joined(args) << "\n" << r.out;
    EXPECT_EQ(colour->fore, c.fore) << Joined(args) << " day " << c.day;
    EXPECT_EQ(colour->back, c.back) << Joined(args) << " day " << c.day;
  }
}

TEST_F(CliTest, MonthIsColouredOnATerminalUnlessNoColorOrAFlagSaysOtherwise) {
  struct Case {
    bool terminal;
    Env env;
    Args flags;
    bool coloured;
  };
  const Case cases[] = {
      {true, {}, {}, true},
      {true, {{"NO_COLOR", "1"}}, {}, false},
      {true, {{"NO_COLOR", ""}}, {}, true},  // set to nothing is as good as not set
      {true, {{"TERM", "dumb"}}, {}, false},  // a terminal that takes no escapes
      {true, {{"TERM", "dumb"}}, {"--color"}, true},
      {true, {{"TERM", "xterm-256color"}}, {}, true},
      {true, {}, {"--no-color"}, false},
      {true, {{"NO_COLOR", "1"}}, {"--color"}, true},
      {false, {}, {}, false},
      {false, {}, {"--color"}, true},
      {false, {{"NO_COLOR", "1"}}, {"--color"}, true},
  };
  for (const Case& c : cases) {
    // Past the span, so that a greyed button is drawn too.
    const Args args = With({"--today", "2009-06-15", "month", "2000-01"}, c.flags);
    RunResult r = c.terminal ? RunOnTerminal(args, c.env) : Run(args, c.env);
    const std::string what = Joined(args) + (c.terminal ? "on a terminal" : "into a pipe") +
                             (c.env.empty() ? "" : " with " + c.env.begin()->first + "=" +
                                                       c.env.begin()->second);
    ASSERT_EQ(r.exit_status, 0) << what << r.err;
    EXPECT_NE(r.out.find("2000年01月"), std::string::npos) << what << "\n" << r.out;
    EXPECT_EQ(r.out.find('\x1b') != std::string::npos, c.coloured) << what << "\n" << r.out;
    // Without colour a greyed button is an outline; with colour it is dimmed.
    EXPECT_EQ(r.out.find("▷|") == std::string::npos, c.coloured) << what << "\n" << r.out;
  }
}

TEST_F(CliTest, MonthKeepsControlCharactersOfNamesFromTheTerminal) {
  RunResult r = Run({"--today", "2009-06-15", "--set", "UseHolyDay=0", "--set",
                     "UserDate=09/21:\x1b[2J\x07", "month", "2009-09"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(BelowTheGrid(r.out), "\nUser dates:\n2009/09/21 月 ?[2J?\n");
}

TEST_F(CliTest, MonthShowsEachMessageOfTheControlOnce) {
  // The equinox of the file falls on the user's own holiday; loading paints March twice.
  WriteDefinitionFile("DateDef.TXT", {"[VERNALEX]", "2009/03/20"});
  RunResult r = Run({"--control-defaults", "--today", "2009-03-10", "--set", "HolyDay=03/20:記念日", "month"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.err,
            "Velkoroｺﾝﾄﾛｰﾙ: 日付定義ﾌｧｲﾙの春分の日 '2009/03/20' は 他の祝祭日と重複しています。\n");
  EXPECT_EQ(BelowTheGrid(r.out), "\nHolidays:\n2009/03/20 金 記念日\n");
}

}  // namespace
}  // namespace velkoro::test
