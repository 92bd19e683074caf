#pragma once
// The script host: reads statements one line at a time and drives a calendar control, and the
// property pages over it and any further controls the script creates, on an in-memory host,
// writing what happens to `out` (results, events, change notifications, message boxes, raised
// errors). A malformed line is reported on `err` and ends the run.

#include <iosfwd>

namespace velkoro::script {

inline constexpr int kScriptOk = 0;
inline constexpr int kScriptStatementFailed = 1;
inline constexpr int kScriptSyntaxError = 2;

// Returns kScriptOk when every line was read and every statement could run,
// kScriptStatementFailed when some statement could not (see ScriptRunner::AnyStatementFailed),
// kScriptSyntaxError after a malformed or overlong line, which ends the run.
int RunScript(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace velkoro::script
