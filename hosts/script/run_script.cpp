#include "run_script.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/text_file.h"
#include "script_parser.h"
#include "script_runner.h"

namespace velkoro::script {
namespace {

// The statement of a line, nothing for a blank or comment line; a malformed line is reported.
std::optional<Statement> ReadStatement(const std::string& line, size_t number, std::ostream& out,
                                       std::ostream& err, bool& malformed) {
  if (IsBlankOrComment(line)) return std::nullopt;
  try {
    return ParseStatement(line);
  } catch (const SyntaxError& error) {
    out.flush();
    err << "syntax error at line " << number << ": " << error.what() << std::endl;
    malformed = true;
    return std::nullopt;
  }
}

enum class LineRead { kLine, kEnd, kTooLong };

// A line up to its "\n", like std::getline, but never longer than a script line may be: a stream
// without line breaks (a device, a binary file) is refused instead of filling the memory.
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return any ? LineRead::kLine : LineRead::kEnd;
    any = true;
    if (c == '\n') return LineRead::kLine;
    if (line.size() == kMaxInputLineBytes) return LineRead::kTooLong;
    line += static_cast<char>(c);
  }
}

}  // namespace

int RunScript(std::istream& in, std::ostream& out, std::ostream& err) {
  ScriptRunner runner(out);
  std::string line;
  bool malformed = false;
  for (size_t number = 1;; ++number) {
    const LineRead read = ReadLine(in, line);
    if (read == LineRead::kEnd) break;
    if (read == LineRead::kTooLong) {
      out.flush();
      err << "syntax error at line " << number << ": the line is longer than "
          << SizeText(kMaxInputLineBytes) << ", the most a script line may hold" << std::endl;
      return kScriptSyntaxError;
    }
    auto statement = ReadStatement(line, number, out, err, malformed);
    if (malformed) return kScriptSyntaxError;
    if (statement) runner.Execute(*statement);
  }
  return runner.AnyStatementFailed() ? kScriptStatementFailed : kScriptOk;
}

}  // namespace velkoro::script
