#pragma once
// How a failure reads on the terminal: the control's own description as it stands (line breaks
// made plain, a line too long for the terminal cut with "…"), then, where the command can tell,
// one line in English with the cause and what to do.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bag_file.h"
#include "platform/errors.h"

namespace velkoro::cli {

struct ExportCommand;

// The code a user knows an error by: the control's 9001-9016, or the runtime's own number.
int32_t ReportedCode(const AutomationError& error);

// Columns a line of an error may take on stderr: the terminal's width there, else a width that
// keeps a runaway line (a whole file echoed in a description) readable.
size_t ErrorLineWidth();
// Each line cut to `columns` display columns (a wide character takes two), ending in "…" when
// cut, the first line after a prefix that already takes `first_taken` columns; a line too long
// that ends in a parenthesised reason is broken before the reason, so the reason starts a line
// of its own. CR LF and lone CRs become plain line breaks.
std::string CutLines(std::string_view text, size_t columns, size_t first_taken = 0);

// The definition file the control loaded from the bag reads (DateDefFile, or the default name).
std::string DefinitionFileName(const PropertyBag& bag);

// What the command knows when a calendar error reaches it.
struct FailureContext {
  const PropertyBag& bag;                         // the bag the control was loaded from
  const std::string& bag_file;                    // --props, empty without one
  bool today_given = false;                       // --today was given
  const ExportCommand* export_command = nullptr;  // the export that failed, if it was one
};

// The line with the cause and the fix, without a leading "velkoro: "; nothing when the command
// has nothing to add to the control's description.
std::optional<std::string> Advice(const AutomationError& error, const FailureContext& context);

}  // namespace velkoro::cli
