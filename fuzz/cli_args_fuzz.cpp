// The velkoro command's argument handling: arbitrary argument lists through the parser and the
// --set checks, and for the commands that only read, through loading the calendar and asking it
// what the command would print. Usage errors are expected; a setting the checks let through must
// reach the control and come back from its save unchanged, since the checks promise that the
// control takes it as typed.

#include <fuzzer/FuzzedDataProvider.h>

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "bag_file.h"
#include "calendar.h"
#include "command_line.h"
#include "control_bag.h"
#include "platform/errors.h"

namespace {

using namespace velkoro;
using namespace velkoro::cli;

// Help and usage errors are printed; the fuzzer's own report goes through stdio, not these.
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

void Silence() {
  static Discard discard;
  std::cout.rdbuf(&discard);
  std::cerr.rdbuf(&discard);
}

template <typename Command>
void Ask(const Command& command, Calendar& calendar) {
  if constexpr (std::is_same_v<Command, YearListingCommand>) {
    calendar.YearHolyDays(command.year.value_or(2024));
    calendar.YearUserDays(command.year.value_or(2024));
  } else if constexpr (std::is_same_v<Command, MonthCommand>) {
    if (command.month) {
      calendar.ShowMonth(YearNumber(command.month->year()), MonthNumber(command.month->month()));
    }
  } else if constexpr (std::is_same_v<Command, InfoCommand>) {
    calendar.DateInfo(command.day);
  } else if constexpr (std::is_same_v<Command, RokuyouCommand>) {
    int16_t rokuyou[1];
    calendar.Rokuyou(command.first, rokuyou);
  }
}

// What was set reaches the control, which keeps it as it was given.
void CheckSettingsKept(const Invocation& invocation, Calendar& calendar) {
  const PropertyBag saved = calendar.SavedBag();
  invocation.settings.ForEach([&](const std::string& key, const Variant& value) {
    const Variant* kept = saved.Find(key);
    if (!kept || kept->type() != value.type() || !(*kept == value)) __builtin_trap();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Silence();
  FuzzedDataProvider in(data, size);
  std::vector<std::string> args{"velkoro"};
  while (in.remaining_bytes() > 0 && args.size() < 12)
    args.push_back(in.ConsumeRandomLengthString(48));
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!parsed.invocation) {
    if (parsed.exit_status != kExitSuccess && parsed.exit_status != kExitUsage) __builtin_trap();
    return 0;
  }
  const Invocation& invocation = *parsed.invocation;
  // Files are written, and bag files read, by the commands themselves; here only what the
  // arguments alone decide is run.
  if (invocation.props_file) return 0;
  std::visit(
      [&](const auto& command) {
        using Chosen = std::decay_t<decltype(command)>;
        if constexpr (std::is_same_v<Chosen, ExportCommand> ||
                      std::is_same_v<Chosen, ScriptCommand>) {
          return;
        } else {
          try {
            const PropertyBag bag = ControlBag(std::nullopt, invocation.settings, [](auto&&...) {});
            auto calendar =
                LoadCalendar(bag, invocation.clock, [](auto&&...) {}, invocation.defaults);
            CheckSettingsKept(invocation, *calendar);
            Ask(command, *calendar);
          } catch (const AutomationError&) {
          } catch (const BagFileError&) {
          }
        }
      },
      invocation.command);
  return 0;
}
