/*
 * Reads whole files within a size limit, turns user-written bytes into UTF-8 text or lines, and
 * converts between UTF-8 and other character sets through iconv. DetectUserTextEncoding judges the
 * whole input once, and its answer decides whether the bytes are copied or decoded as CP932. All
 * conversions run through the loop in TextConverter::Convert; the encodings differ there only in
 * the function that says how far to skip at a broken sequence. ReadFileBytes checks type and size
 * by name, again on the open descriptor, and ReadAtMost then counts what really arrives.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "platform/text.h"

namespace velkoro {
namespace {

// Neither 0x7F nor anything below 0x40 is a trail byte, which leaves out the comma (0x2C), the
// colon (0x3A), CR and LF.
bool IsCp932Trail(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// A lead byte takes its trail with it only when the trail could be one, so that a broken
// character never swallows the comma, colon or line end after it.
size_t SkipCp932(std::string_view rest) {
  // rest must not be empty. For 0x83 0x2C the answer is 1, so the comma is still converted; for
  // 0x83 0x41 it is 2.
  unsigned char lead = static_cast<unsigned char>(rest[0]);
  bool double_byte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  return double_byte && rest.size() >= 2 && IsCp932Trail(static_cast<unsigned char>(rest[1]))
             ? 2
             : 1;
}

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of rest, or 0.
size_t Utf8SequenceLength(std::string_view rest) {
  const unsigned char lead = static_cast<unsigned char>(rest[0]);
  // 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upwards would pass U+10FFFF, so they
  // give 0, as a stray continuation byte does.
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  return length != 0 && rest.size() >= length && IsValidUtf8(rest.substr(0, length)) ? length : 0;
}

// True when the well-formed UTF-8 characters beyond ASCII outnumber the broken sequences.
bool MostlyUtf8(std::string_view bytes) {
  // ASCII bytes count for neither side. Two good characters and one stray byte give true; one of
  // each gives false, as a tie is not enough.
  size_t characters = 0, broken = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
    } else if (const size_t length = Utf8SequenceLength(bytes.substr(i))) {
      ++characters;
      i += length;
    } else {
      ++broken;
      i += BrokenSequenceLength(bytes.substr(i));
    }
  }
  return characters > broken;
}

std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

[[noreturn]] void RaiseReadError(const std::string& path, int error) {
  Raise(PlatformError::kPathFileAccessError,
        "cannot read '" + path + "': " + std::string(std::strerror(error)));
}

[[noreturn]] void RaiseTooLarge(const std::string& path, size_t limit) {
  Raise(PlatformError::kPathFileAccessError,
        "'" + path + "' is larger than " + SizeText(limit) + ", the most a file read may hold");
}

void RefuseUnlessReadable(const std::string& path, const struct stat& st, size_t limit) {
  if (!S_ISREG(st.st_mode)) {
    Raise(PlatformError::kPathFileAccessError,
          "'" + path + "' is " + std::string(KindOf(st.st_mode)) + ", not a file that can be read");
  }
  if (static_cast<uint64_t>(st.st_size) > limit) RaiseTooLarge(path, limit);
}

// A file may still grow while it is read, so the limit is checked on what arrives.
std::string ReadAtMost(int fd, const std::string& path, size_t limit) {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal that arrives before any data is no failure, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseReadError(path, errno);
    if (n == 0) return bytes;
    // Tested before appending, so bytes never holds more than limit: with 100 allowed and 64 held,
    // 36 more fit and 37 raise.
    if (bytes.size() + static_cast<size_t>(n) > limit) RaiseTooLarge(path, limit);
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

size_t SkipUtf8(std::string_view rest) { return BrokenSequenceLength(rest); }

}  // namespace

TextConverter::TextConverter(const char* to, const char* from,
                             size_t (*skip_bytes)(std::string_view rest))
    : cd_(iconv_open(to, from)), skip_bytes_(skip_bytes) {}

TextConverter::~TextConverter() {
  // iconv_open reports failure as -1, not as null, and that value must not reach iconv_close.
  if (cd_ != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(cd_));
}

void TextConverter::Convert(std::string_view input, std::string& out) {
  if (cd_ == reinterpret_cast<void*>(-1)) {
    out.append(input);
    return;
  }
  const iconv_t cd = static_cast<iconv_t>(cd_);
  char* in = const_cast<char*>(input.data());
  size_t in_left = input.size();
  char buffer[4096];
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t rc = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, sizeof buffer - dst_left);
    if (rc == static_cast<size_t>(-1)) {
      // A full buffer is no fault of the input: iconv has moved in and in_left, and the next pass
      // goes on from there. Other failures, such as a character cut off at the end of the input,
      // go on to the skip.
      if (errno == E2BIG) continue;
      // The skip must lie between 1 and in_left; with 0 the loop would stand still, and with more
      // in_left would wrap round.
      size_t skip = skip_bytes_(std::string_view(in, in_left));
      in += skip;
      in_left -= skip;
      out += '?';
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

Cp932Encoder::Cp932Encoder() : TextConverter("CP932", "UTF-8", SkipUtf8) {}

Utf8Encoder::Utf8Encoder(const char* charset) : TextConverter(charset, "UTF-8", SkipUtf8) {}

Cp932Decoder::Cp932Decoder() : TextConverter("UTF-8", "CP932", SkipCp932) {}

std::string Cp932ToUtf8(std::string_view bytes) {
  std::string out;
  // Two-byte characters mostly become three bytes, hence the half more: 100 bytes reserve 166.
  // Half-width katakana grow from one byte to three, and the string then grows as needed.
  out.reserve(bytes.size() * 3 / 2 + 16);
  Cp932Decoder().Convert(bytes, out);
  return out;
}

std::string Utf8ToCp932(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  Cp932Encoder().Convert(text, out);
  return out;
}

UserTextEncoding DetectUserTextEncoding(std::string_view bytes) {
  // Tested before validity, because the mark is itself valid UTF-8 and would otherwise stay in the
  // text. It decides alone, even when later bytes are broken.
  if (bytes.starts_with(kUtf8Bom)) return UserTextEncoding::kUtf8WithBom;
  if (IsValidUtf8(bytes)) return UserTextEncoding::kUtf8;
  return MostlyUtf8(bytes) ? UserTextEncoding::kCp932ThoughMostlyUtf8 : UserTextEncoding::kCp932;
}

std::string DecodeUserText(std::string_view bytes) {
  switch (DetectUserTextEncoding(bytes)) {
    case UserTextEncoding::kUtf8WithBom:
      return std::string(bytes.substr(kUtf8Bom.size()));
    case UserTextEncoding::kUtf8:
      return std::string(bytes);
    case UserTextEncoding::kCp932:
    case UserTextEncoding::kCp932ThoughMostlyUtf8:
      break;
  }
  return Cp932ToUtf8(bytes);
}

std::vector<std::string> DecodeUserLines(std::string_view bytes) {
  // The whole input is judged, not each line, since a CP932 line may happen to be valid UTF-8 on
  // its own.
  switch (DetectUserTextEncoding(bytes)) {
    case UserTextEncoding::kUtf8WithBom:
      return SplitLines(bytes.substr(kUtf8Bom.size()));
    case UserTextEncoding::kUtf8:
      return SplitLines(bytes);
    case UserTextEncoding::kCp932:
    case UserTextEncoding::kCp932ThoughMostlyUtf8:
      break;
  }
  std::vector<std::string> lines = SplitLines(bytes);
  Cp932Decoder decoder;
  for (std::string& line : lines) {
    std::string decoded;
    decoder.Convert(line, decoded);
    line = std::move(decoded);
  }
  return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF is stepped over as one ending, while two LFs in a row still give an empty line between
    // them.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string SizeText(size_t bytes) {
  // A unit is used only when it divides exactly, so no limit is misquoted: 65536 gives "64 KiB",
  // but 1536 gives "1536 bytes".
  if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes % (size_t{1} << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadFileBytes(const std::string& path, size_t limit, int* open_error) {
  auto cannot_open = [&](int error) -> std::optional<std::string> {
    if (open_error) *open_error = error;
    return std::nullopt;
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return cannot_open(errno);
  RefuseUnlessReadable(path, st, limit);
  // Not blocking, in case the name was swapped for a pipe since; checked again once open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return cannot_open(errno);
  std::string bytes;
  try {
    // The descriptor stands for the file really opened, which may not be the one stat saw under
    // that name.
    if (::fstat(fd, &st) != 0) RaiseReadError(path, errno);
    RefuseUnlessReadable(path, st, limit);
    bytes = ReadAtMost(fd, path, limit);
  } catch (...) {
    ::close(fd);
    // The checks and the read leave by exception, so the descriptor is closed here before the
    // error travels on.
    throw;
  }
  ::close(fd);
  return bytes;
}

}  // namespace velkoro
