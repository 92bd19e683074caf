#include "command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro::cli {
namespace {

constexpr std::string_view kDateFormatHelp = "YYYY-MM-DD or YYYY/MM/DD";
constexpr std::string_view kMonthFormatHelp = "YYYY-MM or YYYY/MM";
constexpr std::string_view kExitStatusHelp =
    "Exit status: 0 on success, 1 for an error of the calendar (printed on "
    "stderr as "
    "\"error CODE: DESCRIPTION\"), 2 for a usage error.";

// A date as typed on the command line, with "-" or "/" between its numbers (not
// both).
std::optional<DateKey> ReadCommandDate(std::string text) {
  if (text.find('/') == std::string::npos) std::replace(text.begin(), text.end(), '-', '/');
  auto date = ParseYmd(text);
  if (!date) return std::nullopt;
  return DaySerial(*date);
}

DateKey RequireCommandDate(const std::string& text) {
  auto date = ReadCommandDate(text);
  if (!date) {
    throw CLI::ValidationError("'" + text + "' is not a date (" + std::string(kDateFormatHelp) +
                               ")");
  }
  return *date;
}

// A month as typed: its day 1 written the same way.
CivilDate RequireCommandMonth(const std::string& text) {
  const bool slashes = text.find('/') != std::string::npos;
  auto first_day = ReadCommandDate(text + (slashes ? "/01" : "-01"));
  if (!first_day) {
    throw CLI::ValidationError("'" + text + "' is not a month (" + std::string(kMonthFormatHelp) +
                               ")");
  }
  return CivilFromDay(*first_day);
}

// The command line as typed; turned into the invocation once CLI11 has parsed
// it.
struct ParseTargets {
  std::vector<std::string> settings;
  std::string today;
  int year = 0;
  bool csv = false;
  std::string rokuyou_first;
  std::string rokuyou_last;
  std::string month;
  std::string script = "-";
  bool colour = false;
  bool no_colour = false;
};

void AddGlobalOptions(CLI::App& app, ParseTargets& targets) {
  app.set_version_flag("--version", "velkoro " VELKORO_VERSION);
  app.add_option("--set", targets.settings,
                 "Give a property its value before the control is loaded "
                 "(repeatable; the "
                 "properties are listed below)")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);  // one setting per --set, so a command name is never taken
  app.add_option("--today", targets.today,
                 "Today's date for this run (" + std::string(kDateFormatHelp) + ")")
      ->type_name("DATE");
}

CLI::App* AddYearListing(CLI::App& app, const std::string& name, const std::string& description,
                         ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("YEAR", targets.year, "The year to list (default: this year)")
      ->check(CLI::Range(kMinDateYear, kMaxDateYear));
  command->add_flag("--csv", targets.csv,
                    "Comma-separated lines under the header date,name,furikae");
  return command;
}

CLI::App* AddRokuyou(CLI::App& app, ParseTargets& targets) {
  CLI::App* command =
      app.add_subcommand("rokuyou", "Print the Rokuyou (六曜) of each day from FROM to TO");
  command
      ->add_option("FROM", targets.rokuyou_first,
                   "First day (" + std::string(kDateFormatHelp) + ")")
      ->required();
  command->add_option("TO", targets.rokuyou_last, "Last day (default: FROM)");
  return command;
}

CLI::App* AddMonth(CLI::App& app, ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(
      "month", "Show a month as the calendar control draws it, with its holidays and user dates");
  command->add_option("MONTH", targets.month,
                      "The month (" + std::string(kMonthFormatHelp) + "; default: this month)");
  CLI::Option* colour = command->add_flag(
      "--color", targets.colour, "Colour even when stdout is no terminal or NO_COLOR is set");
  command->add_flag("--no-color", targets.no_colour, "No colour (as when NO_COLOR is set)")
      ->excludes(colour);
  command->footer(
      "Cells are drawn in the control's fore and back colours (24-bit) when stdout is a "
      "terminal and NO_COLOR is not set. Without colour, a disabled move button shows as an "
      "outline. A month outside the pages is added as the last page. " +
      std::string(kFurikaeMarkHelp));
  return command;
}

