// The velkoro command: parse the command line, load the calendar from the bag file and the
// settings, run the command. Exit status 0 on success, 1 for an automation error, 2 for a usage
// error or a bag file that cannot be read or written. A script runs on a control of its own and
// exits as the script host says.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "calendar.h"
#include "command_line.h"
#include "control_bag.h"
#include "listings.h"
#include "month_view.h"
#include "platform/errors.h"
#include "run_script.h"

namespace velkoro::cli {
namespace {

// Platform errors are raised in the automation runtime's facility; a user knows them by the
// runtime's own number in its low word.
constexpr uint32_t kRuntimeFacility = 0x800A0000u;

int32_t ReportedCode(const AutomationError& error) {
  if (const auto* own = dynamic_cast<const VelkoroError*>(&error)) {
    return static_cast<int32_t>(own->code());
  }
  uint32_t number = static_cast<uint32_t>(error.number());
  if ((number & 0xFFFF0000u) == kRuntimeFacility) return static_cast<int32_t>(number & 0xFFFFu);
  return error.number();
}

// Descriptions break lines with CR LF; a terminal wants a plain line break.
std::string TerminalText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\r\n") continue;
    out += text[i];
  }
  return out;
}

void ReportAutomationError(const AutomationError& error) {
  std::cerr << "error " << ReportedCode(error) << ": " << TerminalText(error.description()) << '\n';
}

// A message box on the terminal is a line on stderr. The control may show the same box again when
// it computes the same month twice (loading paints this month, a move may paint it again); a
// terminal line says it once.
MessageSink StderrMessages() {
  auto shown = std::make_shared<std::set<std::string>>();
  return [shown](const std::string& title, const std::string& message) {
    std::string line = title.empty() ? TerminalText(message) : title + ": " + TerminalText(message);
    if (shown->insert(line).second) std::cerr << line << '\n';
  };
}

void RunCommand(const YearListingCommand& command, const Invocation& invocation,
                Calendar& calendar) {
  int year = command.year.value_or(invocation.clock.CurrentYear());
  auto days = command.kind == YearListingKind::kHolidays ? calendar.YearHolyDays(year)
                                                         : calendar.YearUserDays(year);
  WriteYearListing(std::cout, days, command.format, command.kind);
}

void RunCommand(const RokuyouCommand& command, const Invocation&, Calendar& calendar) {
  WriteRokuyouLines(std::cout, command.first, command.last, calendar, command.json);
}

MonthsPicture Picture(std::vector<CivilDate> months, size_t across, const Invocation& invocation) {
  const bool colour =
      ColourWanted(invocation.colour, std::getenv("NO_COLOR"), isatty(STDOUT_FILENO) == 1);
  return {std::move(months), across, colour, invocation.clock.Today()};
}

void RunCommand(const MonthCommand& command, const Invocation& invocation, Calendar& calendar) {
  const CivilDate month = command.month.value_or(CivilFromDay(invocation.clock.Today()));
  std::vector<CivilDate> months = command.beside ? MonthsAround(month) : std::vector{month};
  const size_t across = months.size();
  WriteMonths(std::cout, calendar, Picture(std::move(months), across, invocation));
}

void RunCommand(const YearCommand& command, const Invocation& invocation, Calendar& calendar) {
  constexpr size_t kMonthsAcross = 3;
  const int year = command.year.value_or(invocation.clock.CurrentYear());
  WriteMonths(std::cout, calendar, Picture(MonthsOfYear(year), kMonthsAcross, invocation));
}

void RunCommand(const InfoCommand& command, const Invocation&, Calendar& calendar) {
  WriteDateInfo(std::cout, *calendar.DateInfo(command.day), command.json);
}

void RunCommand(const ExportCommand& command, const Invocation&, Calendar& calendar) {
  calendar.Export(command.first, command.last, command.file, command.overwrite, command.horizontal,
                  command.encoding);
}

void RunCommand(const PropsCommand& command, const Invocation&, Calendar& calendar) {
  const PropertyBag bag = calendar.SavedBag();
  if (command.save_file) {
    WriteBagFile(*command.save_file, bag);
  } else {
    std::cout << FormatBag(bag);
  }
}

void WarnOfIgnoredKey(const std::string& file, const std::string& key) {
  std::cerr << "velkoro: " << file << ": bag key '" << key
            << "' is no property of the control and is ignored\n";
}

int RunScriptCommand(const ScriptCommand& command) {
  if (command.file == "-") return script::RunScript(std::cin, std::cout, std::cerr);
  std::ifstream in(command.file, std::ios::binary);
  const int status = in ? script::RunScript(in, std::cout, std::cerr) : kExitUsage;
  // A directory opens like a file and fails on the first read.
  if (!in.is_open() || in.bad()) {
    std::cerr << "velkoro script: cannot read " << command.file << '\n';
    return kExitUsage;
  }
  return status;
}

template <typename CalendarCommand>
int RunWithCalendar(const CalendarCommand& command, const Invocation& invocation) {
  try {
    const PropertyBag bag =
        ControlBag(invocation.props_file, invocation.settings, WarnOfIgnoredKey);
    auto calendar = LoadCalendar(bag, invocation.clock, StderrMessages());
    RunCommand(command, invocation, *calendar);
    return kExitSuccess;
  } catch (const BagFileError& error) {
    std::cerr << "velkoro: " << error.what() << '\n';
    return kExitUsage;
  } catch (const AutomationError& error) {
    ReportAutomationError(error);
    return kExitAutomationError;
  }
}

int Run(const Invocation& invocation) {
  return std::visit(
      [&](const auto& command) {
        if constexpr (std::is_same_v<std::decay_t<decltype(command)>, ScriptCommand>) {
          return RunScriptCommand(command);
        } else {
          return RunWithCalendar(command, invocation);
        }
      },
      invocation.command);
}

}  // namespace
}  // namespace velkoro::cli

int main(int argc, char** argv) {
  using namespace velkoro::cli;
  ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.invocation) return parsed.exit_status;
  return Run(*parsed.invocation);
}
