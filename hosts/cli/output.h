#pragma once
// What the command writes, checked: standard output goes through a buffer that remembers the
// first failure of the system, and a file the command cannot write becomes an OutputError. Either
// ends the command with "velkoro: cannot write WHAT: REASON" and exit status 1.

#include <optional>
#include <stdexcept>
#include <string>

namespace velkoro::cli {

class OutputError : public std::runtime_error {
 public:
  // `what_written` is "standard output" or the file's name; `system_error` an errno value.
  OutputError(const std::string& what_written, int system_error);
  int system_error() const { return system_error_; }

 private:
  int system_error_;
};

// The line a person reads after the error, with what to do about it; empty when there is
// nothing to suggest.
std::string OutputAdvice(const OutputError& error);

// Routes std::cout through a checked buffer on standard output, from now on.
void CheckStandardOutput();

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG) when it is one for Japanese
// text other than UTF-8 (EUC-JP, Shift_JIS, CP932 and their kin), as the locale names it;
// nothing for UTF-8 or a character set that cannot hold Japanese, where output stays UTF-8.
std::optional<std::string> JapaneseLocaleCharset();
// From now on standard output and standard error are written in that character set; a
// character it cannot hold becomes "?".
void EncodeOutputAs(const std::string& charset);
// Writes out what std::cout holds and closes standard output; raises OutputError when anything
// written to it since CheckStandardOutput was lost.
void FinishStandardOutput();

}  // namespace velkoro::cli
