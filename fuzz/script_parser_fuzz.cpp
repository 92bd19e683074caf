// Feeds arbitrary lines to the script parser. A malformed line must end in a syntax error, and a
// literal that parses must print back to text that parses to the same value.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "literal.h"
#include "script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  using namespace velkoro::script;
  if (!IsBlankOrComment(line)) {
    try {
      ParseStatement(line);
    } catch (const SyntaxError&) {
    }
  }
  try {
    velkoro::Variant value = ParseLiteral(line);
    if (!(ParseLiteral(FormatLiteral(value)) == value)) __builtin_trap();
  } catch (const SyntaxError&) {
  }
  return 0;
}
