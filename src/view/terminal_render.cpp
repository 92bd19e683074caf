/*
 * Turns the form's grid, caption and move buttons into terminal text, with optional 24-bit colour
 * escapes. RenderGrid splits the cell texts once into a table, and the column widths and the rows
 * both come from it; the button line is then centred over the summed widths. Widths are counted in
 * terminal columns, not bytes. Cell and caption texts must pass through Printable before any
 * escapes are added, because it would replace the ESC of those too.
 */
#include "view/terminal_render.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "platform/ole_color.h"

namespace velkoro {
namespace {

constexpr char kEscape = '\x1b';
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kDim = "\x1b[2m";
constexpr std::string_view kUndim = "\x1b[22m";
constexpr std::string_view kReverse = "\x1b[7m";
constexpr char kCellBreak = '\r';
// Room for a two-digit day in every column, and one blank on each side of a cell's text.
constexpr size_t kMinCellWidth = 2;
constexpr std::string_view kCellPadding = " ";
constexpr std::string_view kButtonGap = " ";
constexpr std::string_view kCaptionGap = "  ";
// The horizontal part of an alignment code (code / 3): 0 left, 1 centre, 2 right.
constexpr int kRight = 2;

struct Range {
  char32_t first;
  char32_t last;
};

// East Asian wide and full-width characters (the blocks that occur in calendar text, and emoji).
constexpr std::array kWideRanges = {
    Range{0x1100, 0x115F},   Range{0x231A, 0x231B},   Range{0x2329, 0x232A},
    Range{0x23E9, 0x23EC},   Range{0x23F0, 0x23F0},   Range{0x23F3, 0x23F3},
    Range{0x25FD, 0x25FE},   Range{0x2614, 0x2615},   Range{0x2648, 0x2653},
    Range{0x267F, 0x267F},   Range{0x2693, 0x2693},   Range{0x26A1, 0x26A1},
    Range{0x26AA, 0x26AB},   Range{0x26BD, 0x26BE},   Range{0x26C4, 0x26C5},
    Range{0x26CE, 0x26CE},   Range{0x26D4, 0x26D4},   Range{0x26EA, 0x26EA},
    Range{0x26F2, 0x26F3},   Range{0x26F5, 0x26F5},   Range{0x26FA, 0x26FA},
    Range{0x26FD, 0x26FD},   Range{0x2705, 0x2705},   Range{0x270A, 0x270B},
    Range{0x2728, 0x2728},   Range{0x274C, 0x274C},   Range{0x274E, 0x274E},
    Range{0x2753, 0x2755},   Range{0x2757, 0x2757},   Range{0x2795, 0x2797},
    Range{0x27B0, 0x27B0},   Range{0x27BF, 0x27BF},   Range{0x2B1B, 0x2B1C},
    Range{0x2B50, 0x2B50},   Range{0x2B55, 0x2B55},   Range{0x2E80, 0x303E},
    Range{0x3041, 0x3096},   Range{0x309B, 0x33FF},   Range{0x3400, 0x4DBF},
    Range{0x4E00, 0x9FFF},   Range{0xA000, 0xA4CF},   Range{0xA960, 0xA97F},
    Range{0xAC00, 0xD7A3},   Range{0xF900, 0xFAFF},   Range{0xFE10, 0xFE19},
    Range{0xFE30, 0xFE6F},   Range{0xFF00, 0xFF60},   Range{0xFFE0, 0xFFE6},
    Range{0x16FE0, 0x18AFF}, Range{0x1B000, 0x1B2FF}, Range{0x1F004, 0x1F004},
    Range{0x1F0CF, 0x1F0CF}, Range{0x1F18E, 0x1F18E}, Range{0x1F191, 0x1F19A},
    Range{0x1F200, 0x1F265}, Range{0x1F300, 0x1F64F}, Range{0x1F680, 0x1F6FF},
    Range{0x1F7E0, 0x1F7EB}, Range{0x1F90C, 0x1F9FF}, Range{0x1FA70, 0x1FAFF},
    Range{0x20000, 0x2FFFD}, Range{0x30000, 0x3FFFD},
};

// Combining marks, joiners and variation selectors take no column of their own.
constexpr std::array kZeroWidthRanges = {
    Range{0x0300, 0x036F},
    Range{0x200B, 0x200F},
    Range{0x3099, 0x309A},
    Range{0xFE00, 0xFE0F},
};

template <size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t c) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [c](const Range& range) { return c >= range.first && c <= range.last; });
}

// A code point found in neither table takes one column, so 0x0301 counts 0, 'A' counts 1 and
// 0x65E5 counts 2.
size_t CodePointWidth(char32_t c) {
  if (InRanges(kZeroWidthRanges, c)) return 0;
  return InRanges(kWideRanges, c) ? 2 : 1;
}

