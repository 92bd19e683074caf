#pragma once
// The statements of the script language, one a line, and their parser. Parsing needs no control:
// member names are bound when a statement runs (an unknown one is a runtime error, as for any
// late-bound host), while event names, button names and the other keywords are checked here.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "automation/registry.h"
#include "core/host_services.h"
#include "headless_host.h"
#include "load_defaults.h"
#include "platform/variant.h"

namespace velkoro::script {

// A malformed line; the message says what was expected.
class SyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HostUserMode {
  HeadlessHost::UserMode mode;
};
struct HostToday {
  DateKey day;
};
struct HostAnswer {
  MessageAnswer answer;
};
struct HostSize {
  int32_t width, height;
};
// `host defaults control|host`: what a load reads for keys the bag does not hold.
struct HostDefaults {
  LoadDefaults defaults;
};
struct BagEntry {
  std::string key;
  Variant value;
};
struct Create {};
// `use N`: the control that the statements after it drive, numbered from 1 in creation order.
struct Use {
  int32_t number;
};
struct Load {};
struct Save {};

// `call`, `get` and `set`: the member, its arguments (nothing for an omitted one) and, for `set`,
// the assigned value. The name is looked up once, when the line is read, as an automation client
// resolves a name before it calls: a statement an event handler runs again and again calls the
// member it found. An unknown name is an error when the statement runs, as a late-bound call is.
struct MemberAccess {
  enum class Verb { kCall, kGet, kSet };
  Verb verb;
  std::string name;
  std::vector<automation::Argument> args;
  std::optional<Variant> value;
  const automation::Member* member = nullptr;  // the row `name` finds for the verb; null for none
};

struct Click {
  int32_t row, col;
};
struct MouseMove {
  double x, y;
};
struct Pick {
  int32_t index;
};
struct Press {
  std::string button;  // the button's own name, as the control's form knows it
};
struct Resize {
  int32_t width, height;
};

enum class ShowWhat { kGrid, kCombo, kButtons, kTooltip, kLayout };

// `page ...`: the property dialog over the script's controls. Controls of a page are named as
// the page names them (TxtHolyDay, cmbReki); whether the open page has one is a runtime matter.
enum class PageName { kGeneral, kHolidays, kUserDates };
struct PageOpen {
  PageName page;
};
struct PageSelect {
  std::vector<int32_t> controls;  // numbered from 1 in creation order
};
struct PageSet {
  std::string control;
  Variant value;
};
struct PageType {
  std::string control;
  std::string text;
};
struct PageClick {
  std::string control;
};
struct PageSelectLine {
  std::string control;
  int32_t index;
};
struct PageLostFocus {
  std::string control;
};
struct PageApply {};
struct PageShow {};
struct PageStatement {
  std::variant<PageOpen, PageSelect, PageSet, PageType, PageClick, PageSelectLine, PageLostFocus,
               PageApply, PageShow>
      action;
};
struct Show {
  ShowWhat what;
};

struct Statement;

// `on EVENT ...`: what the script's handler of an event does from now on.
struct OnEvent {
  struct Cancel {};
  struct SetDBColor {
    int32_t color;
  };
  struct Do {
    std::shared_ptr<const Statement> statement;
  };
  struct Off {};
  using Action = std::variant<Cancel, SetDBColor, Do, Off>;

  EventId event;
  Action action;
};

struct Statement {
  std::variant<HostUserMode, HostToday, HostAnswer, HostSize, HostDefaults, BagEntry, Create, Use,
               Load, Save,
               MemberAccess, Click, MouseMove, Pick, Press, Resize, OnEvent, Show, PageStatement>
      body;
};

// True for a line that holds no statement: blank, or a comment starting with '#'.
bool IsBlankOrComment(std::string_view line);
// Parses one statement line; throws SyntaxError.
Statement ParseStatement(std::string_view line);
// Parses text that must be exactly one literal; throws SyntaxError.
Variant ParseLiteral(std::string_view text);

}  // namespace velkoro::script
