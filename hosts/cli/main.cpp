// The velkoro command: parse the command line, load the calendar from the bag file and the
// settings, run the command. Exit status 0 on success, 1 for an automation error or output that
// cannot be written, 2 for a usage error or a bag file that cannot be read. A script runs on a
// control of its own and exits as the script host says.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "business_commands.h"
#include "calendar.h"
#include "command_line.h"
#include "control_bag.h"
#include "error_report.h"
#include "listings.h"
#include "month_view.h"
#include "output.h"
#include "platform/errors.h"
#include "platform/file_output.h"
#include "dates/annual_rules.h"
#include "platform/text_file.h"
#include "props/property_table.h"
#include "run_script.h"
#include "view/terminal_render.h"

namespace velkoro::cli {
namespace {

// Descriptions break lines with CR LF; a terminal wants a plain line break. The first line
// follows a prefix of its own on the terminal's line.
std::string TerminalText(std::string_view text, std::string_view prefix = "") {
  return CutLines(text, ErrorLineWidth(), TerminalWidth(prefix));
}

// Reports go to stderr, which keeps stdout for results. An empty advice string means there is no
// second line to print.
void ReportOutputError(const OutputError& error) {
  std::cerr << "velkoro: " << error.what() << '\n';
  if (std::string advice = OutputAdvice(error); !advice.empty()) {
    std::cerr << "velkoro: " << advice << '\n';
  }
}

void ReportAutomationError(const AutomationError& error, const FailureContext& context) {
  const std::string prefix = "error " + std::to_string(ReportedCode(error)) + ": ";
  std::cerr << prefix << TerminalText(error.description(), prefix) << '\n';
  if (std::optional<std::string> advice = Advice(error, context)) {
    std::cerr << "velkoro: " << *advice << '\n';
  }
}

// A message box on the terminal is a line on stderr. The control may show the same box again when
// it computes the same month twice (loading paints this month, a move may paint it again); a
// terminal line says it once.
MessageSink StderrMessages() {
  auto shown = std::make_shared<std::set<std::string>>();
  return [shown](const std::string& title, const std::string& message) {
    const std::string prefix = title.empty() ? "" : title + ": ";
    std::string line = prefix + TerminalText(message, prefix);
    if (shown->insert(line).second) std::cerr << line << '\n';
  };
}

void RunCommand(const YearListingCommand& command, const Invocation& invocation,
                Calendar& calendar) {
  // Without a year on the command line the invocation's clock supplies it, so a fixed today also
  // decides the year listed.
  int year = command.year.value_or(invocation.clock.CurrentYear());
  auto days = command.kind == YearListingKind::kHolidays ? calendar.YearHolyDays(year)
                                                         : calendar.YearUserDays(year);
  WriteYearListing(std::cout, days, command.format, command.kind);
}

void RunCommand(const RokuyouCommand& command, const Invocation&, Calendar& calendar) {
  WriteRokuyouLines(std::cout, command.first, command.last, calendar, command.format);
}

MonthsPicture Picture(std::vector<std::chrono::year_month_day> months, size_t across,
                      const Invocation& invocation) {
  const bool colour =
      ColourWanted(invocation.colour, std::getenv("NO_COLOR"), std::getenv("TERM"),
                   isatty(STDOUT_FILENO) == 1);
  return {std::move(months), across, colour, invocation.clock.Today()};
}

void RunCommand(const MonthCommand& command, const Invocation& invocation, Calendar& calendar) {
  // The default carries today's day of the month, but WriteMonths reads just the year and month.
  const std::chrono::year_month_day month =
      command.month.value_or(invocation.clock.Today().YearMonthDay());
  std::vector<std::chrono::year_month_day> months =
      command.beside ? MonthsAround(month) : std::vector{month};
  // Taken before the move, which would leave `months` empty. It is not always 1 or 3: beside the
  // first or last month of the date range there are two.
  const size_t across = months.size();
  WriteMonths(std::cout, calendar, Picture(std::move(months), across, invocation));
}

void RunCommand(const YearCommand& command, const Invocation& invocation, Calendar& calendar) {
  constexpr size_t kMonthsAcross = 3;
  const int year = command.year.value_or(invocation.clock.CurrentYear());
  WriteMonths(std::cout, calendar, Picture(MonthsOfYear(year), kMonthsAcross, invocation));
}

void RunCommand(const InfoCommand& command, const Invocation&, Calendar& calendar) {
  WriteDateInfo(std::cout, *calendar.DateInfo(command.day), *calendar.Koyomi(command.day),
                command.format);
}

void RunCommand(const ExportCommand& command, const Invocation&, Calendar& calendar) {
  // Prints nothing: the result is the file. A failure reaches RunWithCalendar, which passes this
  // command on so that Advice can explain it.
  calendar.Export(command.first, command.last, command.file, command.overwrite, command.horizontal,
                  command.encoding);
}

void RunCommand(const PropsCommand& command, const Invocation&, Calendar& calendar) {
  const PropertyBag bag = calendar.SavedBag();
  if (command.save_file) {
    try {
      WriteBagFile(*command.save_file, bag, command.overwrite);
    } catch (const FileError& error) {
      // Turned into an output error so that a bag that cannot be saved exits with 1 and gets
      // output advice, unlike a bag that cannot be read, which exits with 2.
      throw OutputError(*command.save_file, error.system_error());
    }
  } else {
    std::cout << FormatBag(bag);
  }
}

void RunCommand(const BizdayCommand& command, const Invocation&, Calendar& calendar) {
  RunBizday(std::cout, command, calendar);
}

// The exit status: a text that is no era date of the control's eras is a usage error.
int RunCommand(const WarekiCommand& command, const Invocation&, Calendar& calendar) {
  return RunWareki(command, calendar.Eras(), std::cout, std::cerr);
}

void RunCommand(const IcsCommand& command, const Invocation&, Calendar& calendar) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  WriteCalendarFile(command, calendar, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// A warning and no more: ControlBag is given this as a callback, and the command still runs.
void WarnOfIgnoredKey(const std::string& file, const std::string& key) {
  std::cerr << "velkoro: " << file << ": bag key '" << key
            << "' is no property of the control and is ignored\n";
}

// Uses neither the bag nor a loaded calendar. A file can fail in two ways, an AutomationError when
// it is refused or an empty result with the system error in `error`, and both end with the usage
// status.
int RunScriptCommand(const ScriptCommand& command) {
  if (command.file == "-") return script::RunScript(std::cin, std::cout, std::cerr);
  std::optional<std::string> text;
  int error = 0;
  try {
    text = ReadFileBytes(command.file, kMaxInputFileBytes, &error);
  } catch (const AutomationError& refused) {
    std::cerr << "velkoro script: " << refused.description() << '\n';
    return kExitUsage;
  }
  if (!text) {
    std::cerr << "velkoro script: cannot read " << command.file << ": " << std::strerror(error)
              << '\n';
    return kExitUsage;
  }
  // The stream takes over the text and must live until RunScript returns.
  std::istringstream in(std::move(*text));
  return script::RunScript(in, std::cout, std::cerr);
}

template <typename CalendarCommand>
const ExportCommand* AsExport(const CalendarCommand& command) {
  // Decided at compile time, as the address of another command type would not convert to this
  // pointer. The pointer refers to the caller's command and is valid as long as that is.
  if constexpr (std::is_same_v<CalendarCommand, ExportCommand>) return &command;
  return nullptr;
}

// The definition file is read one way throughout. A file of UTF-8 with a stray byte is read as
// CP932 and its names come out garbled, so the person is told which reading was taken.
void WarnOfDefinitionFileEncoding(const PropertyBag& bag) {
  const std::string path = DefinitionFileName(bag);
  if (path.empty()) return;
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const AutomationError&) {
    return;  // the control reports what keeps it from reading the file
  }
  if (bytes && DetectUserTextEncoding(*bytes) == UserTextEncoding::kCp932ThoughMostlyUtf8) {
    std::cerr << "velkoro: " << path
              << " is mostly UTF-8 but not valid UTF-8 throughout, so it is read as CP932: "
                 "save it in one encoding (UTF-8 or CP932) throughout\n";
  }
}

// How a value of the bag file reads in a message: text quoted, as the file holds it.
std::string Quoted(const Variant& value) {
  return value.type() == VarType::kString ? "\"" + value.DisplayText() + "\""
                                           : value.DisplayText();
}

// A value of the bag file that the control refused while loading is replaced by what it uses
// instead; that is said, so that a typing error in a file does not pass unseen. Keys --set
// gives were checked before anything ran.
// The property saved under a bag key; nothing for a key of no property.
const PersistedProperty* PropertyOfKey(std::string_view key) {
  for (const PersistedProperty& property : PersistedProperties()) {
    if (property.bag_key == key) return &property;
  }
  return nullptr;
}

// The entries of a rule list that are no rule: the control keeps the list as given and leaves
// them out of its rules.
void WarnOfEntriesThatAreNoRule(const std::string& file, const std::string& key,
                                const Variant& given) {
  const PersistedProperty* property = PropertyOfKey(key);
  if (!property || property->domain.kind != Domain::Kind::kRules ||
      given.type() != VarType::kString) {
    return;
  }
  const std::string list = given.DisplayText();
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string_view entry = std::string_view(list).substr(start, end - start);
    if (!entry.empty() && CheckDateSpec(SplitRuleEntry(entry).spec) == SpecKind::kErr) {
      std::cerr << "velkoro: " << file << ": bag key '" << key << "' holds '" << entry
                << "', which is no date rule: the control leaves it out (" << property->name
                << " takes " << TakesText(property->domain) << ")\n";
    }
    start = end + 1;
  }
}

void WarnOfReplacedValues(const std::string& file, const PropertyBag& loaded,
                          const PropertyBag& settings, const PropertyBag& saved) {
  loaded.ForEach([&](const std::string& key, const Variant& given) {
    if (!settings.Find(key)) WarnOfEntriesThatAreNoRule(file, key, given);
    const Variant* kept = saved.Find(key);
    // A font is an object the control makes anew; its own loader reports a bad one.
    if (!kept || *kept == given || settings.Find(key) || given.type() == VarType::kObject) return;
    std::cerr << "velkoro: " << file << ": bag key '" << key << "' holds " << Quoted(given)
              << ", which the control refuses: it uses " << Quoted(*kept) << " instead\n";
  });
}

template <typename CalendarCommand>
int RunWithCalendar(const CalendarCommand& command, const Invocation& invocation) {
  PropertyBag bag;
  try {
    bag = ControlBag(invocation.props_file, invocation.settings, WarnOfIgnoredKey);
  } catch (const BagFileError& error) {
    std::cerr << "velkoro: " << error.what() << '\n';
    return kExitUsage;
  }
  WarnOfDefinitionFileEncoding(bag);
  try {
    auto calendar = LoadCalendar(bag, invocation.clock, StderrMessages(), invocation.defaults);
    if (invocation.props_file) {
      WarnOfReplacedValues(*invocation.props_file, bag, invocation.settings, calendar->SavedBag());
    }
    if constexpr (std::is_same_v<decltype(RunCommand(command, invocation, *calendar)), int>) {
      return RunCommand(command, invocation, *calendar);
    } else {
      RunCommand(command, invocation, *calendar);
      return kExitSuccess;
    }
  } catch (const OutputError& error) {
    ReportOutputError(error);
    return kExitAutomationError;
  } catch (const BagFileError& error) {
    std::cerr << "velkoro: " << error.what() << '\n';
    return kExitUsage;
  } catch (const AutomationError& error) {
    const std::string bag_file = invocation.props_file.value_or("");
    ReportAutomationError(error, {bag, bag_file, invocation.clock.Fixed(), AsExport(command)});
    return kExitAutomationError;
  }
}

// JSON is UTF-8 whatever the locale, and a script's transcript is read back as its input is,
// in UTF-8; the rest is text for a person, written as the person's terminal reads it.
bool WritesText(const Command& command) {
  return std::visit(
      [](const auto& given) {
        using Given = std::decay_t<decltype(given)>;
        if constexpr (std::is_same_v<Given, ScriptCommand>) {
          return false;
        } else if constexpr (std::is_same_v<Given, PropsCommand>) {
          return given.save_file.has_value();
        } else if constexpr (requires { given.format; }) {
          return given.format != ListingFormat::kJson;
        } else {
          return true;
        }
      },
      command);
}

int Run(const Invocation& invocation) {
  if (WritesText(invocation.command)) {
    if (std::optional<std::string> charset = JapaneseLocaleCharset()) EncodeOutputAs(*charset);
  }
  return std::visit(
      [&](const auto& command) {
        using Given = std::decay_t<decltype(command)>;
        if constexpr (std::is_same_v<Given, ScriptCommand>) {
          return RunScriptCommand(command);
        } else if constexpr (kRunsWithoutControl<Given>) {
          return RunAlone(command, std::cout, std::cerr);
        } else {
          return RunWithCalendar(command, invocation);
        }
      },
      invocation.command);
}

// Whatever the command did, output it could not write makes it fail.
int Finished(int status) {
  try {
    // Output still held in a buffer may fail only when it is finished here. Success then becomes
    // 1, while an earlier failure keeps its status, so 2 stays 2.
    FinishStandardOutput();
  } catch (const OutputError& error) {
    ReportOutputError(error);
    return status == kExitSuccess ? kExitAutomationError : status;
  }
  return status;
}

}  // namespace
}  // namespace velkoro::cli

int main(int argc, char** argv) {
  using namespace velkoro::cli;
  CheckStandardOutput();
  ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  // Without an invocation there is nothing to run, but this way out also passes through Finished,
  // so a failed write to stdout still changes the exit status.
  if (!parsed.invocation) return Finished(parsed.exit_status);
  return Finished(Run(*parsed.invocation));
}
