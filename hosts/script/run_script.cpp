#include "run_script.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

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

}  // namespace

int RunScript(std::istream& in, std::ostream& out, std::ostream& err) {
  ScriptRunner runner(out);
  std::string line;
  bool malformed = false;
  for (size_t number = 1; std::getline(in, line); ++number) {
    auto statement = ReadStatement(line, number, out, err, malformed);
    if (malformed) return kScriptSyntaxError;
    if (statement) runner.Execute(*statement);
  }
  return kScriptOk;
}

}  // namespace velkoro::script
