/*
 * Turns argv into an invocation the program can run, or into an exit status when there is nothing
 * to run. The CLI11 options write raw text and flags into one ParseTargets; after the parse,
 * GivenCommand finds the subcommand that was given and a converter reads that text into a typed
 * command. Several commands write to the same ParseTargets fields, which works because exactly one
 * command is accepted per run. Converters report bad text as CLI::ValidationError, so a wrong date
 * ends in the same handler as an unknown option. CLI11 holds references into ParseTargets and the
 * Subcommands pointers belong to the app, so both must stay in place from registration until
 * conversion is done.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/ole_date.h"
#include "run_script.h"

namespace velkoro::cli {
namespace {

// Goes into the help texts and into the message of WhyNoDate, so both name the same forms.
constexpr std::string_view kDateFormatHelp = "YYYY-MM-DD or YYYY/MM/DD";
constexpr std::string_view kMonthFormatHelp = "YYYY-MM or YYYY/MM";
constexpr std::string_view kExitStatusHelp =
    "Exit status: 0 on success, 1 for an error of the calendar (printed on stderr as "
    "\"error CODE: DESCRIPTION\") or output that cannot be written, 2 for a usage error or a bag "
    "file that cannot be read.";

}  // namespace

// Dashes are turned into slashes only when the text has no slash: "2024-05-01" reaches ParseYmd as
// "2024/05/01", while the mixed "2024/05-01" reaches it unchanged. Gives nullopt for whatever
// ParseYmd refuses and leaves the wording of the error to the callers.
std::optional<DateKey> ReadCommandDate(std::string text) {
  if (text.find('/') == std::string::npos) std::replace(text.begin(), text.end(), '-', '/');
  auto date = ParseYmd(text);
  if (!date) return std::nullopt;
  return DateKey(*date);
}

namespace {

// ASCII digits alone count, so a sign, a blank or an empty piece fails. The length limit also
// guards the std::stoi calls that follow: nine digits give at most 999999999, which fits a 32-bit
// int.
bool AllDigits(std::string_view text, size_t most) {
  return !text.empty() && text.size() <= most &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Why text that ReadCommandDate refused is no date (three numbers) or no month (two): its form,
// a year outside the range, a month or a day that does not exist.
std::string WhyNoDate(const std::string& text, size_t numbers_wanted) {
  const bool month_only = numbers_wanted == 2;
  // The same choice as in ReadCommandDate: one slash anywhere makes the slash the separator.
  // "2024/05-01" then splits into "2024" and "05-01", and the second piece fails the digit test.
  const char separator = text.find('/') != std::string::npos ? '/' : '-';
  std::vector<std::string> numbers;
  // Empty pieces are kept, so "2024--01" gives "2024", "" and "01" and is refused for its form.
  // For the last piece end is npos; the count is then larger than what is left, and substr stops
  // at the end of the text.
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    numbers.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The loop above stores at least one piece, so numbers[0] exists even for text without a
  // separator. The year may have up to four digits and the other numbers up to two, so "2024-5-1"
  // has a valid form.
  bool form = numbers.size() == numbers_wanted && AllDigits(numbers[0], 4);
  for (size_t i = 1; form && i < numbers.size(); ++i) form = AllDigits(numbers[i], 2);
  if (!form) {
    return "'" + text + "' is not a " + (month_only ? "month (" : "date (") +
           std::string(month_only ? kMonthFormatHelp : kDateFormatHelp) + ")";
  }
  // The form test has to come first: std::stoi would throw on a piece without digits.
  const int year = std::stoi(numbers[0]), month = std::stoi(numbers[1]);
  if (year < kMinDateYear || year > kMaxDateYear) {
    return "'" + text + "': the year " + std::to_string(year) + " lies outside the years " +
           std::to_string(kMinDateYear) + " to " + std::to_string(kMaxDateYear);
  }
  if (month < 1 || month > 12) return "'" + text + "': there is no month " + numbers[1];
  // Year and month have passed by now, so the day is what remains: "2023-02-30" gives "2023-02 has
  // no day 30". numbers[2] exists for a date but not for a month, so month text must have been
  // answered by one of the returns above.
  return "'" + text + "': " + numbers[0] + separator + numbers[1] + " has no day " + numbers[2];
}

}  // namespace

// `wanted_by` names the option or argument that takes the date, for the message.
DateKey RequireCommandDate(const std::string& text, std::string_view wanted_by) {
  auto date = ReadCommandDate(text);
  // Thrown after CLI11 has finished parsing, yet ValidationError is a CLI::ParseError, so the
  // handler in ParseCommandLine still turns it into a usage error.
  if (!date) throw CLI::ValidationError(std::string(wanted_by) + ": " + WhyNoDate(text, 3));
  return *date;
}

namespace {

// A month as typed: its day 1 written the same way.
std::chrono::year_month_day RequireCommandMonth(const std::string& text) {
  // The day is added with the separator already in use: "2024-05" becomes "2024-05-01" and
  // "2024/05" becomes "2024/05/01". A dash after a slash would stay a dash in ReadCommandDate and
  // spoil a good month.
  const bool slashes = text.find('/') != std::string::npos;
  auto first_day = ReadCommandDate(text + (slashes ? "/01" : "-01"));
  // The message is built from the text as typed, without the added day, hence two numbers are
  // wanted.
  if (!first_day) throw CLI::ValidationError("MONTH: " + WhyNoDate(text, 2));
  return first_day->YearMonthDay();
}

// A year as typed: digits, within the range.
int RequireCommandYear(const std::string& text) {
  const std::string range = std::to_string(kMinDateYear) + " to " + std::to_string(kMaxDateYear);
  // Nine digits rather than four, so that "12345" gets the message about the range instead of
  // being called no year. Ten digits or more are refused here, before std::stoi could overflow.
  if (!AllDigits(text, 9)) {
    throw CLI::ValidationError("YEAR: '" + text + "' is not a year (a number from " + range + ")");
  }
  const int year = std::stoi(text);
  if (year < kMinDateYear || year > kMaxDateYear) {
    throw CLI::ValidationError("YEAR: the year " + std::to_string(year) +
                               " lies outside the years " + range);
  }
  return year;
}

// The command line as typed; turned into the invocation once CLI11 has parsed
// it.
struct ParseTargets {
  // Kept in the order typed; CollectSettings adds them to the bag in that order.
  std::vector<std::string> settings;
  std::string today;
  std::string props_file;
  bool control_defaults = false;
  // Filled by holidays, userdates and year alike. It stays text so that RequireCommandYear words
  // the error; whether it was given is asked of CLI11, not read from the text.
  std::string year;
  // Set by holidays, userdates and bizday off, the commands here that offer --csv.
  bool csv = false;
  bool json = false;
  bool beside = false;
  // Must name a value that EncodingNamed knows, as it is used unchanged when --encoding is absent.
  std::string encoding = "cp932";
  std::string rokuyou_first;
  std::string rokuyou_last;
  std::string month;
  // "-" stands for standard input and is what a script command without FILE gets.
  std::string script = "-";
  bool colour = false;
  bool no_colour = false;
  std::string info_day;
  std::string export_first;
  std::string export_last;
  std::string export_file;
  // Belongs to export. The props and ics commands keep their own flags, save_overwrite and
  // ics_overwrite.
  bool overwrite = false;
  bool horizontal = false;
  std::string save_file;
  bool save_overwrite = false;
  // bizday and ics
  std::string biz_day, biz_last, biz_month, biz_rule = "following", biz_n;
  std::string ics_first, ics_last, ics_file, ics_only;
  bool ics_overwrite = false;
  // One set of targets for both the koyomi and the wareki command.
  KoyomiTargets koyomi;
};

// The commands, to tell which one was given.
struct Subcommands {
  // These pointers belong to the app and are good while it lives. AddSubcommands fills them, and
  // GivenCommand asks them which command was parsed.
  CLI::App* holidays;
  CLI::App* userdates;
  CLI::App* rokuyou;
  CLI::App* month;
  CLI::App* year;
  CLI::App* info;
  CLI::App* calexport;
  CLI::App* props;
  CLI::App* script;
  CLI::App* bizday;
  // The five biz_ commands are children of bizday: when one of them is parsed, bizday is parsed
  // too. GivenCommand tests the parent and BizdayAsked the children.
  CLI::App* biz_add;
  CLI::App* biz_count;
  CLI::App* biz_roll;
  CLI::App* biz_nth;
  CLI::App* biz_off;
  CLI::App* ics;
  CLI::App* koyomi;
  CLI::App* wareki;
};

// Registers the options that stand beside the commands. CLI11 keeps references to the fields of
// targets and writes them during the parse, so targets must outlive it.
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
  app.add_option("--props", targets.props_file,
                 "Load the control from the property bag in FILE, as props --save writes it "
                 "(--set applies on top)")
      ->type_name("FILE");
  app.add_flag("--control-defaults", targets.control_defaults,
               "Load the control with its own defaults where the bag and --set give no value: "
               "holidays from HolyDay and Rokuyou for 1997-2025, instead of the holidays by the "
               "law of each day and Rokuyou for 1873-2100 (HolidayLaw=1, RokuyouRange=1)");
  // Kept so that --no-color can exclude it. The exclusion works both ways in CLI11: giving both
  // flags is an error, whichever comes first.
  CLI::Option* colour =
      app.add_flag("--color", targets.colour,
                   "Draw months in colour even when stdout is no terminal or NO_COLOR is set");
  app.add_flag("--no-color", targets.no_colour, "Draw months without colour (as NO_COLOR does)")
      ->excludes(colour);
}

// The one JSON format of the listings: an array of objects, UTF-8, dates as YYYY-MM-DD.
CLI::Option* AddJsonFlag(CLI::App& command, ParseTargets& targets) {
  // The option is returned so that a command that also has --csv can make the two exclude each
  // other.
  return command.add_flag("--json", targets.json,
                          "A JSON array of objects (UTF-8, dates as YYYY-MM-DD)");
}

// Gives holidays and userdates the same arguments. Both write the same fields of targets; the kind
// of listing is settled later, in GivenCommand, by which command was parsed.
CLI::App* AddYearListing(CLI::App& app, const std::string& name, const std::string& description,
                         ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("YEAR", targets.year, "The year to list (default: this year)");
  CLI::Option* csv = command->add_flag("--csv", targets.csv,
                                       "Comma-separated lines under the header date,name,furikae");
  // Without the exclusion a line with both flags would quietly give CSV, since FormatOf looks at
  // csv first.
  AddJsonFlag(*command, targets)->excludes(csv);
  return command;
}

CLI::App* AddRokuyou(CLI::App& app, ParseTargets& targets) {
  CLI::App* command =
      app.add_subcommand("rokuyou", "Print the Rokuyou (六曜) of each day from FROM to TO");
  command
      ->add_option("FROM", targets.rokuyou_first,
                   "First day (" + std::string(kDateFormatHelp) + ")")
      ->required();
  // Optional: RokuyouRange uses FROM when it is missing, which gives a range of one day.
  command->add_option("TO", targets.rokuyou_last, "Last day (default: FROM)");
  AddJsonFlag(*command, targets);
  command->footer(
      "Each line is the day, the Rokuyou's number (1 先勝 to 6 赤口) and its name; 0 and no name "
      "for a day outside the lunar table.");
  return command;
}

CLI::App* AddMonth(CLI::App& app, ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(
      "month", "Show a month as the calendar control draws it, with its holidays and user dates");
  command->add_option("MONTH", targets.month,
                      "The month (" + std::string(kMonthFormatHelp) + "; default: this month)");
  command->add_flag("-3", targets.beside, "The months before and after beside it");
  command->footer(
      "Cells are drawn in the control's fore and back colours (24-bit), today in reverse video, "
      "when stdout is a terminal (not TERM=dumb) and NO_COLOR is empty or not set (--color and "
      "--no-color decide instead). Without colour, a disabled move button shows as an outline. A month outside "
      "the pages is added as the last page. " +
      std::string(kDerivedMarkHelp));
  return command;
}

CLI::App* AddYear(CLI::App& app, ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(
      "year", "Show the twelve months of a year, three across, with their holidays and user dates");
  command->add_option("YEAR", targets.year, "The year (default: this year)");
  command->footer(
      "Each month is painted by the control as the month command paints it, without the move "
      "buttons. " +
      std::string(kDerivedMarkHelp));
  return command;
}

// The day is required here, unlike the optional YEAR and MONTH of other commands, so there is no
// fall back to today.
CLI::App* AddInfo(CLI::App& app, ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(
      "info", "Print everything the control knows of a day, one \"Name: value\" line each");
  command->add_option("DATE", targets.info_day, "The day (" + std::string(kDateFormatHelp) + ")")
      ->required();
  AddJsonFlag(*command, targets);
  command->footer(
      "One line per property of the control's date information, in its order. Dates read "
      "yyyy/mm/dd, Booleans True or False. With --json, an array holding one object with a "
      "member per property.");
  return command;
}

CLI::App* AddExport(CLI::App& app, ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(
      "export", "Export the days from FROM to TO to FILE, as the control's calendar export does");
  const std::string date_help = " (" + std::string(kDateFormatHelp) + ")";
  command->add_option("FROM", targets.export_first, "First day" + date_help)->required();
  command->add_option("TO", targets.export_last, "Last day" + date_help)->required();
  command->add_option("FILE", targets.export_file, "The file to write")->required();
  command->add_flag("--overwrite", targets.overwrite, "Replace FILE when it exists");
  command->add_flag("--horizontal", targets.horizontal,
                    "One line per column instead of one line per day");
  // The check runs during the parse, so EncodingNamed meets no names but these three. A new
  // encoding has to be added in both places.
  command
      ->add_option("--encoding", targets.encoding,
                   "cp932 (the default, as the control writes it), utf-8, or utf-8-bom for "
                   "spreadsheets that need the byte-order mark")
      ->type_name("ENCODING")
      ->check(CLI::IsMember({"cp932", "utf-8", "utf-8-bom"}));
  command->footer(
      "The file is text with CR LF line ends: a line of column labels (date, weekday, "
      "Rokuyou, holiday, user date, tag), then one line per day; with --horizontal, one line "
      "per column, its label followed by the value of every day. Fields are joined by commas "
      "without quoting. An existing FILE is an error unless --overwrite is given.");
  return command;
}

CLI::App* AddProps(CLI::App& app, ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(
      "props", "Print the property bag the control saves, or save it to a bag file");
  // Whether the option was given decides between file and stdout; BagToSave tests that and not the
  // text.
  command->add_option("--save", targets.save_file, "Write the bag to FILE instead of stdout")
      ->type_name("FILE");
  command->add_flag("--overwrite", targets.save_overwrite, "Replace FILE when it exists");
  command->footer(
      "The bag is a JSON object, one member per property in save order, each value with its "
      "type; --props FILE loads it again. An existing FILE is an error unless --overwrite is "
      "given; the file is replaced as a whole or not at all.");
  return command;
}

// The global options can still be typed with this command, because they are registered on the app;
// ScriptToRun refuses those that do not apply.
CLI::App* AddScript(CLI::App& app, ParseTargets& targets) {
  CLI::App* command =
      app.add_subcommand("script", "Run a script that drives a calendar control line by line");
  command->add_option("FILE", targets.script, "The script (default and \"-\": standard input)");
  command->footer(
      std::string(script::kScriptSummary) +
      "\n\nA script sets up its own host (today, run or design mode, the property bag), so "
      "--set, --today and --props do not apply. Exit status: 0 when every line ran, 1 when a "
      "statement could not run (no control yet, no such member or button, wrong arguments; an "
      "error the control raises is printed and the script goes on), 2 after a malformed line "
      "or when FILE cannot be read. docs/script.md tells the whole language.");
  return command;
}

// A count of business days, negative without "--": CLI11 would take "-3" for an option, so the
// argument is read as text and checked here.
int32_t RequireCount(const std::string& text) {
  // std::stoll throws both for text that starts with no number and for one beyond long long; the
  // empty handler lets both cases fall through to the message below.
  try {
    size_t used = 0;
    // used tells how much of the text was read. "3x" gives 3 with used 1 against a length of 2, so
    // it is refused rather than cut short. "3000000000" fits long long but lies above INT32_MAX
    // and is refused as well; the test must come before the cast, which would change the number.
    const long long n = std::stoll(text, &used);
    if (used == text.size() && n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
  } catch (const std::exception&) {
  }
  throw CLI::ValidationError("N: '" + text + "' is not a whole number of days");
}

void AddBizday(CLI::App& app, ParseTargets& targets, Subcommands& commands) {
  CLI::App* bizday = app.add_subcommand(
      "bizday", "Business days: the n-th after a day, counts, rolls, the n-th of a month");
  // Exactly one question is demanded, so "bizday" alone is a usage error. BizdayAsked relies on
  // this: its last branch takes nth for granted.
  bizday->require_subcommand(1);
  bizday->footer(
      "A day is closed when it is a weekly day off (WeeklyOff, default 0000011: Saturday and "
      "Sunday), a holiday (unless BusinessHolidays=0) or a closure (ClosedDays, the definition "
      "file's [CLOSED]); a day of OpenDays or [OPEN] is a business day whatever the rest says. "
      "A date answer prints as yyyy/mm/dd and its weekday.");
  const std::string date_help = " (" + std::string(kDateFormatHelp) + ")";
  // Adds what the questions have in common: --json for each, and --csv where csv is true. In this
  // function that is off alone, whose answer is a table; the others answer with a single date or
  // number.
  auto with_format = [&](CLI::App* command, bool csv) {
    CLI::Option* json = AddJsonFlag(*command, targets);
    if (csv) {
      command->add_flag("--csv", targets.csv, "Comma-separated lines under date,kind,reason")
          ->excludes(json);
    }
    // A negative count is an argument, not an option.
    command->allow_extras(false);
    return command;
  };
  // The questions reuse biz_day, biz_last and biz_n under different argument names. Since one
  // question is parsed per run, they cannot overwrite each other.
  commands.biz_add = with_format(
      bizday->add_subcommand("add", "The N-th business day after DATE (before it when N < 0)"),
      false);
  commands.biz_add->add_option("DATE", targets.biz_day, "The day" + date_help)->required();
  commands.biz_add->add_option("N", targets.biz_n, "Business days; 0 gives DATE itself")
      ->required()
      ->allow_extra_args(false);
  commands.biz_count = with_format(
      bizday->add_subcommand("count", "The business days from FROM to TO, both included"), false);
  commands.biz_count->add_option("FROM", targets.biz_day, "First day" + date_help)->required();
  // TO may lie before FROM for count, which then gives a negative number. The off command uses the
  // same field, but BizdayAsked demands the order there.
  commands.biz_count->add_option("TO", targets.biz_last, "Last day (before FROM: negative)")
      ->required();
  commands.biz_roll = with_format(
      bizday->add_subcommand("roll", "DATE if it is a business day, else the one the rule picks"),
      false);
  commands.biz_roll->add_option("DATE", targets.biz_day, "The day" + date_help)->required();
  // The names are checked during the parse and then handed on as text: BizdayAsked copies the rule
  // without looking at it again.
  commands.biz_roll
      ->add_option("--rule", targets.biz_rule,
                   "following (the default), preceding, modified-following (following unless "
                   "that leaves the month) or modified-preceding")
      ->check(CLI::IsMember({"following", "preceding", "modified-following", "modified-preceding"}));
  commands.biz_nth = with_format(
      bizday->add_subcommand("nth", "The N-th business day of the month (from its end when N < 0)"),
      false);
  commands.biz_nth->add_option("MONTH", targets.biz_month, std::string(kMonthFormatHelp))
      ->required();
  commands.biz_nth->add_option("N", targets.biz_n, "1 the first, -1 the last")->required();
  commands.biz_off = with_format(
      bizday->add_subcommand("off", "Every closed day from FROM to TO with its reason"), true);
  commands.biz_off->add_option("FROM", targets.biz_day, "First day" + date_help)->required();
  commands.biz_off->add_option("TO", targets.biz_last, "Last day" + date_help)->required();
  // The commands go into the struct directly rather than through a return value, because the
  // parent and its five children all have to be recorded.
  commands.bizday = bizday;
}

CLI::App* AddIcs(CLI::App& app, ParseTargets& targets) {
  CLI::App* command = app.add_subcommand(
      "ics", "Write the holidays, closed days and user dates from FROM to TO as a calendar file");
  const std::string date_help = " (" + std::string(kDateFormatHelp) + ")";
  command->add_option("FROM", targets.ics_first, "First day" + date_help)->required();
  command->add_option("TO", targets.ics_last, "Last day" + date_help)->required();
  command->add_option("FILE", targets.ics_file, "The iCalendar file to write")->required();
  command->add_flag("--overwrite", targets.ics_overwrite, "Replace FILE when it exists");
  // Taken as one text, commas included; IcsAsked splits it and refuses unknown kinds.
  command->add_option("--only", targets.ics_only,
                      "The kinds to write, joined by \",\": holidays, closed, userdates")
      ->type_name("KINDS");
  command->footer(
      "The file is iCalendar (RFC 5545), one all-day event a day and kind, transparent (free), "
      "with the holiday's, closure's or user date's name as its summary and the kind (holiday, "
      "closed, userdate) as its category; an event keeps its UID when the file is made again, so "
      "a calendar program that subscribes to it updates rather than duplicates. Closed days are "
      "the closures that are no holiday; weekly days off are not written. An existing FILE is "
      "an error unless --overwrite is given.");
  return command;
}

// Fills the fields that the question uses and leaves the rest at their defaults, so a reader of
// the result must look at question first. Bad text throws a ValidationError that names the
// argument as that question calls it.
BizdayCommand BizdayAsked(const Subcommands& commands, const ParseTargets& targets) {
  BizdayCommand asked;
  asked.format = targets.csv ? ListingFormat::kCsv
                 : targets.json ? ListingFormat::kJson
                                : ListingFormat::kText;
  if (commands.biz_add->parsed()) {
    asked.question = BizdayQuestion::kAdd;
    asked.day = RequireCommandDate(targets.biz_day, "DATE");
    asked.n = RequireCount(targets.biz_n);
  } else if (commands.biz_count->parsed() || commands.biz_off->parsed()) {
    asked.question = commands.biz_count->parsed() ? BizdayQuestion::kCount : BizdayQuestion::kOff;
    asked.day = RequireCommandDate(targets.biz_day, "FROM");
    asked.last = RequireCommandDate(targets.biz_last, "TO");
    // Refused for off alone. A single day, with TO equal to FROM, is allowed.
    if (asked.question == BizdayQuestion::kOff && asked.last < asked.day) {
      throw CLI::ValidationError("TO lies before FROM");
    }
  } else if (commands.biz_roll->parsed()) {
    asked.question = BizdayQuestion::kRoll;
    asked.day = RequireCommandDate(targets.biz_day, "DATE");
    asked.rule = targets.biz_rule;
  } else {
    // What remains after the four tests above is nth. A new question needs its own branch before
    // this one, or it would be read as nth.
    asked.question = BizdayQuestion::kNth;
    const std::chrono::year_month_day first = RequireCommandMonth(targets.biz_month);
    // RequireCommandMonth gives the month's first day; the day is dropped here, so "2024-05" ends
    // as 2024/5.
    asked.month = first.year() / first.month();
    asked.n = RequireCount(targets.biz_n);
  }
  return asked;
}

IcsCommand IcsAsked(const ParseTargets& targets) {
  // The values follow the field order of IcsCommand. A braced list is evaluated from left to
  // right, so when both dates are wrong the message is about FROM.
  IcsCommand asked{RequireCommandDate(targets.ics_first, "FROM"),
                   RequireCommandDate(targets.ics_last, "TO"),
                   targets.ics_file, targets.ics_overwrite, {}};
  if (asked.last < asked.first) throw CLI::ValidationError("TO lies before FROM");
  size_t start = 0;
  // Without --only the loop is skipped and the set stays empty, which means every kind. The test
  // is <= and not <, so that a trailing comma is noticed: in "holidays," (9 characters) the comma
  // is at 8, start becomes 9, and the empty kind after it is refused.
  while (!targets.ics_only.empty() && start <= targets.ics_only.size()) {
    // When no comma is left, find gives npos and the minimum makes it the length. For "closed"
    // that is 6, the piece is the whole word, and start becomes 7, which ends the loop.
    const size_t comma = std::min(targets.ics_only.find(',', start), targets.ics_only.size());
    const std::string kind = targets.ics_only.substr(start, comma - start);
    // The words typed are not the categories stored: "holidays" becomes "holiday" and "userdates"
    // becomes "userdate". A kind named twice is kept once, as the target is a set.
    if (kind == "holidays") {
      asked.only.insert(std::string(kHolidayCategory));
    } else if (kind == "closed") {
      asked.only.insert(std::string(kClosedCategory));
    } else if (kind == "userdates") {
      asked.only.insert(std::string(kUserDateCategory));
    } else {
      throw CLI::ValidationError("--only: '" + kind +
                                 "' is none of holidays, closed, userdates");
    }
    start = comma + 1;
  }
  return asked;
}

// Translates UsageError into CLI::ValidationError, because the handler in ParseCommandLine catches
// CLI11's parse errors and would let a UsageError through.
PropertyBag CollectSettings(const std::vector<std::string>& settings) {
  PropertyBag bag;
  try {
    for (const std::string& setting : settings) AddSetting(setting, bag);
    // Comes after the loop so that the check sees the settings together, not one by one.
    CheckSettingsOnControl(bag);
  } catch (const UsageError& e) {
    throw CLI::ValidationError(e.what());
  }
  return bag;
}

// Counts how often the option was typed, which tells a missing option from one given with its
// default value. The name must be registered on this very app or subcommand, since get_option
// throws for an unknown one; positional arguments go by their names, such as "YEAR" or "TO".
bool Given(const CLI::App& app, const std::string& option) {
  return app.get_option(option)->count() > 0;
}

Clock MakeClock(const CLI::App& app, const ParseTargets& targets) {
  // Without --today the clock is not fixed and its today is the system's local date.
  return Given(app, "--today") ? Clock(RequireCommandDate(targets.today, "--today")) : Clock();
}

// The form a listing is written in, by the flags of its command.
ListingFormat FormatOf(const ParseTargets& targets) {
  if (targets.csv) return ListingFormat::kCsv;
  if (targets.json) return ListingFormat::kJson;
  return ListingFormat::kText;
}

YearListingCommand YearListing(YearListingKind kind, const CLI::App& command,
                               const ParseTargets& targets) {
  YearListingCommand listing{kind, std::nullopt, FormatOf(targets)};
  // A missing YEAR leaves the year unset, so the current year is not chosen here.
  if (Given(command, "YEAR")) listing.year = RequireCommandYear(targets.year);
  return listing;
}

MonthCommand MonthToShow(const CLI::App& command, const ParseTargets& targets) {
  MonthCommand shown;
  if (Given(command, "MONTH")) shown.month = RequireCommandMonth(targets.month);
  shown.beside = targets.beside;
  return shown;
}

YearCommand YearToShow(const CLI::App& command, const ParseTargets& targets) {
  YearCommand shown;
  if (Given(command, "YEAR")) shown.year = RequireCommandYear(targets.year);
  return shown;
}

// The two flags exclude each other, so the order of the tests decides nothing. With neither flag
// the choice is left to the drawing side.
ColourChoice Colour(const ParseTargets& targets) {
  if (targets.colour) return ColourChoice::kAlways;
  if (targets.no_colour) return ColourChoice::kNever;
  return ColourChoice::kAuto;
}

// Names other than the two UTF-8 ones end as cp932. After the check on --encoding that can be
// nothing but "cp932" itself, the default included.
TextEncoding EncodingNamed(const std::string& name) {
  if (name == "utf-8") return TextEncoding::kUtf8;
  if (name == "utf-8-bom") return TextEncoding::kUtf8WithBom;
  return TextEncoding::kCp932;
}

RokuyouCommand RokuyouRange(const CLI::App& command, const ParseTargets& targets) {
  RokuyouCommand range;
  range.first = RequireCommandDate(targets.rokuyou_first, "FROM");
  range.last =
      Given(command, "TO") ? RequireCommandDate(targets.rokuyou_last, "TO") : range.first;
  // Equal days pass, which the one-day range without TO depends on.
  if (range.last < range.first) throw CLI::ValidationError("TO lies before FROM");
  range.format = FormatOf(targets);
  return range;
}

// The order of these calls is also the order in which MissingCommandHint lists the commands and
// settles a tie between two equally near names.
Subcommands AddSubcommands(CLI::App& app, ParseTargets& targets) {
  Subcommands commands{};
  commands.holidays =
      AddYearListing(app, "holidays", "List the year's holidays in date order", targets);
  // Set here and not in AddYearListing, because the note on marked days goes with holidays and not
  // with userdates.
  commands.holidays->footer(std::string(kDerivedMarkHelp) +
                            " With --csv such days have furikae 1.");
  commands.userdates =
      AddYearListing(app, "userdates", "List the year's user dates in date order", targets);
  commands.rokuyou = AddRokuyou(app, targets);
  commands.month = AddMonth(app, targets);
  commands.year = AddYear(app, targets);
  commands.info = AddInfo(app, targets);
  commands.calexport = AddExport(app, targets);
  commands.props = AddProps(app, targets);
  commands.script = AddScript(app, targets);
  AddBizday(app, targets, commands);
  commands.ics = AddIcs(app, targets);
  commands.koyomi = AddKoyomiCommand(app, targets.koyomi, kDateFormatHelp);
  commands.wareki = AddWarekiCommand(app, targets.koyomi, kDateFormatHelp);
  return commands;
}

ExportCommand ExportSpan(const ParseTargets& targets) {
  // A span that ends before it starts is the export's own error to report.
  return {RequireCommandDate(targets.export_first, "FROM"),
          RequireCommandDate(targets.export_last, "TO"),
          targets.export_file,
          targets.overwrite,
          targets.horizontal,
          EncodingNamed(targets.encoding)};
}

PropsCommand BagToSave(const CLI::App& command, const ParseTargets& targets) {
  PropsCommand props;
  if (Given(command, "--save")) props.save_file = targets.save_file;
  props.overwrite = targets.save_overwrite;
  return props;
}

ScriptCommand ScriptToRun(const CLI::App& app, const ParseTargets& targets) {
  // These options shape the control's setup, which a script does for itself, so they are refused
  // rather than ignored. --color and --no-color are not in the list and pass without complaint.
  for (const char* option : {"--set", "--today", "--props", "--control-defaults"}) {
    if (Given(app, option))
      throw CLI::ValidationError(std::string(option) + " does not apply to script");
  }
  return ScriptCommand{targets.script};
}

// One command is parsed per run, so the order of the tests does not matter, but script has no test
// of its own and takes whatever is left. A new command needs its line above the last return, or it
// would be run as a script.
Command GivenCommand(const CLI::App& app, const Subcommands& commands,
                     const ParseTargets& targets) {
  if (commands.holidays->parsed()) {
    return YearListing(YearListingKind::kHolidays, *commands.holidays, targets);
  }
  if (commands.userdates->parsed()) {
    return YearListing(YearListingKind::kUserDates, *commands.userdates, targets);
  }
  if (commands.rokuyou->parsed()) return RokuyouRange(*commands.rokuyou, targets);
  if (commands.month->parsed()) return MonthToShow(*commands.month, targets);
  if (commands.year->parsed()) return YearToShow(*commands.year, targets);
  if (commands.info->parsed()) {
    return InfoCommand{RequireCommandDate(targets.info_day, "DATE"), FormatOf(targets)};
  }
  if (commands.calexport->parsed()) return ExportSpan(targets);
  if (commands.props->parsed()) return BagToSave(*commands.props, targets);
  if (commands.bizday->parsed()) return BizdayAsked(commands, targets);
  if (commands.ics->parsed()) return IcsAsked(targets);
  if (commands.koyomi->parsed()) return KoyomiDays(*commands.koyomi, targets.koyomi);
  if (commands.wareki->parsed()) return WarekiToWrite(*commands.wareki, targets.koyomi);
  return ScriptToRun(app, targets);
}

// Edits between two words: the letters to add, drop or change.
size_t EditDistance(std::string_view a, std::string_view b) {
  // A single row replaces the full table: after round i, row[j] is the distance from the first i
  // letters of a to the first j letters of b. It starts as 0, 1, 2 and so on, the additions that
  // build b from nothing. Letters are compared as bytes, so a kana in UTF-8 counts as several.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous round's value for j - 1, which the loop overwrites before it is needed;
    // above saves the next one in time.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      // The three choices are to drop a letter of a, to add a letter of b, or to move on from the
      // diagonal, free when the letters match. Swapped letters cost two: "yaer" to "year" gives 2.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// What each global option that takes a value wants, for a command taken as that value.
std::optional<std::string> ValueWantedBy(std::string_view option) {
  // Compares the whole argument, so "--today=2024-05-01" does not match; it holds its own value
  // and needs no skipping. A new global option that takes a value must be added here, or
  // MissingCommandHint would report its value as an unknown command.
  if (option == "--today") return "a date (" + std::string(kDateFormatHelp) + ")";
  if (option == "--props") return "a bag FILE";
  if (option == "--set") return "NAME=VALUE";
  return std::nullopt;
}

// When no command was given: the word that was meant as one, and what went wrong with it. A
// word that is no command is named with the command nearest to it; a command that an option
// took as its value names that option. Nothing when the line holds no such word.
std::optional<std::string> MissingCommandHint(const CLI::App& app, int argc,
                                              const char* const* argv) {
  std::vector<std::string> names;
  // The empty filter asks for every command registered on the app. Called without an argument,
  // get_subcommands gives those parsed instead, as ParseCommandLine uses it.
  for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
  auto is_command = [&](std::string_view word) {
    return std::find(names.begin(), names.end(), word) != names.end();
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (const auto wanted = ValueWantedBy(arg)) {
      // In "--today month" the option has swallowed the command: CLI11 saw no command, though the
      // user typed one.
      if (i + 1 < argc && is_command(argv[i + 1])) {
        return std::string(arg) + " wants " + *wanted + " and took the command '" +
               argv[i + 1] + "' as one: give " + std::string(arg) + " its value first";
      }
      // Steps over the option's value, which would otherwise be taken for the mistyped command.
      ++i;
      continue;
    }
    if (arg.starts_with('-')) continue;
    // The first bare word settles the answer: the loop returns from here and does not look at
    // later words.
    std::string hint = "'" + std::string(arg) + "' is no command";
    std::string nearest;
    size_t best = 3;  // more edits than this is no likely slip
    for (const std::string& name : names) {
      const size_t distance = EditDistance(arg, name);
      // Strictly less, so a name needs at most 2 edits to be suggested, and of two equally near
      // names the earlier one stays. "holiday" is 1 edit from "holidays" and gets that suggestion;
      // a word 3 edits away gets none, just the list of commands.
      if (distance < best) best = distance, nearest = name;
    }
    if (!nearest.empty()) hint += "; did you mean '" + nearest + "'?";
    std::string listed;
    for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
    return hint + " (the commands: " + listed + ")";
  }
  return std::nullopt;
}

}  // namespace

// Returns either an invocation with kExitSuccess or no invocation with the status to exit with; in
// the second case the message has already been printed. A missing invocation is not always a
// failure, as --help and --version end that way too.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "Japanese calendar: holidays, user dates, Rokuyou, the month view, date information, "
      "export, property bags and scripts",
      "velkoro"};
  ParseTargets targets;
  AddGlobalOptions(app, targets);
  // Global options may also follow the command. Subcommands take this setting when they are
  // added, so it comes first.
  app.fallthrough();
  const Subcommands commands = AddSubcommands(app, targets);
  app.footer("Properties for --set NAME=VALUE (NAME is the property or its bag key; "
             "docs/properties.md tells each one's values):\n" +
             SettablePropertiesHelp() + "\n" + std::string(kExitStatusHelp));
  // Exactly one command. A line without one raises the RequiredError that the handler below looks
  // for.
  app.require_subcommand(1);

  try {
    app.parse(argc, argv);
    // The conversions stay inside the try block because they throw CLI11 errors of their own. The
    // command comes first, so a bad date in its arguments is reported before a bad --set or
    // --today, and script refuses --set before any setting is checked.
    Command command = GivenCommand(app, commands, targets);
    std::optional<std::string> props_file;
    // Just the path is passed on; the bag file is not opened here.
    if (Given(app, "--props")) props_file = targets.props_file;
    Invocation invocation{props_file, CollectSettings(targets.settings), MakeClock(app, targets),
                          Colour(targets), command,
                          targets.control_defaults ? LoadDefaults::kControl
                                                   : LoadDefaults::kTodaysCalendar};
    return {std::move(invocation), kExitSuccess};
  } catch (const CLI::ParseError& e) {
    // RequiredError is also raised when a command lacks an argument, such as info without DATE.
    // The list of parsed commands is empty only when the command itself is missing, and the hint
    // is meant for that case.
    const bool no_command = dynamic_cast<const CLI::RequiredError*>(&e) != nullptr &&
                            app.get_subcommands().empty();
    if (std::optional<std::string> hint =
            no_command ? MissingCommandHint(app, argc, argv) : std::nullopt) {
      std::cerr << *hint << "\nRun with --help for more information.\n";
      return {std::nullopt, kExitUsage};
    }
    // Prints the help, the version or the error and returns CLI11's own code. That is 0 for help
    // and version; its various error codes are all folded into kExitUsage.
    int status = app.exit(e);
    return {std::nullopt, status == 0 ? kExitSuccess : kExitUsage};
  }
}

}  // namespace velkoro::cli
