#pragma once
// UTF-8 text measured in code points, as every rule that counts characters does.

#include <cstddef>
#include <string>
#include <string_view>

namespace velkoro {

size_t CodePointCount(std::string_view text);
// The first n code points of text.
std::string_view FirstCodePoints(std::string_view text, size_t n);
// The code point at a 1-based position as its UTF-8 bytes (empty beyond the end).
std::string_view CodePointAt(std::string_view text, size_t position);
// Byte offset of a 1-based code point position (text.size() beyond the end).
size_t ByteOffsetOf(std::string_view text, size_t position);
bool IsValidUtf8(std::string_view text);
// The bytes a converter steps over at a sequence it cannot convert at the start of rest: the
// lead byte and the continuation bytes that really follow it, never more than the lead announces,
// so a sequence cut short never swallows the CR, comma or letter after it. At least 1.
size_t BrokenSequenceLength(std::string_view rest);
// ASCII letters upper-cased; other characters unchanged.
std::string UpperAscii(std::string_view text);
// True when the texts differ at most in the letter case of ASCII letters, as hosts match names.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Every letter upper-cased as the platform's text conversion does (Unicode's simple case
// mapping: ä gives Ä, ａ gives Ａ); bytes that are no UTF-8 are kept as they are.
std::string UpperText(std::string_view text);
// Leading and trailing ASCII spaces removed.
std::string_view TrimSpaces(std::string_view text);

}  // namespace velkoro
