#pragma once
// Runs parsed statements against the script's controls and their in-memory host. Every statement
// drives the control created last, or the one `use N` chose since; the property pages reach
// further controls through `page select`.

#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "core/velkoro.h"
#include "headless_host.h"
#include "script_pages.h"
#include "script_parser.h"

namespace velkoro::script {

class ScriptRunner {
 public:
  // Controls live as long as the script does, so their number bounds what a script can take:
  // about 30 KiB each with the grid, the buttons and their models, far more than any script
  // that drives controls needs, and small enough that a runaway script fails with a message
  // instead of taking the machine's memory.
  static constexpr size_t kMaxControls = 1000;

  explicit ScriptRunner(std::ostream& out);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs one statement. A raised error becomes an output line and the runner goes on.
  void Execute(const Statement& statement);
  // True once a statement could not run at all: the script host refused it (no control, no such
  // button...) or the control has no such member or takes other arguments. An error the control
  // raises while it runs is the statement's outcome, not a failure to run it.
  bool AnyStatementFailed() const { return any_failed_; }

 private:
  void Run(const HostUserMode& s);
  void Run(const HostToday& s);
  void Run(const HostAnswer& s);
  void Run(const HostSize& s);
  void Run(const HostDefaults& s);
  void Run(const BagEntry& s);
  void Run(const Create& s);
  void Run(const Use& s);
  void Run(const Load& s);
  void Run(const Save& s);
  void Run(const MemberAccess& s);
  void Run(const Click& s);
  void Run(const MouseMove& s);
  void Run(const Pick& s);
  void Run(const Press& s);
  void Run(const Resize& s);
  void Run(const OnEvent& s);
  void Run(const Show& s);
  void Run(const PageStatement& s);

  void ShowGrid();
  void ShowCombo();
  void ShowButtons();
  void ShowTooltip();
  void ShowLayout();

  Velkoro& Control();
  void HandleEvent(EventId id, std::vector<Variant>& args);
  void PrintEvent(EventId id, const std::vector<Variant>& args);
  void PrintMessage(const HeadlessHost::ShownMessage& message);

  std::ostream& out_;
  HeadlessHost host_;
  // In creation order; the pages refer to them, so they go after the pages.
  std::vector<std::unique_ptr<Velkoro>> controls_;
  size_t current_ = 0;  // the index of the control the statements drive
  ScriptPages pages_;
  // The script's handler of each event: what it does, in the order the `on` lines gave.
  std::map<EventId, std::vector<OnEvent::Action>> handlers_;
  int handler_depth_ = 0;
  // Set when handlers nested too deeply; they stop until the outermost one has returned.
  bool runaway_ = false;
  bool any_failed_ = false;
};

}  // namespace velkoro::script
