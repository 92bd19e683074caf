#include "koyomi_commands.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <variant>

#include "command_line.h"
#include "koyomi/day_notes.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCsvHeader =
    "date,weekday,kyureki,rokuyou,sekki,zassetsu,kanshi,year_kanshi,moon_age";

std::string Text(DateKey day, std::string_view pattern) { return FormatDate(ToSerial(day), pattern); }

// The JSON form is written here rather than by the listing writer: its records hold plain
// values, and a day's notes hold an object (kyureki) and a list (zassetsu).
Json KoyomiJson(DateKey day, const DayNotes& notes) {
  Json json;
  json["date"] = Text(day, "yyyy-mm-dd");
  json["weekday"] = Text(day, "aaa");
  json["kyureki"] = nullptr;
  if (notes.lunisolar) {
    json["kyureki"] = {{"year", notes.lunisolar->year},
                       {"month", notes.lunisolar->month},
                       {"day", notes.lunisolar->day},
                       {"leap", notes.lunisolar->leap}};
  }
  json["rokuyou"] = std::string(RokuyouNameOf(notes.rokuyou));
  json["sekki"] = notes.solar_term.empty() ? Json(nullptr) : Json(std::string(notes.solar_term));
  json["zassetsu"] = Json::array();
  for (std::string_view name : notes.seasonal_days) json["zassetsu"].push_back(std::string(name));
  json["kanshi"] = notes.kanshi;
  json["year_kanshi"] = notes.year_kanshi;
  // One decimal, as the text gives it: the number is read back from its text.
  json["moon_age"] =
      notes.moon_age ? Json(std::stod(MoonAgeText(*notes.moon_age))) : Json(nullptr);
  return json;
}

std::string CsvLine(DateKey day, const DayNotes& notes) {
  return Text(day, "yyyy/mm/dd") + "," + Text(day, "aaa") + "," +
         (notes.lunisolar ? LunisolarMonthDayText(*notes.lunisolar) : "") + "," +
         std::string(RokuyouNameOf(notes.rokuyou)) + "," + std::string(notes.solar_term) + "," +
         SeasonalDaysText(notes.seasonal_days) + "," + notes.kanshi + "," + notes.year_kanshi + "," +
         (notes.moon_age ? MoonAgeText(*notes.moon_age) : "");
}

}  // namespace

std::string KoyomiLine(DateKey day) {
  // The sexagenary name is there for every day, so the notes are never empty.
  return Text(day, "yyyy/mm/dd aaa") + " " + NotesLine(NotesOf(day), WithRokuyou::kYes);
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
  if (command.format == ListingFormat::kCsv) out << kCsvHeader << '\n';
  if (command.format == ListingFormat::kJson) out << '[';
  for (DateKey day = command.first;; ++day) {
    switch (command.format) {
      case ListingFormat::kText:
        out << KoyomiLine(day) << '\n';
        break;
      case ListingFormat::kCsv:
        out << CsvLine(day, NotesOf(day)) << '\n';
        break;
      case ListingFormat::kJson:
        out << (day == command.first ? "\n  " : ",\n  ")
            << KoyomiJson(day, NotesOf(day)).dump(-1, ' ', false, Json::error_handler_t::replace);
        break;
    }
    if (day == command.last) break;
  }
  if (command.format == ListingFormat::kJson) out << "\n]\n";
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
