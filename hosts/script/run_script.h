#pragma once
// The script host: reads statements one line at a time and drives a calendar control, and the
// property pages over it and any further controls the script creates, on an in-memory host,
// writing what happens to `out` (results, events, change notifications, message boxes, raised
// errors). A malformed line is reported on `err` and ends the run.

#include <iosfwd>
#include <string_view>

namespace velkoro::script {

inline constexpr int kScriptOk = 0;
inline constexpr int kScriptStatementFailed = 1;
inline constexpr int kScriptSyntaxError = 2;

// Returns kScriptOk when every line was read and every statement could run,
// kScriptStatementFailed when some statement could not (see ScriptRunner::AnyStatementFailed),
// kScriptSyntaxError after a malformed or overlong line, which ends the run.
int RunScript(std::istream& in, std::ostream& out, std::ostream& err);

// The statements, the literals and the output lines, one a line, for `velkoro script --help`;
// docs/script.md tells them in full.
inline constexpr std::string_view kScriptSummary =
    "Statements, one a line (a line starting with # is a comment):\n"
    "  host usermode run|design|fail   the mode the host reports to the next load\n"
    "  host today YYYY/MM/DD           the date the host gives as today\n"
    "  host answer ok|yes|no           how the host answers message boxes\n"
    "  host size WIDTH HEIGHT          the control surface in twips\n"
    "  host defaults control|host      what a load reads for keys the bag lacks\n"
    "  bag KEY = LITERAL               a property-bag value for the next load (a bag key)\n"
    "  create                          a control on the host; the statements after it drive it\n"
    "  use N                           the statements after it drive control N (from 1)\n"
    "  load                            load the control from the bag\n"
    "  save                            save the control to the bag and print the bag\n"
    "  get NAME[(ARGS)]                a property or method result, printed as = VALUE\n"
    "  set NAME[(ARGS)] = LITERAL      set a property (at run time once loaded)\n"
    "  call NAME ARGS | call NAME(ARGS)  a method\n"
    "  click ROW COL                   a click on a grid cell (row 0: the weekday header)\n"
    "  mouse X Y                       the mouse over the grid at X, Y twips\n"
    "  pick INDEX                      an entry picked in the year-month combo box\n"
    "  press CmdFirst|CmdBack|CmdFore|CmdLast  a move button\n"
    "  resize WIDTH HEIGHT             the host resizes the control\n"
    "  on EVENT cancel|dbcolor COLOUR|do STATEMENT|off  what the event handler does\n"
    "  show grid|combo|buttons|tooltip|layout  print a constituent\n"
    "  page open General|Holidays|UserDates  the property pages, then page select N...,\n"
    "    page set|type|click|select-line|lost-focus CONTROL ..., page apply, page show\n"
    "Literals: 12  70000 or 12&  1.5  &H8000000F  \"text\" (\"\" a quote; \\r \\n \\t \\b \\\\)\n"
    "  #2026/12/24#  #2026/12/24 9:30:00#  True  False  Empty  Null\n"
    "Output lines: = VALUE, event NAME(ARGS), changed NAME, msgbox ..., KEY = VALUE (save),\n"
    "  error 0xNUMBER \"DESCRIPTION\" (raised by the control), error: ... (the script's own)";

}  // namespace velkoro::script
