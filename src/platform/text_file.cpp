#include "platform/text_file.h"

#include <iconv.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/text.h"

namespace velkoro {
namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts with iconv; an input sequence that fails to convert is skipped and replaced by "?".
// skip_bytes tells how many input bytes to drop for a failing sequence.
std::string Convert(std::string_view input, const char* to, const char* from,
                    size_t (*skip_bytes)(std::string_view rest)) {
  std::unique_ptr<void, IconvCloser> cd(iconv_open(to, from));
  if (cd.get() == reinterpret_cast<void*>(-1)) {
    cd.release();
    return std::string(input);
  }
  std::string out;
  out.reserve(input.size() * 3 / 2 + 16);
  char* in = const_cast<char*>(input.data());
  size_t in_left = input.size();
  char buffer[4096];
  while (in_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t rc = iconv(static_cast<iconv_t>(cd.get()), &in, &in_left, &dst, &dst_left);
    out.append(buffer, dst - buffer);
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      size_t skip = skip_bytes(std::string_view(in, in_left));
      in += skip;
      in_left -= skip;
      out += '?';
      iconv(static_cast<iconv_t>(cd.get()), nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

size_t SkipCp932(std::string_view rest) {
  unsigned char lead = static_cast<unsigned char>(rest[0]);
  bool double_byte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  return double_byte && rest.size() >= 2 ? 2 : 1;
}

size_t SkipUtf8(std::string_view rest) {
  size_t len = CodePointAt(rest, 1).size();
  return len == 0 ? 1 : len;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
  return Convert(bytes, "UTF-8", "CP932", SkipCp932);
}

std::string Utf8ToCp932(std::string_view text) {
  return Convert(text, "CP932", "UTF-8", SkipUtf8);
}

std::string EncodeText(std::string_view text, TextEncoding encoding) {
  return encoding == TextEncoding::kCp932 ? Utf8ToCp932(text) : std::string(text);
}

std::string DecodeUserText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return std::string(bytes.substr(kUtf8Bom.size()));
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Cp932ToUtf8(bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace velkoro
