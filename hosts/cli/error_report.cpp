#include "error_report.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "command_line.h"
#include "platform/file_output.h"
#include "platform/ole_date.h"
#include "platform/text.h"
#include "props/property_table.h"
#include "settings.h"
#include "view/terminal_render.h"

namespace velkoro::cli {
namespace {

// Platform errors are raised in the automation runtime's facility; a user knows them by the
// runtime's own number in its low word.
constexpr uint32_t kRuntimeFacility = 0x800A0000u;
// Wide enough for any description the control composes with an ordinary path in it.
constexpr size_t kDefaultErrorWidth = 240;
// Three bytes in UTF-8 but one display column, the column CutLine keeps free for it.
constexpr std::string_view kEllipsis = "…";

// Display columns of a code point: two for the wide characters of East Asian text, one for the
// rest (half-width katakana included), as the terminal shows them.
size_t Columns(std::string_view code_point) { return TerminalWidth(code_point); }

// The code points of a line, a stray byte standing for itself.
template <typename F>
void ForEachCodePoint(std::string_view line, F&& f) {
  for (size_t at = 0; at < line.size();) {
    std::string_view c = CodePointAt(line.substr(at), 1);
    // The one-byte fallback keeps the loop moving: with an empty piece `at` would stay where it
    // is. The callback returns false to end the walk early.
    if (c.empty()) c = line.substr(at, 1);
    if (!f(at, c)) return;
    at += c.size();
  }
}

// Measures first, then looks for the cut, so a line that fits exactly keeps its last character.
// `columns` must be at least 1, as `columns - 1` is unsigned. With 5 columns 日本語 needs 6, so 日本
// fills the 4 left beside the ellipsis; with 4 columns only 日 fits in the 3 left, and the result
// is one column short.
std::string CutLine(std::string_view line, size_t columns) {
  size_t total = 0;
  // The width is added before the comparison, so stopping early leaves `total` above `columns`,
  // which is what the next test looks for.
  ForEachCodePoint(line,
                   [&](size_t, std::string_view c) { return (total += Columns(c)) <= columns; });
  if (total <= columns) return std::string(line);
  size_t used = 0, cut = 0;
  ForEachCodePoint(line, [&](size_t at, std::string_view c) {
    if (used + Columns(c) > columns - 1) return false;  // one column for the ellipsis
    used += Columns(c);
    // A byte offset just past a whole code point, so the cut cannot split a multi-byte character.
    cut = at + c.size();
    return true;
  });
  return std::string(line.substr(0, cut)) + std::string(kEllipsis);
}

// A line that ends in a parenthesised reason, "head(reason)", as the control appends what went
// wrong to its description: the head and the reason; nothing for any other line.
std::optional<std::pair<std::string_view, std::string_view>> SplitReason(std::string_view line) {
  if (!line.ends_with(')')) return std::nullopt;
  int depth = 0;
  for (size_t at = line.size(); at-- > 0;) {
    if (line[at] == ')') ++depth;
    if (line[at] == '(' && --depth == 0) {
      if (at == 0) return std::nullopt;
      return std::pair{line.substr(0, at), line.substr(at)};
    }
  }
  return std::nullopt;
}

size_t LineColumns(std::string_view line) {
  size_t total = 0;
  ForEachCodePoint(line, [&](size_t, std::string_view c) {
    total += Columns(c);
    return true;
  });
  return total;
}

// Falls back to the default span when the property is absent from the bag, is not numeric or does
// not convert. The 64-bit result lets the caller add two spans without overflow.
int64_t SpanOf(const PropertyBag& bag, std::string_view name) {
  const PersistedProperty* p = FindPersistedProperty(name);
  const Variant* value = p ? bag.Find(std::string(p->bag_key)) : nullptr;
  if (!value || !value->IsNumeric()) return defaults::kSpan;
  try {
    return value->ToI4();
  } catch (const AutomationError&) {
    return defaults::kSpan;
  }
}

std::string DayText(DateKey day) {
  const std::chrono::year_month_day d = day.YearMonthDay();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", YearNumber(d.year()), MonthNumber(d.month()),
                DayNumber(d.day()));
  return text;
}

// A span the bag file gives that is no whole number the span takes (a negative one, one past
// the 32-bit numbers): the file, the key, the value and what the property takes.
std::optional<std::string> BadSpanInFile(const FailureContext& context) {
  if (context.bag_file.empty()) return std::nullopt;
  for (std::string_view name : {"SpanPrev", "SpanFore"}) {
    const PersistedProperty* p = FindPersistedProperty(name);
    const Variant* value = p ? context.bag.Find(std::string(p->bag_key)) : nullptr;
    if (!value) continue;
    bool fits = false;
    try {
      const int32_t months = value->ToI4();
      fits = months >= p->domain.low && months <= p->domain.high;
    } catch (const AutomationError&) {
      fits = false;
    }
    if (!fits) {
      return context.bag_file + ": bag key '" + std::string(p->bag_key) + "' holds " +
             value->DisplayText() + ", but " + std::string(name) + " takes " +
             TakesText(p->domain);
    }
  }
  return std::nullopt;
}

// The pages reach SpanPrev months before today's month and SpanFore months after it, and every
// one of them must lie within the years the dates cover.
std::optional<std::string> OverflowAdvice(const FailureContext& context) {
  if (std::optional<std::string> bad = BadSpanInFile(context)) return bad;
  const int64_t prev = SpanOf(context.bag, "SpanPrev"), fore = SpanOf(context.bag, "SpanFore");
  if (prev < 0 || fore < 0 || prev + fore > 32767) {
    return "SpanPrev and SpanFore count months from 0 up, together at most 32767 (here " +
           std::to_string(prev) + " and " + std::to_string(fore) + ")";
  }
  const auto first =
      AddMonths(DateKey(std::chrono::year{kMinDateYear} / 1 / 1), static_cast<int>(prev));
  const auto last_month =
      AddMonths(DateKey(std::chrono::year{kMaxDateYear} / 12 / 1), -static_cast<int>(fore));
  if (!first || !last_month || *first > *last_month) {
    return "SpanPrev and SpanFore reach beyond the years " + std::to_string(kMinDateYear) + " to " +
           std::to_string(kMaxDateYear) + " from any day: give smaller spans";
  }
  const std::chrono::year_month_day end = last_month->YearMonthDay();
  const DateKey last =
      DateKey(std::chrono::year_month_day{end.year() / end.month() / std::chrono::last});
  const std::string where = context.today_given ? "--today" : "today";
  return "the pages around " + where + " (SpanPrev " + std::to_string(prev) + " months before, " +
         "SpanFore " + std::to_string(fore) + " after) must lie within the years " +
         std::to_string(kMinDateYear) + " to " + std::to_string(kMaxDateYear) + ": give a " +
         where + " from " + DayText(*first) + " to " + DayText(last);
}

std::optional<std::string> TypeMismatchAdvice(const FailureContext& context) {
  std::optional<std::string> advice;
  // The callback cannot stop the walk, so the test on `advice` keeps the first mismatch found.
  context.bag.ForEach([&](const std::string& key, const Variant& value) {
    if (!advice) advice = WrongType(key, value);
  });
  if (advice && !context.bag_file.empty()) *advice = context.bag_file + ": " + *advice;
  return advice;
}

// The system's own words for why a name cannot be reached when that is not a missing folder (a
// loop of links, a file where a folder should be, a name too long); nothing otherwise.
std::optional<std::string> UnreachableReason(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 || errno == ENOENT) return std::nullopt;
  return std::string(std::strerror(errno));
}

