// The velkoro command under faults of the file system and of its process: a full disk, a folder
// that vanishes, a file another program puts in the way, concurrent writers and a termination in
// the middle of a write. Each time the files that were there stay as they were, the command says
// what happened, and none of its own files stays behind.
//
// A preloaded shim (write_fault_shim.cc) fails or pauses the command's writes, and can take away
// unnamed temporary files, so that the named fallback is tested too.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_fixture.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

namespace fs = std::filesystem;
using test::Args;
using test::ReadAll;
using Env = std::map<std::string, std::string>;

const Args kExport = {"export", "2024-01-01", "2024-03-31", "out.csv"};

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(work_); }

  // Starts the command in the work folder with the shim preloaded and the given settings of it;
  // standard output and error go to files outside that folder.
  pid_t Start(const Args& args, const Env& shim = {}, const std::string& name = "run") {
    const std::string out = (root_ / (name + ".out")).string();
    const std::string err = (root_ / (name + ".err")).string();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(work_.c_str()) != 0) _exit(127);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out_fd < 0 || err_fd < 0) _exit(127);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    setenv("LD_PRELOAD", VELKORO_WRITE_FAULT_SHIM, 1);
    // The sanitizer runtime otherwise insists on coming first among the preloaded libraries.
    const char* asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(),
           1);
    for (const auto& [key, value] : shim) setenv(key.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(VELKORO_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(VELKORO_CLI, argv.data());
    _exit(127);
  }

  static int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }
  static int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

  int Run(const Args& args, const Env& shim = {}) { return ExitStatus(Wait(Start(args, shim))); }
  std::string Err(const std::string& name = "run") { return ReadAll(root_ / (name + ".err")); }

  // A run held at its first write to a file, until Resume.
  pid_t StartPaused(const Args& args, Env shim = {}) {
    shim["VELKORO_PAUSE_WRITE"] = (root_ / "go").string();
    const pid_t pid = Start(args, shim);
    while (!fs::exists(root_ / "go.ready")) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        ADD_FAILURE() << "the command ended before it wrote";
        return pid;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pid;
  }
  void Resume() { std::ofstream(root_ / "go") << ""; }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(work_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(work_ / name, std::ios::binary) << bytes;
  }
  std::string File(const std::string& name) { return ReadAll(work_ / name); }

  const test::ScratchFolder scratch_{"velkoro-faults"};
  const fs::path root_ = scratch_.path(), work_ = root_ / "work";
};

TEST_F(FaultTest, AFullDiskFailsTheWriteAndLosesNothing) {
  WriteFile("out.csv", "precious\r\n");
  WriteFile("bag.json", "{}\n");
  const Env full = {{"VELKORO_FAIL_WRITE_AFTER", "10"}};
  struct Case {
    Args args;
    std::string err;
  };
  Args overwrite = kExport;
  overwrite.push_back("--overwrite");
  Args fresh = kExport;
  fresh[3] = "new.csv";
  const Case cases[] = {
      {overwrite, "Disk full\nvelkoro: the file system holding out.csv is full"},
      {fresh, "Disk full\nvelkoro: the file system holding new.csv is full"},
      {{"props", "--save", "bag.json", "--overwrite"},
       "velkoro: cannot write bag.json: No space left on device\n"},
      {{"holidays"}, "velkoro: cannot write standard output: No space left on device\n"},
  };
  for (const Case& c : cases) {
    // Standard output goes to a regular file, which the shim fills as well.
    EXPECT_EQ(Run(c.args, full), 1) << test::Joined(c.args);
    EXPECT_NE(Err().find(c.err), std::string::npos) << test::Joined(c.args) << Err();
    EXPECT_EQ(Entries(), (std::set<std::string>{"bag.json", "out.csv"}));
    EXPECT_EQ(File("out.csv"), "precious\r\n");
    EXPECT_EQ(File("bag.json"), "{}\n");
  }
}

