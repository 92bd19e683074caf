#include "month_view.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "listings.h"
#include "platform/ole_date.h"
#include "view/terminal_render.h"

namespace velkoro::cli {
namespace {

// Between months side by side, as terminal calendars leave it.
constexpr std::string_view kMonthGap = "  ";

// Names come from the user's lists and files; a control character in one must not reach the
// terminal, where it would move the cursor or start an escape sequence.
ListedDay Printable(ListedDay day) {
  std::replace_if(
      day.name.begin(), day.name.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return day;
}

void WriteDayGroup(std::ostream& out, std::string_view heading,
                   const std::vector<ListedDay>& days) {
  if (days.empty()) return;
  out << '\n' << heading << '\n';
  for (const ListedDay& day : days) WriteDayLine(out, Printable(day));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Grids side by side, line by line, each padded to its own widest line; a grid with fewer lines
// (no tag lines) is filled with blank ones.
void WriteBeside(std::ostream& out, const std::vector<std::string>& grids) {
  std::vector<std::vector<std::string>> lines;
  std::vector<size_t> widths;
  size_t height = 0;
  for (const std::string& grid : grids) {
    lines.push_back(Lines(grid));
    size_t width = 0;
    for (const std::string& line : lines.back()) width = std::max(width, TerminalWidth(line));
    widths.push_back(width);
    height = std::max(height, lines.back().size());
  }
  for (size_t row = 0; row < height; ++row) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string line = row < lines[i].size() ? lines[i][row] : std::string();
      if (i > 0) joined += kMonthGap;
      joined += line;
      if (i + 1 < lines.size()) joined.append(widths[i] - TerminalWidth(line), ' ');
    }
    out << joined << '\n';
  }
}

}  // namespace

bool ColourWanted(ColourChoice choice, const char* no_color, const char* term,
                  bool stdout_is_terminal) {
  switch (choice) {
    case ColourChoice::kAlways:
      return true;
    case ColourChoice::kNever:
      return false;
    case ColourChoice::kAuto:
      break;
  }
  const bool no_color_set = no_color != nullptr && *no_color != '\0';
  const bool dumb = term != nullptr && std::string_view(term) == "dumb";
  return stdout_is_terminal && !no_color_set && !dumb;
}

void WriteMonths(std::ostream& out, Calendar& calendar, const MonthsPicture& picture) {
  const std::chrono::year_month_day today = picture.today.YearMonthDay();
  const size_t across = std::max<size_t>(1, picture.across);
  std::vector<ListedDay> holidays;
  std::vector<ListedDay> user_days;
  std::vector<std::string> row;
  for (size_t i = 0; i < picture.months.size(); ++i) {
    const std::chrono::year_month_day& month = picture.months[i];
    GridStyle style;
    style.colour = picture.colour;
    style.buttons = picture.months.size() == 1;
    style.compact = across > 1;
    if (month.year() == today.year() && month.month() == today.month()) {
      style.marked_day = DayNumber(today.day());
    }
    ShownMonth shown = calendar.ShowMonth(YearNumber(month.year()), MonthNumber(month.month()));
    row.push_back(RenderGrid(shown.form, style));
    holidays.insert(holidays.end(), shown.holidays.begin(), shown.holidays.end());
    user_days.insert(user_days.end(), shown.user_days.begin(), shown.user_days.end());
    if (row.size() == across || i + 1 == picture.months.size()) {
      if (i + 1 > across) out << '\n';  // a blank line between rows of months
      WriteBeside(out, row);
      row.clear();
    }
  }
  WriteDayGroup(out, "Holidays:", holidays);
  WriteDayGroup(out, "User dates:", user_days);
}

std::vector<std::chrono::year_month_day> MonthsAround(const std::chrono::year_month_day& month) {
  const DateKey first = DateKey(month.year() / month.month() / 1);
  std::vector<std::chrono::year_month_day> months;
  for (int offset : {-1, 0, 1}) {
    // A month beyond the date range is left out.
    if (auto day = AddMonths(first, offset)) months.push_back(day->YearMonthDay());
  }
  return months;
}

std::vector<std::chrono::year_month_day> MonthsOfYear(int year) {
  std::vector<std::chrono::year_month_day> months;
  for (int month = 1; month <= 12; ++month) months.push_back(std::chrono::year{year} / month / 1);
  return months;
}

}  // namespace velkoro::cli