// Decodes the code point at `pos` and moves past it; a malformed byte counts as one character.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  const size_t trailing = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // Bytes from 0x80 to 0xC1 are continuation bytes or would start an overlong form; these, and a
  // sequence cut off by the end of the text, use up just the one byte.
  if (trailing == 0 || lead < 0xC2 || pos + trailing > text.size()) return lead;
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three trailing
  // bytes. For E6 97 A5 the value grows from 0x6 to 0x197 to 0x65E5.
  char32_t c = lead & (0x3F >> trailing);
  for (size_t i = 0; i < trailing; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    // The position still stands just after the lead here, so the next call decodes the following
    // bytes afresh.
    if ((next & 0xC0) != 0x80) return lead;
    c = (c << 6) | (next & 0x3F);
  }
  pos += trailing;
  return c;
}

// An escape sequence: ESC '[' parameters, ended by a letter.
size_t SkipEscape(std::string_view text, size_t pos) {
  if (pos + 1 >= text.size() || text[pos + 1] != '[') return pos + 1;
  size_t end = pos + 2;
  while (end < text.size() && !((text[end] >= '@' && text[end] <= '~'))) ++end;
  // Steps over the final byte: for ESC [ 0 m starting at 0, the letter is at 3 and the result is
  // 4. The bound keeps an unfinished sequence from running past the end.
  return std::min(end + 1, text.size());
}