std::optional<std::string> ExportAdvice(const AutomationError& error, const ExportCommand& e) {
  const std::string& d = error.description();
  auto inner_is = [&](PlatformError platform) { return d.ends_with(Description(platform)); };
  if (!e.overwrite && WriteTakesExistingName(e.file)) {
    return e.file + " exists: use --overwrite to replace it";
  }
  if (e.file.empty()) return "FILE is empty: give the name of the file to write";
  if (e.last < e.first) return "FROM lies after TO: give the earlier day first";
  if (inner_is(PlatformError::kDiskFull)) {
    return "the file system holding " + e.file + " is full: free some space or export elsewhere";
  }
  if (inner_is(PlatformError::kPathNotFound)) {
    if (std::optional<std::string> reason = UnreachableReason(e.file)) {
      return e.file + ": " + *reason + ": choose another name";
    }
    return "the folder of " + e.file + " does not exist: create it first or choose another one";
  }
  if (inner_is(PlatformError::kPermissionDenied)) {
    return e.file + " cannot be written there (a folder, or no permission): choose another file";
  }
  if (inner_is(PlatformError::kOverflow) && e.horizontal) {
    return "--horizontal holds at most 32766 days: export a shorter span, or one line per day";
  }
  return std::nullopt;
}

bool IsDefinitionFileError(const AutomationError& error) {
  // Errors without a code of the control's own give a null pointer here. The test is a range: a
  // definition file code outside these two bounds would get no such advice.
  const auto* own = dynamic_cast<const VelkoroError*>(&error);
  return own && own->code() >= ErrorCode::kDefFileFormat &&
         own->code() <= ErrorCode::kDefFileAutumnMonth;
}

}  // namespace

