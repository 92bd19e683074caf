#include "koyomi_commands.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>
#include <variant>

#include "command_line.h"
#include "koyomi/day_notes.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::cli {
namespace {

using namespace std::string_view_literals;

constexpr const char* kCsvHeader =
    "date,weekday,kyureki,rokuyou,sekki,zassetsu,kanshi,year_kanshi,moon_age";

// A listing is written in blocks of about this size rather than a line at a time.
constexpr size_t kFlushSize = 64 * 1024;

void AppendNumber(std::string& out, int value) {
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, written.ptr);
}

// One decimal, as the text line writes it: the JSON number reads back as that text.
void AppendMoonAge(std::string& out, double age) {
  char digits[32];
  const auto written =
      std::to_chars(digits, digits + sizeof digits, age, std::chars_format::fixed, 1);
  out.append(digits, written.ptr);
}

// The names come from the calendar's own tables; they are escaped all the same, so that the
// array stays valid JSON whatever a table holds.
bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""sv; break;
    case '\\': out += "\\\\"sv; break;
    case '\b': out += "\\b"sv; break;
    case '\f': out += "\\f"sv; break;
    case '\n': out += "\\n"sv; break;
    case '\r': out += "\\r"sv; break;
    case '\t': out += "\\t"sv; break;
    default: {
      constexpr std::string_view kHex = "0123456789abcdef";
      out += "\\u00"sv;
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[static_cast<unsigned char>(c) & 0xf];
    }
  }
}

// The names come from the calendar's own tables; they are escaped all the same, so that the
// array stays valid JSON whatever a table holds. The runs between escapes are copied whole.
void AppendJsonText(std::string& out, std::string_view text) {
  out += '"';
  for (auto run = text.begin();;) {
    const auto escape = std::find_if(run, text.end(), NeedsEscape);
    out.append(run, escape);
    if (escape == text.end()) break;
    AppendEscaped(out, *escape);
    run = escape + 1;
  }
  out += '"';
}

// The JSON form is written here rather than by the listing writer: its records hold plain
// values, and a day's notes hold an object (kyureki) and a list (zassetsu). The members are
// written in their fixed order, without spaces, straight into the listing's text.
void AppendKoyomiJson(std::string& out, DateKey day, const DayNotes& notes) {
  out += "{\"date\":\""sv;
  AppendDateText(out, day, '-');
  out += "\",\"weekday\":"sv;
  AppendJsonText(out, WeekdayShortName(day));
  out += ",\"kyureki\":"sv;
  if (notes.lunisolar) {
    out += "{\"year\":"sv;
    AppendNumber(out, notes.lunisolar->year);
    out += ",\"month\":"sv;
    AppendNumber(out, notes.lunisolar->month);
    out += ",\"day\":"sv;
    AppendNumber(out, notes.lunisolar->day);
    out += notes.lunisolar->leap ? ",\"leap\":true}"sv : ",\"leap\":false}"sv;
  } else {
    out += "null"sv;
  }
  out += ",\"rokuyou\":"sv;
  AppendJsonText(out, RokuyouNameOf(notes.rokuyou));
  out += ",\"sekki\":"sv;
  if (notes.solar_term.empty()) {
    out += "null"sv;
  } else {
    AppendJsonText(out, notes.solar_term);
  }
  out += ",\"zassetsu\":["sv;
  for (size_t i = 0; i < notes.seasonal_days.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonText(out, notes.seasonal_days[i]);
  }
  out += "],\"kanshi\":"sv;
  AppendJsonText(out, notes.kanshi);
  out += ",\"year_kanshi\":"sv;
  AppendJsonText(out, notes.year_kanshi);
  out += ",\"moon_age\":"sv;
  if (notes.moon_age) {
    AppendMoonAge(out, *notes.moon_age);
  } else {
    out += "null"sv;
  }
  out += '}';
}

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
  line.pop_back();
  return line;
}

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

KoyomiCommand KoyomiDays(const CLI::App& command, const KoyomiTargets& targets) {
  KoyomiCommand days;
  days.first = RequireCommandDate(targets.first, "FROM");
  days.last = command.get_option("TO")->count() > 0 ? RequireCommandDate(targets.last, "TO")
                                                    : days.first;
  if (days.last < days.first) throw CLI::ValidationError("TO lies before FROM");
  days.format = targets.csv    ? ListingFormat::kCsv
                : targets.json ? ListingFormat::kJson
                               : ListingFormat::kText;
  return days;
}

WarekiCommand WarekiToWrite(const CLI::App& command, const KoyomiTargets& targets) {
  WarekiCommand wareki{targets.wareki_text, std::nullopt, targets.nendo};
  if (command.get_option("--format")->count() > 0) wareki.form = WarekiFormNamed(targets.wareki_form);
  return wareki;
}

int RunAlone(const KoyomiCommand& command, std::ostream& out, std::ostream&) {
  std::string text;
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
        text += day == command.first ? "\n  "sv : ",\n  "sv;
        AppendKoyomiJson(text, day, NotesOf(day));
        break;
    }
    if (text.size() >= kFlushSize) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
    if (day == command.last) break;
  }
  if (command.format == ListingFormat::kJson) text += "\n]\n"sv;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return kExitSuccess;
}

int RunWareki(const WarekiCommand& command, const EraTable& eras, std::ostream& out,
              std::ostream& err) {
  std::optional<DateKey> day = ReadCommandDate(command.text);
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
  if (command.nendo) {
    text = FiscalYearName(*day, eras);
  } else if (command.form || western) {
    text = FormatWareki(*day, command.form.value_or(WarekiForm::kLong), eras);
  } else {
    text = FormatDate(ToSerial(*day), "yyyy/mm/dd");
  }
  if (!text) {
    err << "velkoro wareki: " << NoEraMessage() << '\n';
    return kExitUsage;
  }
  out << *text << '\n';
  return kExitSuccess;
}

}  // namespace velkoro::cli