TEST_F(FaultTest, AFolderThatVanishesDuringTheExportLeavesNothing) {
  fs::create_directory(work_ / "sub");
  Args args = kExport;
  args[3] = "sub/out.csv";
  const pid_t pid = StartPaused(args);
  fs::remove_all(work_ / "sub");
  Resume();
  EXPECT_EQ(ExitStatus(Wait(pid)), 1);
  EXPECT_NE(Err().find("Path not found\nvelkoro: the folder of sub/out.csv does not exist"),
            std::string::npos)
      << Err();
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FaultTest, AFileCreatedDuringTheExportIsReplacedOnlyWithOverwrite) {
  for (bool overwrite : {false, true}) {
    fs::remove(root_ / "go");
    fs::remove(root_ / "go.ready");
    fs::remove(work_ / "out.csv");
    Args args = kExport;
    if (overwrite) args.push_back("--overwrite");
    const pid_t pid = StartPaused(args);
    WriteFile("out.csv", "theirs\r\n");  // another program, after the command looked
    Resume();
    const int status = ExitStatus(Wait(pid));
    EXPECT_EQ(Entries(), (std::set<std::string>{"out.csv"}));
    if (overwrite) {
      EXPECT_EQ(status, 0) << Err();
      EXPECT_NE(File("out.csv"), "theirs\r\n");
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(File("out.csv"), "theirs\r\n");
      EXPECT_NE(Err().find("(既にﾌｧｲﾙが存在します。'out.csv')\n"
                           "velkoro: out.csv exists: use --overwrite to replace it"),
                std::string::npos)
          << Err();
    }
  }
}

TEST_F(FaultTest, OfEightConcurrentWritersOfANewNameExactlyOneWins) {
  struct Case {
    Args args;
    std::string file;
    int winners;
  };
  Args overwrite = kExport;
  overwrite.push_back("--overwrite");
  const Case cases[] = {
      {kExport, "out.csv", 1},
      {overwrite, "out.csv", 8},
      {{"props", "--save", "bag.json"}, "bag.json", 1},
      {{"props", "--save", "bag.json", "--overwrite"}, "bag.json", 8},
  };
  // One export alone, to compare with.
  ASSERT_EQ(Run({"export", "2024-01-01", "2024-03-31", "alone.csv"}), 0) << Err();
  const std::string alone = File("alone.csv");
  fs::remove(work_ / "alone.csv");
  for (const Case& c : cases) {
    for (const std::string& name : Entries()) fs::remove(work_ / name);
    std::vector<pid_t> writers;
    for (int i = 0; i < 8; ++i) writers.push_back(Start(c.args, {}, "writer" + std::to_string(i)));
    int winners = 0;
    for (size_t i = 0; i < writers.size(); ++i) {
      const int status = ExitStatus(Wait(writers[i]));
      if (status == 0) ++winners;
      if (status != 0) {
        EXPECT_EQ(status, 1);
        const std::string err = Err("writer" + std::to_string(i));
        EXPECT_TRUE(err.find("use --overwrite to replace it") != std::string::npos) << err;
      }
    }
    EXPECT_EQ(winners, c.winners) << test::Joined(c.args);
    EXPECT_EQ(Entries(), (std::set<std::string>{c.file})) << test::Joined(c.args);
    if (c.file == "out.csv") {
      EXPECT_EQ(File("out.csv"), alone);
    }
  }
}