std::string DefinitionFileName(const PropertyBag& bag) {
  const PersistedProperty* p = FindPersistedProperty("DateDefFile");
  const Variant* value = p ? bag.Find(std::string(p->bag_key)) : nullptr;
  return value ? value->DisplayText() : std::string(defaults::kDateDefFile);
}

// The control's own code wins. Otherwise 0x800A000D becomes 13, and a number from another facility
// is returned whole, so it can be negative.
int32_t ReportedCode(const AutomationError& error) {
  if (const auto* own = dynamic_cast<const VelkoroError*>(&error)) {
    return static_cast<int32_t>(own->code());
  }
  uint32_t number = static_cast<uint32_t>(error.number());
  if ((number & 0xFFFF0000u) == kRuntimeFacility) return static_cast<int32_t>(number & 0xFFFFu);
  return error.number();
}

size_t ErrorLineWidth() {
  winsize size{};
  if (::isatty(STDERR_FILENO) == 1 && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 &&
      size.ws_col > 0) {
    // A very narrow terminal still gets 40 columns and wraps the line, rather than losing nearly
    // all of it.
    return std::max<size_t>(size.ws_col, 40);
  }
  return kDefaultErrorWidth;
}

std::string CutLines(std::string_view text, size_t columns, size_t first_taken) {
  // Even after a long prefix some of the first line shows.
  constexpr size_t kLeastColumns = 10;
  std::string out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (start > 0) out += '\n';
    const size_t room =
        start > 0 ? columns : std::max(kLeastColumns, columns - std::min(columns, first_taken));
    const std::string_view line = text.substr(start, i - start);
    const auto reason = LineColumns(line) > room ? SplitReason(line) : std::nullopt;
    if (reason) {
      // Cut, the reason would be what goes: it takes a line of its own instead.
      out += CutLine(reason->first, room) + '\n' + CutLine(reason->second, columns);
    } else {
      out += CutLine(line, room);
    }
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return out;
}

std::optional<std::string> Advice(const AutomationError& error, const FailureContext& context) {
  if (context.export_command && ReportedCode(error) == 9016) {
    return ExportAdvice(error, *context.export_command);
  }
  if (IsDefinitionFileError(error)) {
    return "the line shown is in the definition file " + DefinitionFileName(context.bag) +
           ": correct or remove it, or name another file with --set DateDefFile=FILE";
  }
  if (error.number() == RaisedNumber(PlatformError::kPathFileAccessError)) {
    return "the definition file is named by DateDefFile: --set DateDefFile=FILE names another, "
           "--set DateDefFile= reads none";
  }
  if (error.number() == RaisedNumber(PlatformError::kOverflow)) return OverflowAdvice(context);
  if (error.number() == RaisedNumber(PlatformError::kInvalidProcedureCall)) {
    return BadSpanInFile(context);
  }
  if (error.number() == RaisedNumber(PlatformError::kTypeMismatch)) {
    return TypeMismatchAdvice(context);
  }
  return std::nullopt;
}

}  // namespace velkoro::cli
