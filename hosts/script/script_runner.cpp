/*
 * Carries out parsed statements on one headless host and the controls created on it, and writes
 * what happens to a single stream. Execute picks the Run overload for the statement and turns
 * exceptions into output lines, so a failed statement does not end the script. The callbacks set
 * in the constructor print events, changes and message boxes as the host reports them. HandleEvent
 * may run further statements through Execute, so Execute is entered again while an outer statement
 * is still at work; handler_depth_ and runaway_ bound that recursion.
 */
#include "script_runner.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "automation/registry.h"
#include "literal.h"
#include "platform/errors.h"
#include "script_error.h"

namespace velkoro::script {
namespace {

// Event handlers that call back into the control may raise further events; a script whose
// handlers keep triggering each other is stopped at this depth instead of exhausting the stack.
constexpr int kMaxEventNesting = 32;

// Merges several lambdas into one callable from which std::visit chooses by type. A variant
// alternative that no lambda accepts is a compile error.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers that do not deduce aggregate templates yet.
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

std::string_view ButtonsText(MessageButtons buttons) {
  return buttons == MessageButtons::kOk ? "OK" : "YESNO";
}

std::string_view IconText(MessageIcon icon) {
  // There is no default label, so a compiler can warn when an enumerator is added and not handled;
  // the return after the switch serves values outside the enumeration.
  switch (icon) {
    case MessageIcon::kNone:
      return "none";
    case MessageIcon::kWarning:
      return "warning";
    case MessageIcon::kCritical:
      return "critical";
  }
  return "none";
}

std::string_view AnswerText(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::kOk:
      return "ok";
    case MessageAnswer::kYes:
      return "yes";
    case MessageAnswer::kNo:
      return "no";
  }
  return "ok";
}

std::string_view BoolText(bool value) {
  return value ? "True" : "False";
}

std::string Placement(const ConstituentModel& model) {
  return model.name() + " left=" + std::to_string(model.Left()) +
         " top=" + std::to_string(model.Top()) + " width=" + std::to_string(model.Width()) +
         " height=" + std::to_string(model.Height());
}

// Raises a by-reference event argument to the value a rule of the script sets.
void SetByRef(const automation::Event* event, std::string_view param, Variant value,
              std::vector<Variant>& args) {
  if (!event) return;
  auto index = event->ByRefIndex(param);
  // Writes into the vector the host passed in, which is how a handler's choice gets back to
  // whoever raised the event. A parameter the event lacks, or an index beyond the arguments,
  // changes nothing.
  if (index && *index < args.size()) args[*index] = std::move(value);
}

// The errors with which the dispatch interface refuses a call before the control sees it.
bool IsRefusedCall(const AutomationError& error) {
  for (PlatformError refusal : {PlatformError::kMemberNotFound, PlatformError::kArgumentNotOptional,
                                PlatformError::kWrongNumberOfArguments}) {
    if (error.number() == RaisedNumber(refusal)) return true;
  }
  return false;
}

}  // namespace

// pages_ refers to controls_ itself, so it sees controls that are created later.
ScriptRunner::ScriptRunner(std::ostream& out) : out_(out), pages_(out, host_, controls_) {
  host_.set_load_defaults(HostLoadDefaults(LoadDefaults::kTodaysCalendar));
  // The callbacks capture `this`, so the runner must stay at its address for as long as they are
  // installed.
  host_.set_event_handler(
      [this](EventId id, std::vector<Variant>& args) { HandleEvent(id, args); });
  host_.set_change_observer([this](std::string_view name) { out_ << "changed " << name << "\n"; });
  host_.set_message_observer(
      [this](const HeadlessHost::ShownMessage& message) { PrintMessage(message); });
}

// The controls go before the host they refer to; their destruction raises nothing the script
// sees.
ScriptRunner::~ScriptRunner() {
  // The callbacks go first: an event raised during the teardown could otherwise run a script
  // statement against controls that are being destroyed.
  host_.set_event_handler(nullptr);
  host_.set_change_observer(nullptr);
  host_.set_message_observer(nullptr);
  pages_.Close();
  controls_.clear();
}

