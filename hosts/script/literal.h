#pragma once
// Values written the way a script reads them, so that any printed value can be pasted back:
//   12 (16-bit)  12& (32-bit)  1.5 or 2.0 (double)  "a""b\r\n" (string)  True  False  Empty  Null
//   #2024/05/06# and #2024/05/06 12:30:00# (dates)
// Objects have no literal; they print as {Name=LITERAL, ...} for inspection.

#include <string>
#include <string_view>

#include "platform/variant.h"

namespace velkoro::script {

std::string FormatLiteral(const Variant& value);
// A string literal: double quotes, a quote doubled, CR, LF, tab, backspace and backslash escaped.
std::string QuoteString(std::string_view text);
// A 32-bit value as eight upper-case hexadecimal digits.
std::string Hex8(int32_t value);

}  // namespace velkoro::script
