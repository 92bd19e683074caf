/*
 * Steps through, checks and upper-cases UTF-8 held in plain byte strings. The position functions
 * go by lead bytes: ByteOffsetOf hops from lead to lead, and FirstCodePoints and CodePointAt cut
 * their views at its offsets. IsValidUtf8 is the strict test, which UpperText applies to each
 * sequence before decoding, mapping and encoding it again. Returned views point into the caller's
 * text, so they live no longer than it does.
 */
#include "platform/text.h"

#include <locale.h>
#include <wctype.h>

namespace velkoro {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length the lead byte announces; the bytes after it may be missing or wrong, so callers clamp
// or check.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // a stray byte counts as one character
}

// Needs a complete sequence of one to four bytes, since its size picks the mask that strips the
// length bits from the lead. E3 81 82 starts as 3, becomes 0xC1 and ends as 0x3042.
char32_t DecodeSequence(std::string_view seq) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = static_cast<unsigned char>(seq[0]) & kLeadMask[seq.size()];
  for (size_t k = 1; k < seq.size(); ++k) {
    code = (code << 6) | (static_cast<unsigned char>(seq[k]) & 0x3F);
  }
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  auto byte = [&](char32_t b) { out.push_back(static_cast<char>(b)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

}  // namespace

size_t ByteOffsetOf(std::string_view text, size_t position) {
  size_t offset = 0;
  for (size_t cp = 1; cp < position && offset < text.size(); ++cp) {
    offset += SequenceLength(static_cast<unsigned char>(text[offset]));
  }
  // A last sequence cut short can carry offset past the end, hence the clamp.
  return offset < text.size() ? offset : text.size();
}

size_t CodePointCount(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text) {
    if (!IsContinuation(c)) ++n;
  }
  return n;
}

std::string_view FirstCodePoints(std::string_view text, size_t n) {
  return text.substr(0, ByteOffsetOf(text, n + 1));
}

std::string_view CodePointAt(std::string_view text, size_t position) {
  if (position == 0) return {};
  size_t offset = ByteOffsetOf(text, position);
  if (offset >= text.size()) return {};
  size_t len = SequenceLength(static_cast<unsigned char>(text[offset]));
  return text.substr(offset, len);
}

// E3 81 followed by a comma announces three bytes but gives 2, as the comma continues nothing.
size_t BrokenSequenceLength(std::string_view rest) {
  if (rest.empty()) return 1;
  const size_t announced = SequenceLength(static_cast<unsigned char>(rest[0]));
  size_t length = 1;
  while (length < announced && length < rest.size() &&
         IsContinuation(static_cast<unsigned char>(rest[length]))) {
    ++length;
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // C0 and C1 could only begin overlong forms and F5 upward would pass U+10FFFF, so they get 0,
    // as does a stray continuation byte.
    size_t len = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c & 0xF0) == 0xE0 ? 3
                                                        : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
    }
    if (len == 3) {
      unsigned char c1 = static_cast<unsigned char>(text[i + 1]);
      // After E0, a second byte below A0 is an overlong form; after ED, one from A0 up encodes a
      // surrogate.
      if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0)) return false;
    } else if (len == 4) {
      unsigned char c1 = static_cast<unsigned char>(text[i + 1]);
      // F0 needs at least 90 to reach U+10000, and F4 must stay below 90 to end at U+10FFFF.
      if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90)) return false;
    }
    i += len;
  }
  return true;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

std::string UpperText(std::string_view text) {
  // The C.UTF-8 locale is built into the C library and carries Unicode's simple case mapping.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (!unicode) return UpperAscii(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // substr stops at the end of text, so a sequence cut short there is shorter than announced and
    // fails the check below.
    std::string_view seq = text.substr(i, SequenceLength(static_cast<unsigned char>(text[i])));
    i += seq.size();
    if (!IsValidUtf8(seq)) {
      out += UpperAscii(seq);  // a broken sequence is kept byte for byte
      continue;
    }
    AppendUtf8(out, static_cast<char32_t>(towupper_l(static_cast<wint_t>(DecodeSequence(seq)),
                                                      unicode)));
  }
  return out;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace velkoro
