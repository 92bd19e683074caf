// The documents in docs/ cannot go stale: every command they show is run and its output compared
// with theirs, and properties.md is compared with what the reference generator makes of the
// property table. With VELKORO_UPDATE_DOCS=1 in the environment the same run rewrites the
// documents instead of failing (scripts/update-docs).
//
// What a document may hold, in fenced blocks:
//   ```console          lines "$ COMMAND" run in order by /bin/sh in the document's own
//                       temporary folder, each followed by its output (stdout and stderr
//                       together, CR LF read as LF); velkoro is on PATH, and the embedding
//                       example is build/example/velkoro-example, where the guide builds it
//   ```LANG file=NAME   the text is written to NAME in that folder, UTF-8 with LF, or with
//                       encoding=cp932 in CP932 with CR LF, as a Windows editor saves it
//   ```LANG from=PATH   the text is the file PATH (relative to docs/), CP932 or UTF-8, shown as
//                       UTF-8; with file=NAME the file's own bytes are written to NAME
//   ```pycon            a Python session: its ">>> " statements run in order in one
//                       interpreter with the velkoro module (tests/docs/pycon.py), each followed
//                       by what the interpreter shows for it

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "platform/text_file.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::ShellQuoted;

constexpr std::string_view kFence = "```";
constexpr std::string_view kPrompt = "$ ";

