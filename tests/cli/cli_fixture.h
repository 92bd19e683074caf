#pragma once
// Runs of the built velkoro command, each in a temporary directory of its own, so that a
// DateDef.TXT there is the one the command finds. Standard output is a pipe, or on request a
// pseudo-terminal, as a person's terminal would be.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/scratch_folder.h"

namespace velkoro::test {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
// Environment variables set for one run (in addition to the test's own environment).
using Env = std::map<std::string, std::string>;

struct RunResult {
  int exit_status = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of an output, without their line breaks; a last line without one counts.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The words of a line, split at blanks.
inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
    size_t end = line.find(' ', start);
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

// The arguments run on a control loaded with its own defaults, not the hosts' calendar of
// today: the tests of the control's own holiday rules and lunar table.
inline Args ControlDefaults(Args args) {
  args.insert(args.begin(), "--control-defaults");
  return args;
}

inline std::string Joined(const Args& args) {
  std::string text;
  for (const std::string& arg : args) text += arg + " ";
  return text;
}

class CliTest : public ::testing::Test {
 protected:
  // The lines in CP932 with CR LF endings, as a Windows editor saves them.
  void WriteDefinitionFile(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    std::ofstream(dir_ / name, std::ios::binary) << Utf8ToCp932(text);
  }

  // NO_COLOR and TERM are never inherited: a run sees them only when `env` sets them. Standard
  // input is empty unless given.
  std::string ShellCommand(const Args& args, const Env& env,
                           const std::optional<std::string>& input = std::nullopt) const {
    std::string command = "cd " + ShellQuoted(dir_.string()) + " && unset NO_COLOR TERM && ";
    for (const auto& [name, value] : env) command += name + "=" + ShellQuoted(value) + " ";
    command += "exec " + ShellQuoted(VELKORO_CLI);
    for (const std::string& arg : args) command.append(" ").append(ShellQuoted(arg));
    const fs::path stdin_path = dir_ / "stdin.txt";
    std::ofstream(stdin_path, std::ios::binary) << input.value_or("");
    command += " <" + ShellQuoted(stdin_path.string());
    return command + " 2>" + ShellQuoted((dir_ / "stderr.txt").string());
  }

  RunResult Run(const Args& args, const Env& env = {},
                const std::optional<std::string>& input = std::nullopt) {
    RunResult result;
    FILE* pipe = popen(ShellCommand(args, env, input).c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
      result.out.append(buffer.data(), n);
    }
    int status = pclose(pipe);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadAll(dir_ / "stderr.txt");
    return result;
  }

  // The same with standard output on a pseudo-terminal (which turns "\n" into "\r\n").
  RunResult RunOnTerminal(const Args& args, const Env& env = {}) {
    RunResult result;
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
    const std::string terminal = ptsname(master);
    const std::string command = ShellCommand(args, env);
    pid_t child = fork();
    if (child == 0) {
      setsid();
      int slave = open(terminal.c_str(), O_RDWR);
      if (slave < 0) _exit(127);
      dup2(slave, STDOUT_FILENO);
      close(master);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = read(master, buffer.data(), buffer.size())) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;  // EIO once the command has closed the terminal
      result.out.append(buffer.data(), static_cast<size_t>(n));
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadAll(dir_ / "stderr.txt");
    return result;
  }

  const ScratchFolder scratch_{"velkoro-cli"};
  const fs::path dir_ = scratch_.path();
};

}  // namespace velkoro::test