// Control characters would move the cursor or start escapes of their own.
std::string Printable(std::string_view text) {
  std::string out(text);
  // The cast matters where char is signed: UTF-8 bytes would otherwise be negative and be replaced
  // too. A cell break also becomes '?', so cells must be split beforehand.
  std::replace_if(
      out.begin(), out.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return out;
}

struct ButtonText {
  std::string_view enabled;
  std::string_view disabled;  // without colour there is no dimming: an outline stands for it
};

ButtonText TextOf(ButtonGlyph glyph) {
  switch (glyph) {
    case ButtonGlyph::kFirst:
      return {"|◀", "|◁"};
    case ButtonGlyph::kBack:
      return {"◀", "◁"};
    case ButtonGlyph::kFore:
      return {"▶", "▷"};
    case ButtonGlyph::kLast:
      return {"▶|", "▷|"};
  }
  return {};
}

std::string RenderButton(const ButtonModel& button, bool colour) {
  const ButtonText text = TextOf(button.Glyph());
  if (button.Enabled()) return std::string(text.enabled);
  if (!colour) return std::string(text.disabled);
  return std::string(kDim).append(text.enabled).append(kUndim);
}

std::string JoinVisible(std::initializer_list<const ButtonModel*> buttons, bool colour) {
  std::string joined;
  for (const ButtonModel* button : buttons) {
    if (!button->Visible()) continue;
    if (!joined.empty()) joined += kButtonGap;
    joined += RenderButton(*button, colour);
  }
  return joined;
}

// The control pads Western captions to the width of era captions; centred, the padding would
// only push the caption off the middle.
std::string Caption(const Constituents& form) {
  const std::string text = form.CmbSelMonth.Text();
  const size_t first = text.find_first_not_of(' ');
  // An empty or blank text ends here, since substr would throw with npos as its start.
  if (first == std::string::npos) return {};
  return Printable(std::string_view(text).substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string ButtonLine(const Constituents& form, const GridStyle& style) {
  if (!style.buttons) return Caption(form);
  const bool colour = style.colour;
  std::string line = JoinVisible({&form.CmdFirst, &form.CmdBack}, colour);
  if (!line.empty()) line += kCaptionGap;
  line += Caption(form);
  const std::string right = JoinVisible({&form.CmdFore, &form.CmdLast}, colour);
  if (!right.empty()) line.append(kCaptionGap).append(right);
  return line;
}

struct CellLines {
  std::string day;  // before the cell break
  std::string tag;  // after it
  bool has_tag = false;
};

// The first break alone splits: a text of 12, carriage return, A gives day 12 and tag A, while a
// later carriage return becomes '?' in the tag. A break at the very end still sets has_tag, with
// an empty tag.
CellLines SplitCell(std::string_view text) {
  const size_t cut = text.find(kCellBreak);
  if (cut == std::string_view::npos) return {Printable(text), {}, false};
  return {Printable(text.substr(0, cut)), Printable(text.substr(cut + 1)), true};
}

using CellTable = std::array<CellLines, GridModel::kCellCount>;

CellTable SplitCells(const GridModel& grid) {
  CellTable cells;
  for (size_t index = 0; index < cells.size(); ++index) {
    cells[index] = SplitCell(grid.TextArray(static_cast<int>(index)));  // below kCellCount
  }
  return cells;
}

std::array<size_t, GridModel::kCols> ColumnWidths(const CellTable& cells) {
  std::array<size_t, GridModel::kCols> widths;
  widths.fill(kMinCellWidth);
  for (size_t index = 0; index < cells.size(); ++index) {
    // Cells are stored row by row, so index 16 belongs to column 16 % 7 = 2. The header row counts
    // towards the width too.
    size_t& width = widths[index % widths.size()];
    width = std::max({width, TerminalWidth(cells[index].day), TerminalWidth(cells[index].tag)});
  }
  return widths;
}

std::string Aligned(const std::string& text, size_t width, int horizontal) {
  // The min keeps the unsigned subtraction from wrapping when the text is wider than the column.
  // The text 12 in width 5 leaves 3 free: centred, 1 goes before it and 2 after.
  const size_t free = width - std::min(width, TerminalWidth(text));
  const size_t before = horizontal == 0 ? 0 : horizontal == 1 ? free / 2 : free;
  return std::string(before, ' ') + text + std::string(free - before, ' ');
}

std::string ColourEscape(OleColor fore, OleColor back) {
  const uint32_t f = OleColorToRgb(fore);
  const uint32_t b = OleColorToRgb(back);
  auto channels = [](uint32_t rgb) {
    // Red is not masked, so the colour must be 0xRRGGBB with a zero top byte; 0xFF8000 gives
    // 255;128;0.
    return std::to_string(rgb >> 16) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" +
           std::to_string(rgb & 0xFF);
  };
  return "\x1b[38;2;" + channels(f) + ";48;2;" + channels(b) + "m";
}

// Holds references, so the grid, table, widths and style must outlive it, as they do in
// RenderGrid.
struct RowContext {
  const GridModel& grid;
  const CellTable& cells;
  const std::array<size_t, GridModel::kCols>& widths;
  const GridStyle& style;
  std::string marked_text;  // the day number of the marked cell, empty for none
};

// The match is on the day text, so the header is excluded by its row. RowLine passes the same cell
// for its tag line, so both lines of a marked cell are reversed.
bool Marked(const RowContext& context, int row, const CellLines& cell) {
  return row > 0 && !context.marked_text.empty() && cell.day == context.marked_text;
}

std::string RowLine(const RowContext& context, int row, bool tag_line) {
  std::string line;
  for (int col = 0; col < GridModel::kCols; ++col) {
    // Row and column lie inside the grid, so their cell index is a valid position.
    const auto at = static_cast<size_t>(row * GridModel::kCols + col);
    const CellLines& cell = context.cells[at];
    const std::string& text = tag_line ? cell.tag : cell.day;
    const bool day_number = row > 0 && !tag_line;
    // Day numbers are right-aligned whatever the cell's code says; headers and tags follow the
    // code, where 4 / 3 = 1 centres.
    const int horizontal = day_number ? kRight : context.grid.CellAlignmentAt(row, col) / 3;
    const std::string body =
        std::string(kCellPadding) +
        Aligned(text, context.widths[at % context.widths.size()], horizontal) +
        (context.style.compact ? std::string() : std::string(kCellPadding));
    if (context.style.colour) {
      line += ColourEscape(context.grid.CellForeColorAt(row, col),
                           context.grid.CellBackColorAt(row, col));
      if (Marked(context, row, cell)) line += kReverse;
      line += body;
      // Resetting after each cell keeps its colours and reversal from running into the next cell
      // or past the line's end.
      line += kReset;
    } else {
      line += body;
    }
  }
  return line + "\n";
}

// One cell with a tag is enough to give the row a second line; the cells without one are then
// filled with blanks there.
bool RowHasTagLine(const CellTable& cells, int row) {
  const auto first = cells.begin() + row * GridModel::kCols;
  return std::any_of(first, first + GridModel::kCols,
                     [](const CellLines& cell) { return cell.has_tag; });
}

size_t GridWidth(const std::array<size_t, GridModel::kCols>& widths, const GridStyle& style) {
  // Must match the blanks RowLine puts around a cell: one when compact, two otherwise. Seven
  // columns of width 2 give 28, or 21 when compact.
  const size_t padding = (style.compact ? 1 : 2) * kCellPadding.size();
  size_t total = 0;
  for (size_t width : widths) total += width + padding;
  return total;
}

std::string Centred(const std::string& line, size_t width) {
  const size_t line_width = TerminalWidth(line);
  // A line wider than the grid gets no indent, which also avoids a wrapped subtraction; 15 columns
  // in 28 give 13 / 2 = 6.
  const size_t indent = line_width < width ? (width - line_width) / 2 : 0;
  return std::string(indent, ' ') + line + "\n";
}

}  // namespace

size_t TerminalWidth(std::string_view text) {
  size_t width = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == kEscape) {
      pos = SkipEscape(text, pos);
      continue;
    }
    width += CodePointWidth(NextCodePoint(text, pos));
  }
  return width;
}

std::string RenderGrid(const Constituents& form, const GridStyle& style) {
  const GridModel& grid = form.GridCal;
  const CellTable cells = SplitCells(grid);
  const auto widths = ColumnWidths(cells);
  RowContext context{grid, cells, widths, style, {}};
  // Without colour no day is marked, as RowLine shows the mark by reversal alone.
  if (style.colour && style.marked_day) context.marked_text = std::to_string(*style.marked_day);
  std::string out = Centred(ButtonLine(form, style), GridWidth(widths, style));
  for (int row = 0; row < GridModel::kRows; ++row) {
    out += RowLine(context, row, false);
    if (RowHasTagLine(cells, row)) out += RowLine(context, row, true);
  }
  return out;
}

}  // namespace velkoro
