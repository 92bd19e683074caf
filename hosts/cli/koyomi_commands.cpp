/*
 * Turns parsed command-line values into two commands and runs them: a listing of calendar notes
 * for a span of days, and a conversion between plain dates and era dates. Option set-up binds
 * strings and flags in a shared KoyomiTargets; once parsing is done, KoyomiDays and WarekiToWrite
 * turn these into a command value. RunAlone then walks the days, gathers text, CSV or JSON in one
 * string and writes it out in blocks, with PieceWriter batching the JSON pieces. RunWareki reads
 * its text as a plain date first and as an era date second, and that outcome decides the default
 * output form.
 */
#include "koyomi_commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <variant>

#include "command_line.h"
#include "koyomi/day_notes.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::cli {
namespace {

using namespace std::string_view_literals;

// The column order must match the order in which AppendCsvLine writes its fields. The --csv help
// text quotes this header too.
constexpr const char* kCsvHeader =
    "date,weekday,kyureki,rokuyou,sekki,zassetsu,kanshi,year_kanshi,moon_age";

// A listing is written in blocks of about this size rather than a line at a time.
constexpr size_t kFlushSize = 64 * 1024;

// Collects small pieces of text on the stack and hands them to the listing's text in one
// append: std::string's own append is a call for every piece, and a day's JSON object is some
// thirty of them.
class PieceWriter {
 public:
  explicit PieceWriter(std::string& out) : out_(out) {}
  // A copy would hold the same pending bytes and append them a second time when destroyed.
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  // Pending pieces reach the string at the end of the writer's scope, so the string is incomplete
  // while the writer lives and must not be appended to directly in between.
  ~PieceWriter() { Flush(); }

  // Flushing first keeps the pieces in order. A piece larger than the whole buffer then goes
  // straight to the string, as no flush could make room for it. Since used_ never exceeds kRoom,
  // the subtraction cannot wrap.
  void Put(std::string_view piece) {
    if (piece.size() > kRoom - used_) Flush();
    if (piece.size() > kRoom) {
      out_ += piece;
      return;
    }
    std::memcpy(buffer_.data() + used_, piece.data(), piece.size());
    used_ += piece.size();
  }
  // A literal's length is known here, so its copy is a few moves rather than a call.
  template <size_t N>
  void Put(const char (&literal)[N]) {
    // N counts the terminating zero, which is not copied. An array that is not a literal would
    // also land in this overload and lose its last byte, so such text has to be passed as a
    // string_view.
    constexpr size_t kSize = N - 1;
    static_assert(kSize <= kRoom);
    if (kSize > kRoom - used_) Flush();
    std::memcpy(buffer_.data() + used_, literal, kSize);
    used_ += kSize;
  }
  void Put(char c) {
    if (used_ == kRoom) Flush();
    buffer_[used_++] = c;
  }
  void Flush() {
    out_.append(buffer_.data(), used_);
    used_ = 0;
  }

