// Output the command cannot write is an error, whatever the command.

#include <cstdlib>
#include <string>

#include "cli/cli_fixture.h"

namespace velkoro::test {
namespace {

// Runs commands through the shell with standard output sent to a full device or closed, then
// checks for exit status 1 and the system's reason in the stderr.txt the run leaves.
class OutputTest : public CliTest {
 protected:
  // The exit status of a run whose standard output is `target`.
  int RunInto(const Args& args, const std::string& target, const std::string& input = "") {
    const std::string command = ShellCommand(args, {}, input) + " >" + target;
    const int status = std::system(command.c_str());
    // A shell that did not exit normally gives -1, which cannot pass for the expected 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(OutputTest, AFullOrClosedStandardOutputFailsEveryCommand) {
  const Args commands[] = {
      {"holidays", "2026", "--csv"}, {"props"},  {"month", "2026-05"}, {"info", "2026-05-05"},
      {"rokuyou", "2024-01-01"},     {"--help"}, {"script"},
  };
  struct Target {
    std::string redirection, reason;
  };
  for (const Target& t :
       {Target{"/dev/full", "No space left on device"}, Target{"&-", "Bad file descriptor"}}) {
    for (const Args& args : commands) {
      // The input serves the script command, which reads standard input when it is given no file;
      // its statements print, so there is output that can fail.
      EXPECT_EQ(RunInto(args, t.redirection, "create\nget CalPageCount\n"), 1)
          << Joined(args) << t.redirection;
      const std::string err = ReadAll(dir_ / "stderr.txt");
      EXPECT_NE(err.find("velkoro: cannot write standard output: " + t.reason + "\n"),
                std::string::npos)
          << Joined(args) << err;
    }
  }
}

}  // namespace
}  // namespace velkoro::test