bool Updating() {
  const char* update = std::getenv("VELKORO_UPDATE_DOCS");
  return update && std::string_view(update) == "1";
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// "console", "ini file=DateDef.TXT encoding=cp932" -> {"": "ini", "file": ..., ...}
std::map<std::string, std::string> Attributes(const std::string& info) {
  std::map<std::string, std::string> attributes;
  std::istringstream words(info);
  std::string word;
  words >> attributes[""];
  while (words >> word) {
    const size_t equals = word.find('=');
    if (equals != std::string::npos) attributes[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return attributes;
}

// One document run in a folder of its own.
class DocumentRun {
 public:
  // The folder holds the embedding example where the guide's build commands put it.
  explicit DocumentRun(const fs::path& document) : document_(document) {
    fs::create_directories(dir_ / "build/example");
    fs::create_symlink(VELKORO_EXAMPLE, dir_ / "build/example/velkoro-example");
  }

  // The document as it should read; mismatches are reported as failures along the way.
  std::string Expected() {
    const std::vector<std::string> lines = TextLines(ReadAll(document_));
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size(); ++i) {
      out.push_back(lines[i]);
      if (!lines[i].starts_with(kFence)) continue;
      size_t end = i + 1;
      while (end < lines.size() && lines[end] != kFence) ++end;
      const std::vector<std::string> body(lines.data() + i + 1, lines.data() + end);
      for (const std::string& line : Block(lines[i].substr(kFence.size()), body, i + 1)) {
        out.push_back(line);
      }
      if (end < lines.size()) out.push_back(lines[end]);
      i = end;
    }
    return JoinedLines(out);
  }

 private:
  std::vector<std::string> Block(const std::string& info, const std::vector<std::string>& body,
                                 size_t line_number) {
    const auto attributes = Attributes(info);
    if (attributes.count("from")) return FromFile(attributes, line_number);
    if (attributes.count("file")) WriteFile(attributes, body);
    if (attributes.at("") == "console") return Console(body);
    if (attributes.at("") == "pycon") return PythonSession(body);
    return body;
  }

  std::vector<std::string> FromFile(const std::map<std::string, std::string>& attributes,
                                    size_t line_number) {
    const fs::path source = document_.parent_path() / attributes.at("from");
    const std::optional<std::string> bytes = ReadFileBytes(source.string());
    if (!bytes) {
      ADD_FAILURE() << document_.filename() << ":" << line_number << ": cannot read " << source;
      return {};
    }
    if (attributes.count("file")) {
      std::ofstream(dir_ / attributes.at("file"), std::ios::binary) << *bytes;
    }
    std::vector<std::string> lines = SplitLines(DecodeUserText(*bytes));
    return lines;
  }

  void WriteFile(const std::map<std::string, std::string>& attributes,
                 const std::vector<std::string>& body) {
    const bool cp932 = attributes.count("encoding") && attributes.at("encoding") == "cp932";
    std::string text;
    for (const std::string& line : body) text += line + (cp932 ? "\r\n" : "\n");
    std::ofstream(dir_ / attributes.at("file"), std::ios::binary)
        << (cp932 ? Utf8ToCp932(text) : text);
  }

  std::vector<std::string> Console(const std::vector<std::string>& body) {
    std::vector<std::string> out;
    for (const std::string& line : body) {
      if (!line.starts_with(kPrompt)) continue;  // the output of the command before
      out.push_back(line);
      for (const std::string& printed : TextLines(Output(line.substr(kPrompt.size())))) {
        out.push_back(printed);
      }
    }
    return out;
  }

  std::vector<std::string> PythonSession(const std::vector<std::string>& body) {
#ifdef VELKORO_PYTHON_CONSOLE
    std::ofstream(dir_ / "session.pycon", std::ios::binary) << JoinedLines(body);
    return TextLines(Output(std::string(VELKORO_PYTHON_CONSOLE) + " session.pycon"));
#else
    // A build without the Python module cannot run the session; it is left as it stands.
    return body;
#endif
  }

  std::string Output(const std::string& command) const {
    const std::string bin = fs::path(VELKORO_CLI).parent_path().string();
    const std::string shell = "cd " + ShellQuoted(dir_.string()) +
                              " && unset NO_COLOR && PATH=" + ShellQuoted(bin) +
                              ":\"$PATH\" && exec 2>&1 </dev/null && " + command;
    std::string output;
    FILE* pipe = popen(shell.c_str(), "r");
    if (!pipe) return "cannot run " + command;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    std::string text;
    for (size_t i = 0; i < output.size(); ++i) {
      if (output.compare(i, 2, "\r\n") != 0) text += output[i];
    }
    return text;
  }

  fs::path document_;
  const test::ScratchFolder scratch_{"velkoro-docs"};
  const fs::path dir_ = scratch_.path();
};

std::vector<std::string> Documents() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(VELKORO_DOCS_DIR)) {
    if (entry.path().extension() == ".md") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Compares the document with what it should read, or writes that when updating.
void Check(const fs::path& document, const std::string& expected) {
  const std::string actual = ReadAll(document);
  if (Updating()) {
    if (actual != expected) std::ofstream(document, std::ios::binary) << expected;
    return;
  }
  const std::vector<std::string> have = TextLines(actual), want = TextLines(expected);
  size_t line = 0;
  while (line < have.size() && line < want.size() && have[line] == want[line]) ++line;
  if (actual == expected) return;
  ADD_FAILURE() << document.filename().string() << " differs from line " << line + 1
                << " on: it reads\n"
                << (line < have.size() ? have[line] : "(the end)") << "\nbut the run gives\n"
                << (line < want.size() ? want[line] : "(the end)")
                << "\nscripts/update-docs rewrites it.";
}

class DocsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DocsTest, CommandsPrintWhatTheDocumentShows) {
  const fs::path document = fs::path(VELKORO_DOCS_DIR) / GetParam();
  DocumentRun run(document);
  Check(document, run.Expected());
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsTest, ::testing::ValuesIn(Documents()),
                         [](const ::testing::TestParamInfo<std::string>& test) {
                           // A test's name takes ASCII letters and digits only; a file name's
                           // other bytes, UTF-8 ones too, become underscores.
                           const auto ascii_alnum = [](char c) {
                             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                    (c >= '0' && c <= '9');
                           };
                           std::string name = test.param.substr(0, test.param.find('.'));
                           std::replace_if(
                               name.begin(), name.end(), [&](char c) { return !ascii_alnum(c); },
                               '_');
                           return name;
                         });

TEST(PropertyReference, IsWhatTheGeneratorMakesOfThePropertyTable) {
  FILE* pipe = popen(ShellQuoted(VELKORO_PROPERTY_REFERENCE).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string reference;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) reference.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  Check(fs::path(VELKORO_DOCS_DIR) / "properties.md", reference);
}

}  // namespace
}  // namespace velkoro
