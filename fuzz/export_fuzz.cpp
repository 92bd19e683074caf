// Exports random spans of a control loaded with a random definition file, user dates and tags,
// into a folder of its own, over a file that may or may not be there. Whatever happens, the
// folder afterwards holds the old file untouched or a whole new one, and nothing else: a
// complete export has one CR LF line per day after the header (or six lines by column), and a
// refused or failed one leaves what was there.

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/velkoro.h"
#include "fuzz_values.h"
#include "headless_host.h"
#include "scratch_folder.h"
#include "platform/ole_date.h"

namespace {

using namespace velkoro;
namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

size_t CrLfLines(const std::string& text) {
  size_t lines = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  return lines;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const fs::path definitions = fuzz::ScratchFolder() / "DateDef.TXT";
  const fs::path target = fuzz::ScratchFolder() / "out.csv";
  Write(definitions, in.ConsumeRandomLengthString(400));
  HeadlessHost host;
  host.set_today(fuzz::Today());
  host.set_user_mode(HeadlessHost::UserMode::kRun);
  host.bag().Set("DateDefFile", Variant(definitions.string()));
  host.bag().Set("UseHolyDay", Variant(int16_t{in.ConsumeBool() ? int16_t{1} : int16_t{0}}));
  host.bag().Set("UserDate", Variant(in.ConsumeRandomLengthString(60)));
  Velkoro control(host);
  try {
    control.Load();
  } catch (const AutomationError&) {
  }
  for (int tags = in.ConsumeIntegralInRange(0, 6); tags > 0; --tags) {
    try {
      control.RegDateTag(fuzz::DateSerial(in), fuzz::Value(in));
    } catch (const AutomationError&) {
    }
  }
  const bool whole_days = in.ConsumeBool();
  const double from = fuzz::TodaySerial() + in.ConsumeIntegralInRange(-40000, 40000) +
                      (whole_days ? 0.0 : in.ConsumeProbability<double>());
  const int days = in.ConsumeIntegralInRange(-2, 400);
  const double to = from + days;
  const bool overwrite = in.ConsumeBool();
  const bool existing = in.ConsumeBool();
  const std::string direction =
      in.PickValueInArray<std::string>({"V", "v", "H", "h", "", "X", "Vertical"});
  if (existing) Write(target, "old\r\n");

  bool exported = false;
  try {
    control.CalExport(from, to, target.string(), overwrite, direction);
    exported = true;
  } catch (const VelkoroError& e) {
    if (e.code() != ErrorCode::kExportFailed) __builtin_trap();
  } catch (const AutomationError&) {
    // A date outside the date services' years is refused before the export starts.
  }
  const std::string after = fs::exists(target) ? Read(target) : std::string("(none)");
  if (exported) {
    if (existing && !overwrite) __builtin_trap();
    const bool by_day = direction == "V" || direction == "v";
    if (whole_days && CrLfLines(after) != (by_day ? static_cast<size_t>(days) + 2 : 6u)) {
      __builtin_trap();
    }
  } else if (after != (existing ? "old\r\n" : "(none)")) {
    __builtin_trap();
  }
  // Nothing of the writer's own stays behind.
  for (const auto& entry : fs::directory_iterator(fuzz::ScratchFolder())) {
    if (entry.path() != definitions && entry.path() != target) __builtin_trap();
  }
  std::error_code ec;
  fs::remove(target, ec);
  return 0;
}
