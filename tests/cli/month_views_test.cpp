// The months side by side (month -3, year): each month drawn as the month command draws it, today
// marked on a terminal, and the colour flags anywhere on the line.

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "view/terminal_render.h"

namespace velkoro::test {
namespace {

// Compares the views of several months with what the single month command prints for the same
// months, so the expected grids come from the program itself rather than from literals. MonthGrid
// fetches such a grid through Ok, and Padded rebuilds the joined lines from them. The later tests
// count reverse-video escapes to find the mark of today, and try the colour flags in several
// positions.
constexpr size_t kGridLines = 8;  // caption, header and six weeks
constexpr const char* kToday = "2009-06-15";

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class MonthViewsTest : public CliTest {
 protected:
  RunResult Ok(const Args& args) {
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    EXPECT_EQ(r.err, "") << Joined(args);
    return r;
  }
  // The lines of `month MONTH` below its caption, and what follows the grid.
  std::vector<std::string> MonthGrid(const std::string& month) {
    std::vector<std::string> lines = Lines(Ok({"--today", kToday, "month", month}).out);
    // Skips the caption and keeps seven lines, the weekday header and six weeks. The caption is
    // left out because a single month shows its move buttons there and the joined views do not.
    return {lines.begin() + 1, lines.begin() + kGridLines};
  }
};

TEST_F(MonthViewsTest, MonthBesideItsNeighboursIsTheirThreeGridsSideBySide) {
  const RunResult r = Ok({"--today", kToday, "month", "2009-09", "-3"});
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), kGridLines) << r.out;
  EXPECT_EQ(Words(lines[0]), (std::vector<std::string>{"2009年08月", "2009年09月", "2009年10月"}));
  // Each month holds what it holds alone, its cells one column apart so that the three fit an
  // 80-column terminal: every day under its weekday, the months two columns apart.
  const auto august = MonthGrid("2009-08"), september = MonthGrid("2009-09");
  const auto october = MonthGrid("2009-10");
  constexpr size_t kMonthWidth = 7 * 3, kGap = 2;
  for (size_t i = 0; i + 1 < kGridLines; ++i) {
    std::vector<std::string> alone = Words(august[i]);
    for (const auto* month : {&september, &october}) {
      for (const std::string& word : Words((*month)[i])) alone.push_back(word);
    }
    EXPECT_EQ(Words(lines[i + 1]), alone) << "line " << i + 1;
    EXPECT_LE(TerminalWidth(lines[i + 1]), 3 * kMonthWidth + 2 * kGap) << lines[i + 1];
  }
  // The 31st of August, a Monday, ends in the column where 月 of its header ends.
  const std::string header = lines[1], last_week = lines[7];
  EXPECT_EQ(TerminalWidth(header.substr(0, header.find("月") + std::string("月").size())),
            TerminalWidth(last_week.substr(0, last_week.find("31") + 2)));
  // The holidays of the three months, in date order.
  EXPECT_EQ(r.out.substr(r.out.find("\nHolidays:")),
            "\nHolidays:\n2009/09/21 月 敬老の日\n2009/09/22 火 休日 *\n2009/09/23 水 秋分の日\n"
            "2009/10/12 月 体育の日\n");
}

TEST_F(MonthViewsTest, YearShowsItsTwelveMonthsThreeAcrossAndTheirHolidays) {
  const RunResult year = Ok({"--today", kToday, "year", "2009"});
  const RunResult this_year = Ok({"--today", "2009-01-01", "year"});
  EXPECT_EQ(this_year.out, year.out);
  const std::vector<std::string> lines = Lines(year.out);
  // Four rows of months, each its caption line and grid, a blank line between rows.
  for (size_t row = 0; row < 4; ++row) {
    std::vector<std::string> captions;
    for (size_t m = 1; m <= 3; ++m)
      captions.push_back("2009年" + std::string(row * 3 + m < 10 ? "0" : "") +
                         std::to_string(row * 3 + m) + "月");
    ASSERT_LT(row * (kGridLines + 1), lines.size());
    EXPECT_EQ(Words(lines[row * (kGridLines + 1)]), captions) << year.out;
  }
  const auto december = MonthGrid("2009-12");
  const size_t last_row = 3 * (kGridLines + 1) + 1;
  for (size_t i = 0; i + 1 < kGridLines; ++i) {
    const std::vector<std::string> words = Words(lines.at(last_row + i)), alone = Words(december[i]);
    ASSERT_GE(words.size(), alone.size());
    EXPECT_TRUE(std::equal(alone.rbegin(), alone.rend(), words.rbegin())) << "line " << i;
  }
  for (const std::string& line : lines) EXPECT_LE(TerminalWidth(line), 80u) << line;
  std::string holidays = Ok({"holidays", "2009"}).out;
  EXPECT_EQ(year.out.substr(year.out.find("\nHolidays:\n")), "\nHolidays:\n" + holidays);
}

TEST_F(MonthViewsTest, TodayIsInReverseVideoWhereTheMonthsAreColoured) {
  struct Case {
    Args args;
    bool terminal;
    size_t marked;
  };
  const Case cases[] = {
      {{"--today", "2009-09-24", "month"}, true, 1},
      {{"--today", "2009-09-24", "month", "2009-10"}, true, 0},
      {{"--today", "2009-09-24", "month", "2009-10", "-3"}, true, 1},
      {{"--today", "2009-09-24", "year"}, true, 1},
      {{"--today", "2009-09-24", "year", "2010"}, true, 0},
      {{"--today", "2009-09-24", "--no-color", "month"}, true, 0},
      {{"--today", "2009-09-24", "month"}, false, 0},
      {{"--today", "2009-09-24", "month", "--color"}, false, 1},
  };
  for (const Case& c : cases) {
    RunResult r = c.terminal ? RunOnTerminal(c.args) : Run(c.args);
    ASSERT_EQ(r.exit_status, 0) << Joined(c.args) << r.err;
    EXPECT_EQ(Count(r.out, "\x1b[7m"), c.marked) << Joined(c.args) << "\n" << r.out;
    if (c.marked > 0) {
      EXPECT_NE(r.out.find("\x1b[7m 24"), std::string::npos) << r.out;
    }
  }
}

TEST_F(MonthViewsTest, ColourFlagsGoAnywhereOnTheLineButNotTogether) {
  const Args accepted[] = {
      {"--no-color", "month", "2009-09"}, {"month", "--no-color", "2009-09"},
      {"month", "2009-09", "--color"},    {"--color", "year", "2009"},
      {"--no-color", "holidays", "2009"},
  };
  for (const Args& args : accepted) {
    RunResult r = Run(args);
    EXPECT_EQ(r.exit_status, 0) << Joined(args) << r.err;
  }
  // The two flags contradict each other even with the command between them, which is a usage error
  // rather than a case of the last one winning.
  RunResult both = Run({"--color", "month", "--no-color"});
  EXPECT_EQ(both.exit_status, 2);
  EXPECT_NE(both.err.find("excludes"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace velkoro::test
