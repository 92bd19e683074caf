// Drives a loaded control through its dispatch interface: any member by DISPID, any number of
// arguments of any type, in run or design mode, with event handlers that cancel or change their
// by-reference arguments. Errors raised are expected outcomes; after a control error, CalError
// must describe it. A crash, a sanitizer report or any other exception is a finding.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/registry.h"
#include "core/velkoro.h"
#include "fuzz_values.h"
#include "headless_host.h"
#include "scratch_folder.h"

namespace {

using namespace velkoro;

// Arguments an export cannot turn into a long run or a write outside its folder: the last day
// is at most 60 days after the first, whatever form the first one came in.
void TameExport(const automation::Member& member, std::vector<automation::Argument>& args) {
  if (member.name != "CalExport") return;
  if (args.size() > 2) args[2] = Variant((fuzz::ScratchFolder() / "out.csv").string());
  if (args.size() < 2 || !args[0]) return;
  try {
    const double from = args[0]->ToDate();
    const double days = args[1] && args[1]->IsNumeric() ? std::fabs(args[1]->ToR8()) : 0.0;
    args[1] = Variant::Date(from + std::fmod(std::isfinite(days) ? days : 0.0, 60.0));
  } catch (const AutomationError&) {
    // A first day that is no date fails the same way, at once.
  }
}

void CheckErrorState(Velkoro& control, const VelkoroError& raised) {
  auto state = control.CalError();
  if (state->Num() != static_cast<int16_t>(raised.code())) __builtin_trap();
  if (state->Description() != raised.description()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  HeadlessHost host;
  host.set_today(fuzz::Today());
  host.set_user_mode(in.ConsumeBool() ? HeadlessHost::UserMode::kRun
                                      : HeadlessHost::UserMode::kDesign);
  host.bag().Set("DateDefFile", Variant(""));
  // A handler writes its by-reference arguments with values of their declared types, as a host
  // language does: a Boolean Cancel, any 32-bit value as a colour.
  host.set_event_handler([&](EventId id, std::vector<Variant>& args) {
    const automation::Event* event = automation::FindEvent(id);
    if (!event) return;
    for (size_t i = 0; i < event->params.size() && i < args.size(); ++i) {
      if (!event->params[i].by_ref || in.remaining_bytes() == 0 || !in.ConsumeBool()) continue;
      if (event->params[i].type == automation::ValueType::kBool) {
        args[i] = Variant(in.ConsumeBool());
      } else {
        args[i] = Variant(in.ConsumeIntegral<int32_t>());
      }
    }
  });
  std::unique_ptr<Velkoro> created;
  try {
    created = std::make_unique<Velkoro>(host);
    created->Load();
  } catch (const AutomationError&) {
  }
  if (!created) return 0;
  Velkoro& control = *created;
  const auto members = automation::Members();
  for (int call = 0; call < 48 && in.remaining_bytes() > 0; ++call) {
    const automation::Member& member =
        members[in.ConsumeIntegralInRange<size_t>(0, members.size() - 1)];
    std::vector<automation::Argument> args;
    const size_t count = in.ConsumeIntegralInRange<size_t>(0, member.params.size() + 1);
    for (size_t i = 0; i < count; ++i) {
      if (in.ConsumeIntegralInRange(0, 7) == 0) {
        args.emplace_back(std::nullopt);  // omitted
      } else {
        args.emplace_back(fuzz::Value(in));
      }
    }
    TameExport(member, args);
    try {
      automation::Invoke(control, member.dispid, member.kind, args);
    } catch (const VelkoroError& raised) {
      CheckErrorState(control, raised);
    } catch (const AutomationError&) {
    }
  }
  std::error_code ec;
  std::filesystem::remove((fuzz::ScratchFolder() / "out.csv").string(), ec);
  return 0;
}
