// The velkoro command: parse the command line, load the calendar with the given settings, run
// the command. Exit status 0 on success, 1 for an automation error, 2 for a usage error.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "calendar.h"
#include "command_line.h"
#include "listings.h"
#include "month_view.h"
#include "platform/errors.h"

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

void RunCommand(const YearListingCommand& command, const Clock& clock, Calendar& calendar) {
  int year = command.year.value_or(clock.CurrentYear());
  auto days = command.kind == YearListingKind::kHolidays ? calendar.YearHolyDays(year)
                                                         : calendar.YearUserDays(year);
  WriteYearListing(std::cout, days, command.format);
}

void RunCommand(const RokuyouCommand& command, const Clock&, Calendar& calendar) {
  WriteRokuyouLines(std::cout, command.first, command.last, calendar);
}

void RunCommand(const MonthCommand& command, const Clock& clock, Calendar& calendar) {
  const CivilDate month = command.month.value_or(CivilFromDay(clock.Today()));
  const bool colour =
      ColourWanted(command.colour, std::getenv("NO_COLOR"), isatty(STDOUT_FILENO) == 1);
  WriteMonthView(std::cout, calendar.ShowMonth(month.year, month.month), colour);
}

int Run(const Invocation& invocation) {
  try {
    auto calendar = LoadCalendar(invocation.settings, invocation.clock, StderrMessages());
    std::visit([&](const auto& command) { RunCommand(command, invocation.clock, *calendar); },
               invocation.command);
    return kExitSuccess;
  } catch (const AutomationError& error) {
    ReportAutomationError(error);
    return kExitAutomationError;
  }
}

}  // namespace
}  // namespace velkoro::cli

int main(int argc, char** argv) {
  using namespace velkoro::cli;
  ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.invocation) return parsed.exit_status;
  return Run(*parsed.invocation);
}