 private:
  static constexpr size_t kRoom = 1024;
  std::string& out_;
  // Left uninitialised, as Flush reads just the first used_ bytes.
  std::array<char, kRoom> buffer_;
  size_t used_ = 0;
};

void PutNumber(PieceWriter& out, int value) {
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  // The explicit view carries the real length; passing digits itself would choose the literal
  // overload and copy fifteen bytes.
  out.Put(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

// One decimal, as the text line writes it: the JSON number reads back as that text. The age
// is a whole number of tenths, so its digits are written as a whole number's.
void PutMoonAge(PieceWriter& out, double age) {
  // Rounding absorbs a product that falls a hair beside the whole number: 13.1 gives 131, written
  // as 13, a point and 1. The age must not be negative, because the last digit is made by adding
  // the remainder to '0'.
  const long tenths = std::lround(age * 10);
  PutNumber(out, static_cast<int>(tenths / 10));
  out.Put('.');
  out.Put(static_cast<char>('0' + tenths % 10));
}

void AppendMoonAge(std::string& out, double age) {
  PieceWriter writer(out);
  PutMoonAge(writer, age);
}

// The cast matters where char is signed: bytes of UTF-8 names would be negative there, compare
// below 0x20 and be escaped one by one.
bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

void PutEscaped(PieceWriter& out, char c) {
  switch (c) {
    case '"': out.Put("\\\""); break;
    case '\\': out.Put("\\\\"); break;
    case '\b': out.Put("\\b"); break;
    case '\f': out.Put("\\f"); break;
    case '\n': out.Put("\\n"); break;
    case '\r': out.Put("\\r"); break;
    case '\t': out.Put("\\t"); break;
    default: {
      constexpr std::string_view kHex = "0123456789abcdef";
      out.Put("\\u00");
      out.Put(kHex[static_cast<unsigned char>(c) >> 4]);
      out.Put(kHex[static_cast<unsigned char>(c) & 0xf]);
    }
  }
}

// The names come from the calendar's own tables; they are escaped all the same, so that the
// array stays valid JSON whatever a table holds. The runs between escapes are copied whole.
void PutJsonText(PieceWriter& out, std::string_view text) {
  out.Put('"');
  // For a"b the first pass copies a and writes the escaped quote, the second copies b and stops.
  // When the text is empty or ends in an escaped character, the last run is empty and nothing is
  // copied for it.
  for (auto run = text.begin();;) {
    const auto escape = std::find_if(run, text.end(), NeedsEscape);
    out.Put(std::string_view(run, escape));
    if (escape == text.end()) break;
    PutEscaped(out, *escape);
    run = escape + 1;
  }
  out.Put('"');
}

// The JSON form is written here rather than by the listing writer: its records hold plain
// values, and a day's notes hold an object (kyureki) and a list (zassetsu). The members are
// written in their fixed order, without spaces, straight into the listing's text.
void AppendKoyomiJson(std::string& text, DateKey day, const DayNotes& notes) {
  // Declared first so that its destructor appends the closing brace and whatever else is pending
  // before the caller looks at the text.
  PieceWriter out(text);
  std::string date;  // ten characters: no allocation
  AppendDateText(date, day, '-');
  out.Put("{\"date\":\"");
  out.Put(date);
  out.Put("\",\"weekday\":");
  PutJsonText(out, WeekdayShortName(day));
  out.Put(",\"kyureki\":");
  if (notes.lunisolar) {
    out.Put("{\"year\":");
    PutNumber(out, notes.lunisolar->year);
    out.Put(",\"month\":");
    PutNumber(out, notes.lunisolar->month);
    out.Put(",\"day\":");
    PutNumber(out, notes.lunisolar->day);
    if (notes.lunisolar->leap) {
      out.Put(",\"leap\":true}");
    } else {
      out.Put(",\"leap\":false}");
    }
  } else {
    out.Put("null");
  }
  out.Put(",\"rokuyou\":");
  PutJsonText(out, RokuyouNameOf(notes.rokuyou));
  out.Put(",\"sekki\":");
  if (notes.solar_term.empty()) {
    out.Put("null");
  } else {
    PutJsonText(out, notes.solar_term);
  }
  out.Put(",\"zassetsu\":[");
  // No seasonal days leaves an empty list, whereas a missing lunisolar date, solar term or moon
  // age becomes null.
  for (size_t i = 0; i < notes.seasonal_days.size(); ++i) {
    if (i > 0) out.Put(',');
    PutJsonText(out, notes.seasonal_days[i]);
  }
  out.Put("],\"kanshi\":");
  PutJsonText(out, notes.kanshi);
  out.Put(",\"year_kanshi\":");
  PutJsonText(out, notes.year_kanshi);
  out.Put(",\"moon_age\":");
  if (notes.moon_age) {
    PutMoonAge(out, *notes.moon_age);
  } else {
    out.Put("null");
  }
  out.Put('}');
}

// Absent notes leave their field empty but keep its comma, so a line has nine fields on any date.
// Nothing is quoted here, so the names must hold no commas.
void AppendCsvLine(std::string& out, DateKey day, const DayNotes& notes) {
  AppendDateText(out, day);
  out += ',';
  out += WeekdayShortName(day);
  out += ',';
  if (notes.lunisolar) out += LunisolarMonthDayText(*notes.lunisolar);
  out += ',';
  out += RokuyouNameOf(notes.rokuyou);
  out += ',';
  out += notes.solar_term;
  out += ',';
  out += SeasonalDaysText(notes.seasonal_days);
  out += ',';
  out += notes.kanshi;
  out += ',';
  out += notes.year_kanshi;
  out += ',';
  if (notes.moon_age) AppendMoonAge(out, *notes.moon_age);
  out += '\n';
}

void AppendKoyomiLine(std::string& out, DateKey day) {
  AppendDateText(out, day);
  out += ' ';
  out += WeekdayShortName(day);
  // The sexagenary name is there for every day, so the notes are never empty.
  out += ' ';
  out += NotesLine(NotesOf(day), WithRokuyou::kYes);
  out += '\n';
}

}  // namespace

std::string KoyomiLine(DateKey day) {
  std::string line;
  AppendKoyomiLine(line, day);
  // AppendKoyomiLine ends with a line break, so there is always one to remove.
  line.pop_back();
  return line;
}

// CLI11 keeps references to the members of targets and fills them during parsing, so targets must
// outlive the parse. Excluding --csv from --json makes giving both a parse error.
CLI::App* AddKoyomiCommand(CLI::App& app, KoyomiTargets& targets, std::string_view date_help) {
  CLI::App* command = app.add_subcommand(
      "koyomi", "Print the traditional calendar's notes (暦注) of each day from FROM to TO");
  command->add_option("FROM", targets.first, "First day (" + std::string(date_help) + ")")
      ->required();
  command->add_option("TO", targets.last, "Last day (default: FROM)");
  CLI::Option* csv = command->add_flag("--csv", targets.csv, std::string("Comma-separated lines under the header ") + kCsvHeader);
  command->add_flag("--json", targets.json, "A JSON array of objects (UTF-8, dates as YYYY-MM-DD)")
      ->excludes(csv);
  command->footer(
      "Each line is the day, its weekday, the lunisolar date (旧), the Rokuyou, the solar term "
      "and the seasonal days it holds, the sexagenary name of the day and the moon's age at "
      "12:00 Japan time. The lunisolar date, the Rokuyou, the terms, the seasonal days and the "
      "moon's age are given from 1873-01-01 to 2100-12-31; the sexagenary names for every day.");
  return command;
}

CLI::App* AddWarekiCommand(CLI::App& app, KoyomiTargets& targets, std::string_view date_help) {
  CLI::App* command = app.add_subcommand(
      "wareki", "Write a date in Japanese-era years (和暦), or read an era date back");
  command
      ->add_option("DATE", targets.wareki_text,
                   "A date (" + std::string(date_help) +
                       ") to write, or an era date to read (令和8年12月22日, R8.12.22, 5081222)")
      ->required();
  // The names are checked while parsing, so WarekiFormNamed is later given one of these three.
  command->add_option("--format", targets.wareki_form, "How to write the date (default: long)")
      ->type_name("long|short|numeric")
      ->check(CLI::IsMember({"long", "short", "numeric"}));
  command->add_flag("--nendo", targets.nendo,
                    "Name the fiscal year starting in April that holds the date (令和8年度)");
  command->footer(
      "A date is written 令和8年12月22日 (long), R8.12.22 (short) or 5081222 (numeric: the era "
      "1 明治 to 5 令和, then year, month and day in two digits). An era date is read in any of "
      "these forms, with 元年, full-width digits and 年月日 or . / - between the numbers, and "
      "printed as YYYY/MM/DD (in the --format form when one is given). Exit status 2 for a "
      "date before 1868/01/01 or an era date that does not exist.");
  return command;
}

// Call after parsing, with the command AddKoyomiCommand made, since TO is looked up by name. An
// absent TO means a single day, and first equal to last is valid.
KoyomiCommand KoyomiDays(const CLI::App& command, const KoyomiTargets& targets) {
  KoyomiCommand days;
  days.first = RequireCommandDate(targets.first, "FROM");
  days.last = command.get_option("TO")->count() > 0 ? RequireCommandDate(targets.last, "TO")
                                                    : days.first;
  // RunAlone stops when it meets the last day exactly, so a reversed range must be refused here.
  if (days.last < days.first) throw CLI::ValidationError("TO lies before FROM");
  days.format = targets.csv    ? ListingFormat::kCsv
                : targets.json ? ListingFormat::kJson
                               : ListingFormat::kText;
  return days;
}

WarekiCommand WarekiToWrite(const CLI::App& command, const KoyomiTargets& targets) {
  WarekiCommand wareki{targets.wareki_text, std::nullopt, targets.nendo};
  // Without --format the form stays empty rather than becoming long, because RunWareki treats the
  // two differently for an era date.
  if (command.get_option("--format")->count() > 0) wareki.form = WarekiFormNamed(targets.wareki_form);
  return wareki;
}

// Needs first not after last, as KoyomiDays ensures. Any span then has at least one day, so the
// JSON array is never empty.
int RunAlone(const KoyomiCommand& command, std::ostream& out, std::ostream&) {
  std::string text;
  // The size is checked after a day has been added, so the text can pass kFlushSize by one day's
  // length; the extra room is there for that.
  text.reserve(kFlushSize + 1024);
  if (command.format == ListingFormat::kCsv) (text += kCsvHeader) += '\n';
  if (command.format == ListingFormat::kJson) text += '[';
  for (DateKey day = command.first;; ++day) {
    switch (command.format) {
      case ListingFormat::kText:
        AppendKoyomiLine(text, day);
        break;
      case ListingFormat::kCsv:
        AppendCsvLine(text, day, NotesOf(day));
        break;
      case ListingFormat::kJson:
        // The separator goes before each object and depends on the day, not on whether text is
        // empty, since a flush empties it midway through the array.
        text += day == command.first ? "\n  "sv : ",\n  "sv;
        AppendKoyomiJson(text, day, NotesOf(day));
        break;
    }
    if (text.size() >= kFlushSize) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
    // Leaving before the increment means the key never steps past the last day.
    if (day == command.last) break;
  }
  if (command.format == ListingFormat::kJson) text += "\n]\n"sv;
  // Writes what the last flush left, including the closing bracket; for a short span this is the
  // single write.
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return kExitSuccess;
}

int RunWareki(const WarekiCommand& command, const EraTable& eras, std::ostream& out,
              std::ostream& err) {
  std::optional<DateKey> day = ReadCommandDate(command.text);
  // Recorded now because day is filled on both paths below, and the default form depends on which
  // reading succeeded.
  const bool western = day.has_value();
  if (!day) {
    std::variant<DateKey, std::string> read = ParseWareki(command.text, eras);
    if (const std::string* refused = std::get_if<std::string>(&read)) {
      err << "velkoro wareki: " << *refused << '\n';
      return kExitUsage;
    }
    day = std::get<DateKey>(read);
  }
  std::optional<std::string> text;
  // --nendo wins over --format. Otherwise 2026-12-22 without a form is written long, 令和8年12月22日,
  // while R8.12.22 without a form comes back as 2026/12/22; with --format short either one is
  // written in the short era form.
  if (command.nendo) {
    text = FiscalYearName(*day, eras);
  } else if (command.form || western) {
    text = FormatWareki(*day, command.form.value_or(WarekiForm::kLong), eras);
  } else {
    text = FormatDate(ToSerial(*day), "yyyy/mm/dd");
  }
  // An empty text means the eras gave no name for the day; the reason goes to err and nothing to
  // out.
  if (!text) {
    err << "velkoro wareki: " << NoEraMessage() << '\n';
    return kExitUsage;
  }
  out << *text << '\n';
  return kExitSuccess;
}

}  // namespace velkoro::cli