void ScriptRunner::Execute(const Statement& statement) {
  // Exceptions stop here for nested calls too, so a failing statement in an event handler does not
  // unwind through the control that raised the event. The handler for std::exception has to stay
  // last, because ScriptError derives from it and would be caught there.
  try {
    std::visit([this](const auto& s) { Run(s); }, statement.body);
  } catch (const AutomationError& error) {
    out_ << "error 0x" << Hex8(error.number()) << " " << QuoteString(error.description()) << "\n";
    // An error the control raises by itself is a result the script may want to see and does not
    // fail the run; only a refused call counts as a statement that could not run.
    if (IsRefusedCall(error)) any_failed_ = true;
  } catch (const ScriptError& error) {
    out_ << "error: " << error.what() << "\n";
    any_failed_ = true;
  } catch (const std::exception& error) {
    out_ << "error: unexpected failure: " << error.what() << "\n";
    any_failed_ = true;
  }
  // A program that feeds the script through a pipe can see the results of one statement before it
  // sends the next.
  out_.flush();
}

Velkoro& ScriptRunner::Control() {
  if (controls_.empty()) throw ScriptError("no control; use create");
  // current_ is valid whenever a control exists: Create points it at the new one, Use checks its
  // range, and controls_ never shrinks before the destructor.
  return *controls_[current_];
}

void ScriptRunner::Run(const HostUserMode& s) {
  host_.set_user_mode(s.mode);
}
void ScriptRunner::Run(const HostToday& s) {
  host_.set_today(s.day);
}
void ScriptRunner::Run(const HostAnswer& s) {
  host_.set_answer(s.answer);
}
void ScriptRunner::Run(const HostSize& s) {
  host_.set_size(s.width, s.height);
}
void ScriptRunner::Run(const HostDefaults& s) {
  host_.set_load_defaults(HostLoadDefaults(s.defaults));
}
void ScriptRunner::Run(const BagEntry& s) {
  host_.bag().Set(s.key, s.value);
}

void ScriptRunner::Run(const Create&) {
  if (controls_.size() >= kMaxControls) {
    throw ScriptError("a script may create at most " + std::to_string(kMaxControls) +
                      " controls; drive those it made with use N");
  }
  // An event handler may run `create` while an older control is still executing. The vector may
  // then move its pointers, but the controls stay where they are, so references from Control()
  // remain good.
  controls_.push_back(std::make_unique<Velkoro>(host_));
  // A new control is the one the next statements mean: `load` after it loads it.
  current_ = controls_.size() - 1;
}

void ScriptRunner::Run(const Use& s) {
  // The test for less than 1 comes first, so the conversion to size_t never sees a negative
  // number.
  if (s.number < 1 || static_cast<size_t>(s.number) > controls_.size()) {
    throw ScriptError("no control " + std::to_string(s.number) + "; the script created " +
                      std::to_string(controls_.size()));
  }
  current_ = static_cast<size_t>(s.number) - 1;
}

void ScriptRunner::Run(const Load&) {
  Control().Load();
}

void ScriptRunner::Run(const Save&) {
  // The bag is listed only after the save has returned; if it throws, no listing is printed.
  Control().Save();
  host_.bag().ForEach([this](const std::string& key, const Variant& value) {
    out_ << key << " = " << FormatLiteral(value) << "\n";
  });
}

