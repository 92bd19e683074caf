#pragma once
// The velkoro command line: global options, the commands and their arguments. Parsing knows
// nothing of how the calendar answers; it yields the property bag, the clock and the command.

#include <optional>
#include <string>
#include <variant>

#include "business_commands.h"
#include "clock.h"
#include "koyomi_commands.h"
#include "load_defaults.h"
#include "listings.h"
#include "month_view.h"
#include "platform/text_file.h"
#include "settings.h"

namespace velkoro::cli {

struct YearListingCommand {
  YearListingKind kind = YearListingKind::kHolidays;
  std::optional<int> year;  // the clock's year when not given
  ListingFormat format = ListingFormat::kText;
};

struct RokuyouCommand {
  DateKey first{};
  DateKey last{};
  ListingFormat format = ListingFormat::kText;
};

struct MonthCommand {
  // Day 1 of the month to show; the clock's month when not given.
  std::optional<std::chrono::year_month_day> month;
  bool beside = false;  // the months before and after it beside it
};

struct YearCommand {
  std::optional<int> year;  // the clock's year when not given
};

struct InfoCommand {
  DateKey day{};
  ListingFormat format = ListingFormat::kText;
};

struct ExportCommand {
  DateKey first{};
  DateKey last{};
  std::string file;
  bool overwrite = false;
  bool horizontal = false;  // one line per column instead of one line per day
  TextEncoding encoding = TextEncoding::kCp932;
};

struct PropsCommand {
  std::optional<std::string> save_file;  // the bag goes to standard output when not given
  bool overwrite = false;                // an existing save_file is replaced only then
};

// A script drives a control of its own, over a host it sets up itself: it needs no calendar.
struct ScriptCommand {
  std::string file;  // "-" for standard input
};

using Command = std::variant<YearListingCommand, RokuyouCommand, MonthCommand, YearCommand,
                             InfoCommand, ExportCommand, PropsCommand, ScriptCommand,
                             BizdayCommand, IcsCommand, KoyomiCommand, WarekiCommand>;

struct Invocation {
  std::optional<std::string> props_file;  // the bag file to load the control from
  PropertyBag settings;                   // each replaces the value of its key in that bag
  Clock clock;
  ColourChoice colour = ColourChoice::kAuto;  // for the commands that draw months
  Command command;
  LoadDefaults defaults = LoadDefaults::kTodaysCalendar;  // for keys neither bag nor --set gives
};

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitAutomationError = 1;
inline constexpr int kExitUsage = 2;

struct ParsedCommandLine {
  std::optional<Invocation> invocation;  // nothing when there is nothing to run
  int exit_status = kExitSuccess;        // meaningful when there is nothing to run
};

// A date as typed on the command line, with "-" or "/" between its numbers (not both); the
// Require form throws CLI's validation error saying why, for the argument wanted_by names.
std::optional<DateKey> ReadCommandDate(std::string text);
DateKey RequireCommandDate(const std::string& text, std::string_view wanted_by);

// Parses the arguments. Help and version are printed on stdout and usage errors on stderr here,
// leaving nothing to run.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace velkoro::cli
