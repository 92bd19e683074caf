// The script command hands a file or standard input to the script host and exits as it says.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_fixture.h"
#include "platform/text_file.h"
#include "run_script.h"

namespace velkoro::test {
namespace {

// Checks the script command from outside, by running the program with a file or standard input.
// Two tests also run the same text through script::RunScript inside the test process and take its
// status and output as the expected result, so the command is held to what the host does. The
// others compare with fixed texts: refused calls, statements that could not run, input that is
// refused, and the help.
struct InProcess {
  int exit_status;
  std::string out, err;
};
InProcess RunInProcess(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out, err;
  // RunScript returns once the script is over, so both streams are complete when they are copied
  // below.
  int status = script::RunScript(in, out, err);
  return {status, out.str(), err.str()};
}

// The date is set before create, so the result does not depend on the day the test runs.
const std::string kScript =
    "# pages around 15 May 2024\n"
    "host today 2024/05/15\n"
    "create\n"
    "load\n"
    "get CalPageCount\n";

TEST_F(CliTest, ScriptRunsAFileOrStandardInputAsTheScriptHostDoes) {
  std::ofstream(dir_ / "pages.txt") << kScript;
  const InProcess expected = RunInProcess(kScript);
  ASSERT_EQ(expected.exit_status, script::kScriptOk);
  // Without this check, two runs that both printed nothing useful would still count as equal.
  ASSERT_NE(expected.out.find("= 121\n"), std::string::npos) << expected.out;
  for (const Args& args : {Args{"script", "pages.txt"}, Args{"script", "-"}, Args{"script"}}) {
    RunResult r = Run(args, {}, kScript);
    EXPECT_EQ(r.exit_status, 0) << Joined(args) << r.err;
    EXPECT_EQ(r.out, expected.out) << Joined(args);
    EXPECT_EQ(r.err, "") << Joined(args);
  }
}

TEST_F(CliTest, ScriptWithAMalformedLineExitsAsTheScriptHostDoes) {
  const std::string text = "get CalPageCount\ncall MoveNextCal,\nget CalPageCount\n";
  const InProcess expected = RunInProcess(text);
  ASSERT_EQ(expected.exit_status, script::kScriptSyntaxError);
  RunResult r = Run({"script"}, {}, text);
  EXPECT_EQ(r.exit_status, expected.exit_status);
  EXPECT_EQ(r.out, expected.out);
  EXPECT_EQ(r.err, expected.err);
}

// An error the control raises is the script's output, not a failure of the run.
TEST_F(CliTest, ScriptGoesOnAfterARefusedCallAndExitsWith0) {
  RunResult r = Run({"script"}, {},
                    "host today 2024/05/15\ncreate\nload\ncall MoveDirectPage 0\nget CalPageCount\n");
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_NE(r.out.find("\nerror 0x"), std::string::npos) << r.out;
  // The page count comes last, so finding it at the end proves that the script went on after the
  // refused call.
  EXPECT_TRUE(r.out.ends_with("\n= 121\n")) << r.out;
}

TEST_F(CliTest, ScriptWithAStatementThatCouldNotRunExitsWith1) {
  RunResult r = Run({"script"}, {}, "get CalPageCount\nhost today 2024/05/15\ncreate\n");
  // The later statements succeed, as the two events show, but the one failed get still decides the
  // status.
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.out,
            "error: no control; use create\n"
            "event BeforeCalMove(1, 2024, 5, 1, 2024, 5, False)\n"
            "event AfterCalMove(1, 2024, 5, 1, 2024, 5)\n");
}

TEST_F(CliTest, ScriptLinesAreBoundedAndOnlyRegularFilesAreRead) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);  // no writer: reading it would wait
  struct Case {
    Args args;
    std::string input, err;
  };
  const std::string too_long(kMaxInputLineBytes + 1, 'x');
  for (const Case& c : {
           Case{{"script"}, "create\n" + too_long,
                "syntax error at line 2: the line is longer than 1 MiB, the most a script line "
                "may hold\n"},
           Case{{"script", "fifo"}, "", "velkoro script: 'fifo' is a pipe, not a file that can be read\n"},
           Case{{"script", "/dev/zero"}, "",
                "velkoro script: '/dev/zero' is a device, not a file that can be read\n"},
       }) {
    RunResult r = Run(c.args, {}, c.input);
    EXPECT_EQ(r.exit_status, 2) << Joined(c.args);
    EXPECT_EQ(r.err, c.err) << Joined(c.args);
  }
}

TEST_F(CliTest, ScriptThatCannotBeReadOrWithCalendarSettingsIsAUsageError) {
  std::filesystem::create_directory(dir_ / "folder");
  const Args cases[] = {
      {"script", "missing.txt"},           {"script", "folder"},
      {"--set", "Reki=1", "script"},  // a script sets up its own bag
      {"--today", "2024-05-15", "script"}, {"--props", "bag.json", "script"},
      {"script", "a.txt", "b.txt"},
  };
  for (const Args& args : cases) {
    // A valid script waits on standard input in every case, so the empty output shows that the
    // command did not fall back to running it.
    RunResult r = Run(args, {}, kScript);
    EXPECT_EQ(r.exit_status, 2) << Joined(args);
    EXPECT_EQ(r.out, "") << Joined(args);
    EXPECT_NE(r.err, "") << Joined(args);
  }
}

TEST_F(CliTest, ScriptHelpListsEveryStatement) {
  RunResult help = Run({"script", "--help"});
  ASSERT_EQ(help.exit_status, 0) << help.err;
  for (const char* statement : {"host usermode", "host today", "host answer", "host size", "bag",
                                "create", "load", "save", "get", "set", "call", "click", "mouse",
                                "pick", "press", "resize", "on", "show", "page open"}) {
    // The line break, the two spaces and the space after it tie the name to the start of a help
    // line, so "set" is not found inside a longer word or in running text.
    EXPECT_NE(help.out.find(std::string("\n  ") + statement + " "), std::string::npos)
        << statement << "\n"
        << help.out;
  }
}

}  // namespace
}  // namespace velkoro::test