void ScriptRunner::Run(const MemberAccess& s) {
  Velkoro& control = Control();
  // Comes after Control(), so without a control the script's own error takes precedence. Raised in
  // the form of an automation error, it prints a number and, being a refused call, fails the run.
  if (!s.member) Raise(PlatformError::kMemberNotFound);
  if (s.verb == MemberAccess::Verb::kSet) {
    // The assigned value travels as the last argument: `set NAME(1) = 5` invokes the member with 1
    // and 5. The list is copied because a handler may run the same statement again, and it must
    // not grow each time.
    std::vector<automation::Argument> args = s.args;
    args.emplace_back(s.value);
    automation::Invoke(control, *s.member, args);
    return;
  }
  Variant result = automation::Invoke(control, *s.member, s.args);
  if (s.member->result != automation::ValueType::kVoid) {
    out_ << "= " << FormatLiteral(result) << "\n";
  }
}

void ScriptRunner::Run(const Click& s) {
  Control().constituents().GridCal.ClickCell(s.row, s.col);
}
void ScriptRunner::Run(const MouseMove& s) {
  Control().GridMouseMove(s.x, s.y);
}
void ScriptRunner::Run(const Pick& s) {
  Control().constituents().CmbSelMonth.Pick(s.index);
}

void ScriptRunner::Run(const Press& s) {
  for (ButtonModel* button : Control().constituents().Buttons()) {
    if (button->name() == s.button) return button->Click();
  }
  throw ScriptError("no button " + s.button);
}

void ScriptRunner::Run(const Resize& s) {
  // Fetched before the host is changed, so that without a control the statement leaves the size as
  // it was.
  Velkoro& control = Control();
  // The size is in place before the control is told. `host size` sets the same value but does not
  // notify the control.
  host_.set_size(s.width, s.height);
  control.Resize();
}

void ScriptRunner::Run(const OnEvent& s) {
  // Actions pile up per event: `on` with `cancel` and later with `do` leaves both in force. `off`
  // drops them all, and does nothing when there are none.
  if (std::holds_alternative<OnEvent::Off>(s.action)) {
    handlers_.erase(s.event);
  } else {
    handlers_[s.event].push_back(s.action);
  }
}

void ScriptRunner::Run(const Show& s) {
  // Called for its check alone: without a control the statement ends here, before anything is
  // printed.
  Control();
  switch (s.what) {
    case ShowWhat::kGrid:
      return ShowGrid();
    case ShowWhat::kCombo:
      return ShowCombo();
    case ShowWhat::kButtons:
      return ShowButtons();
    case ShowWhat::kTooltip:
      return ShowTooltip();
    case ShowWhat::kLayout:
      return ShowLayout();
  }
}

void ScriptRunner::Run(const PageStatement& s) {
  pages_.Run(s);
}

void ScriptRunner::ShowGrid() {
  const GridModel& grid = Control().constituents().GridCal;
  out_ << "current " << grid.Row() << " " << grid.Col() << "\n";
  for (int row = 0; row < GridModel::kRows; ++row) {
    for (int col = 0; col < GridModel::kCols; ++col) {
      if (col > 0) out_ << " | ";
      // Each cell prints its text, then foreground/background colour in hexadecimal.
      out_ << QuoteString(grid.TextMatrix(row, col)) << " " << Hex8(grid.CellForeColorAt(row, col))
           << "/" << Hex8(grid.CellBackColorAt(row, col));
    }
    out_ << "\n";
  }
}

void ScriptRunner::ShowCombo() {
  const ComboModel& combo = Control().constituents().CmbSelMonth;
  out_ << "combo index=" << combo.ListIndex() << " count=" << combo.ListCount() << "\n";
  for (int i = 0; i < combo.ListCount(); ++i) {
    out_ << i << " " << QuoteString(combo.List(i)) << " " << combo.ItemData(i) << "\n";
  }
}

void ScriptRunner::ShowButtons() {
  for (const ButtonModel* button : Control().constituents().Buttons()) {
    out_ << button->name() << " enabled=" << BoolText(button->Enabled())
         << " visible=" << BoolText(button->Visible()) << "\n";
  }
}

void ScriptRunner::ShowTooltip() {
  out_ << "tooltip " << QuoteString(Control().constituents().GridCal.ToolTipText()) << "\n";
}