TEST_F(FaultTest, ATerminatedWriteLeavesTheOldFileAndNothingElse) {
  struct Case {
    int signal_number;
    bool unnamed;  // the file system has unnamed temporary files
    bool existing;
  };
  std::vector<Case> cases = {Case{SIGTERM, true, true}, Case{SIGTERM, false, true},
                             Case{SIGINT, false, false}, Case{SIGTERM, false, false}};
  // Every other signal that ends a process by default, on the named fallback.
  for (int signal_number : {SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ,
                            SIGVTALRM, SIGRTMIN, SIGRTMAX}) {
    cases.push_back({signal_number, false, true});
  }
  for (const Case& c : cases) {
    fs::remove(root_ / "go");
    fs::remove(root_ / "go.ready");
    fs::remove(work_ / "out.csv");
    if (c.existing) WriteFile("out.csv", "precious\r\n");
    Args args = kExport;
    args.push_back("--overwrite");
    Env shim;
    if (!c.unnamed) shim["VELKORO_NO_TMPFILE"] = "1";
    const pid_t pid = StartPaused(args, shim);
    // While it waits, the command's own file is there: a hidden one where it has to have a name.
    ASSERT_EQ(kill(pid, c.signal_number), 0);
    const int status = Wait(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << status;
    const std::set<std::string> expected =
        c.existing ? std::set<std::string>{"out.csv"} : std::set<std::string>{};
    EXPECT_EQ(Entries(), expected) << "signal " << c.signal_number << " unnamed " << c.unnamed;
    if (c.existing) {
      EXPECT_EQ(File("out.csv"), "precious\r\n");
    }
  }
}

// SIGKILL leaves the named file behind; it carries its maker's process id, so the next write
// into the folder removes it, and leaves alone what a running process or someone else made.
TEST_F(FaultTest, AFileLeftByAKilledWriterGoesWithTheNextWrite) {
  Args args = kExport;
  args.push_back("--overwrite");
  const pid_t pid = StartPaused(args, {{"VELKORO_NO_TMPFILE", "1"}});
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  Wait(pid);
  std::set<std::string> left = Entries();
  ASSERT_EQ(left.size(), 1u);
  const std::string orphan = *left.begin();
  EXPECT_TRUE(orphan.starts_with(".velkoro-" + std::to_string(pid) + "-")) << orphan;
  // Names of ours whose maker still runs (this test), and names that are not ours at all.
  const std::string running = ".velkoro-" + std::to_string(getpid()) + "-0123456789ab.tmp";
  const std::string foreign = ".velkoro-notes.tmp";
  WriteFile(running, "");
  WriteFile(foreign, "");

  for (const Args& next : {Args{"props", "--save", "bag.json"}, kExport}) {
    WriteFile(orphan, "");
    for (const std::string& name : Entries()) {
      if (name != orphan && name != running && name != foreign) fs::remove(work_ / name);
    }
    EXPECT_EQ(Run(next, {{"VELKORO_NO_TMPFILE", "1"}}), 0) << Err();
    EXPECT_FALSE(fs::exists(work_ / orphan)) << test::Joined(next);
    EXPECT_TRUE(fs::exists(work_ / running));
    EXPECT_TRUE(fs::exists(work_ / foreign));
  }
}

// A sync that fails is a write that failed: the command says so, and the file that was there
// stays as it was, whether the file or its folder could not be synced.
TEST_F(FaultTest, AFailingSyncFailsTheWriteAndKeepsTheOldFile) {
  Args export_args = kExport;
  export_args.push_back("--overwrite");
  const Args save_args = {"props", "--save", "bag.json", "--overwrite"};
  for (const std::string what : {"file", "folder"}) {
    for (bool unnamed : {true, false}) {
      for (const Args& args : {export_args, save_args}) {
        for (const std::string& name : Entries()) fs::remove(work_ / name);
        WriteFile("out.csv", "precious\r\n");
        WriteFile("bag.json", "{}\n");
        Env shim = {{"VELKORO_FAIL_FSYNC", what}};
        if (!unnamed) shim["VELKORO_NO_TMPFILE"] = "1";
        const std::string label = what + (unnamed ? " unnamed " : " named ") + test::Joined(args);
        EXPECT_EQ(Run(args, shim), 1) << label << Err();
        const std::string said =
            args == save_args ? "cannot write bag.json: Input/output error" : "Device I/O error";
        EXPECT_NE(Err().find(said), std::string::npos) << label << Err();
        EXPECT_EQ(Entries(), (std::set<std::string>{"bag.json", "out.csv"})) << label;
        EXPECT_EQ(File("out.csv"), "precious\r\n") << label;
        EXPECT_EQ(File("bag.json"), "{}\n") << label;
      }
    }
  }
}

}  // namespace
}  // namespace velkoro
