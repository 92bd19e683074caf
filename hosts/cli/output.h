#pragma once
// What the command writes, checked: standard output goes through a buffer that remembers the
// first failure of the system, and a file the command cannot write becomes an OutputError. Either
// ends the command with "velkoro: cannot write WHAT: REASON" and exit status 1.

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
// Writes out what std::cout holds and closes standard output; raises OutputError when anything
// written to it since CheckStandardOutput was lost.
void FinishStandardOutput();

}  // namespace velkoro::cli