void ScriptRunner::ShowLayout() {
  const Constituents& ui = Control().constituents();
  out_ << Placement(ui.CmbSelMonth) << "\n";
  for (const ButtonModel* button : ui.Buttons()) out_ << Placement(*button) << "\n";
  out_ << Placement(ui.GridCal) << "\n";
  out_ << "columns";
  for (int col = 0; col < GridModel::kCols; ++col) out_ << " " << ui.GridCal.ColWidth(col);
  out_ << "\nrows";
  for (int row = 0; row < GridModel::kRows; ++row) out_ << " " << ui.GridCal.RowHeight(row);
  out_ << "\n";
}

void ScriptRunner::HandleEvent(EventId id, std::vector<Variant>& args) {
  const automation::Event* event = automation::FindEvent(id);
  // Copied: a statement the handler runs may change the script's handlers.
  std::vector<OnEvent::Action> actions;
  if (auto it = handlers_.find(id); it != handlers_.end()) actions = it->second;
  // Statements are only collected during the visit and run after the event line is printed,
  // whatever the order in which the actions were installed.
  std::vector<std::shared_ptr<const Statement>> statements;
  for (const OnEvent::Action& action : actions) {
    // Actions apply in the order of installation, so the last of several `dbcolor` actions
    // decides. Off is never stored, but the visitor has to accept every alternative.
    std::visit(Overloaded{
                   [&](const OnEvent::Cancel&) { SetByRef(event, "Cancel", Variant(true), args); },
                   [&](const OnEvent::SetDBColor& c) {
                     SetByRef(event, "DBColor", Variant(c.color), args);
                   },
                   [&](const OnEvent::Do& d) { statements.push_back(d.statement); },
                   [](const OnEvent::Off&) {},
               },
               action);
  }
  // The statements a handler runs cannot touch its by-reference arguments, so the event line
  // shows them as the handler leaves them and still comes before what the statements print.
  PrintEvent(id, args);
  // During a runaway the event is still printed and its `cancel` and `dbcolor` actions still
  // apply; only the statements are dropped.
  if (statements.empty() || runaway_) return;
  // With 32 handlers already running statements, the next one is refused.
  if (handler_depth_ >= kMaxEventNesting) {
    out_ << "error: event handlers nest too deeply; " << (event ? event->name : "the event")
         << " handler skipped\n";
    // Every handler still running gives up too: handlers with several statements would
    // otherwise branch at each level, and the work would grow exponentially with the depth.
    runaway_ = true;
    return;
  }
  // The plain decrement below relies on Execute turning exceptions into output lines; one that
  // escaped would leave the depth too high for good.
  ++handler_depth_;
  for (const auto& statement : statements) {
    // Tested before each statement, because the one before it may have set off the nested event
    // that reached the limit.
    if (runaway_) break;
    Execute(*statement);
  }
  // Only the outermost handler clears the flag, once all the nested ones have given up. The next
  // event raised by the script then finds its handlers working again.
  if (--handler_depth_ == 0) runaway_ = false;
}

void ScriptRunner::PrintEvent(EventId id, const std::vector<Variant>& args) {
  const automation::Event* event = automation::FindEvent(id);
  out_ << "event ";
  if (event) {
    out_ << event->name;
  } else {
    // An event the registry does not know is still reported, by its number.
    out_ << "#" << static_cast<int32_t>(id);
  }
  out_ << "(";
  for (size_t i = 0; i < args.size(); ++i) out_ << (i > 0 ? ", " : "") << FormatLiteral(args[i]);
  out_ << ")\n";
}

void ScriptRunner::PrintMessage(const HeadlessHost::ShownMessage& message) {
  out_ << "msgbox " << QuoteString(message.text) << " title=" << QuoteString(message.title)
       << " buttons=" << ButtonsText(message.buttons) << " icon=" << IconText(message.icon)
       << " -> " << AnswerText(message.answer) << "\n";
}

}  // namespace velkoro::script