CLI::App* AddScript(CLI::App& app, ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(
      "script", "Run a script that drives a calendar control line by line (see its statements)");
  command->add_option("FILE", targets.script, "The script (default and \"-\": standard input)");
  command->footer(
      "A script sets up its own host (today, run or design mode, the property bag), so --set and "
      "--today do not apply. Exit status: 0 when every line ran, 2 after a malformed line or "
      "when FILE cannot be read.");
  return command;
}

PropertyBag CollectSettings(const std::vector<std::string>& settings) {
  PropertyBag bag;
  try {
    for (const std::string& setting : settings) AddSetting(setting, bag);
  } catch (const UsageError& e) {
    throw CLI::ValidationError(e.what());
  }
  return bag;
}

bool Given(const CLI::App& app, const std::string& option) {
  return app.get_option(option)->count() > 0;
}

Clock MakeClock(const CLI::App& app, const ParseTargets& targets) {
  return Given(app, "--today") ? Clock(RequireCommandDate(targets.today)) : Clock();
}

YearListingCommand YearListing(YearListingKind kind, const CLI::App& command,
                               const ParseTargets& targets) {
  YearListingCommand listing{kind, std::nullopt,
                             targets.csv ? ListingFormat::kCsv : ListingFormat::kText};
  if (Given(command, "YEAR")) listing.year = targets.year;
  return listing;
}

MonthCommand MonthToShow(const CLI::App& command, const ParseTargets& targets) {
  MonthCommand shown;
  if (Given(command, "MONTH")) shown.month = RequireCommandMonth(targets.month);
  if (targets.colour) shown.colour = ColourChoice::kAlways;
  if (targets.no_colour) shown.colour = ColourChoice::kNever;
  return shown;
}

RokuyouCommand RokuyouRange(const CLI::App& command, const ParseTargets& targets) {
  RokuyouCommand range;
  range.first = RequireCommandDate(targets.rokuyou_first);
  range.last = Given(command, "TO") ? RequireCommandDate(targets.rokuyou_last) : range.first;
  if (range.last < range.first) throw CLI::ValidationError("TO lies before FROM");
  return range;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{"Japanese calendar: holidays, user dates, Rokuyou, the month view and scripts",
               "velkoro"};
  ParseTargets targets;
  AddGlobalOptions(app, targets);
  // Global options may also follow the command. Subcommands take this setting when they are
  // added, so it comes first.
  app.fallthrough();
  CLI::App* holidays =
      AddYearListing(app, "holidays", "List the year's holidays in date order", targets);
  holidays->footer(std::string(kFurikaeMarkHelp) + " With --csv such days have furikae 1.");
  CLI::App* userdates =
      AddYearListing(app, "userdates", "List the year's user dates in date order", targets);
  CLI::App* rokuyou = AddRokuyou(app, targets);
  CLI::App* month = AddMonth(app, targets);
  CLI::App* script = AddScript(app, targets);
  app.footer("Properties for --set: " + SettableNamesText() + ".\n\n" +
             std::string(kExitStatusHelp));
  app.require_subcommand(1);

  try {
    app.parse(argc, argv);
    Command command;
    if (holidays->parsed()) {
      command = YearListing(YearListingKind::kHolidays, *holidays, targets);
    } else if (userdates->parsed()) {
      command = YearListing(YearListingKind::kUserDates, *userdates, targets);
    } else if (rokuyou->parsed()) {
      command = RokuyouRange(*rokuyou, targets);
    } else if (month->parsed()) {
      command = MonthToShow(*month, targets);
    } else if (script->parsed()) {
      if (Given(app, "--set") || Given(app, "--today")) {
        throw CLI::ValidationError("--set and --today do not apply to script");
      }
      command = ScriptCommand{targets.script};
    }
    Invocation invocation{CollectSettings(targets.settings), MakeClock(app, targets), command};
    return {std::move(invocation), kExitSuccess};
  } catch (const CLI::ParseError& e) {
    int status = app.exit(e);
    return {std::nullopt, status == 0 ? kExitSuccess : kExitUsage};
  }
}

}  // namespace velkoro::cli
