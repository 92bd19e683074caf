#pragma once
// Text files as the control reads and writes them: CP932 on disk, UTF-8 in memory.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoro {

// CP932 <-> UTF-8. A character the target cannot hold becomes "?", as the host platform's
// conversion does; an undecodable CP932 byte also becomes "?".
std::string Cp932ToUtf8(std::string_view bytes);
std::string Utf8ToCp932(std::string_view text);

// One iconv converter kept for many conversions, for a writer of many lines. Where the system
// has no such converter the text is copied unchanged.
class TextConverter {
 public:
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;
  ~TextConverter();
  // Appends the conversion of input to out. An input sequence that fails to convert is skipped
  // and replaced by "?".
  void Convert(std::string_view input, std::string& out);

 protected:
  // skip_bytes tells how many input bytes to drop for a failing sequence.
  TextConverter(const char* to, const char* from, size_t (*skip_bytes)(std::string_view rest));

 private:
  void* cd_;
  size_t (*skip_bytes_)(std::string_view rest);
};

class Cp932Encoder : public TextConverter {
 public:
  Cp932Encoder();  // UTF-8 to CP932
};
// UTF-8 to the character set iconv knows by `charset` (EUC-JP, SHIFT_JIS...).
class Utf8Encoder : public TextConverter {
 public:
  explicit Utf8Encoder(const char* charset);
};
class Cp932Decoder : public TextConverter {
 public:
  Cp932Decoder();  // CP932 to UTF-8
};

// How a text file is written: CP932 as the control has always written it, or UTF-8, which most
// tools outside Japanese spreadsheets expect, with or without a byte-order mark (spreadsheets
// take a file for UTF-8 only with one).
enum class TextEncoding { kCp932, kUtf8, kUtf8WithBom };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A text file a user wrote: UTF-8 when it starts with a byte-order mark (which is dropped) or is
// valid UTF-8 throughout, CP932 otherwise.
std::string DecodeUserText(std::string_view bytes);

// How DecodeUserText and DecodeUserLines read a file. A file is read one way throughout; the
// last kind is CP932 taken for a file whose UTF-8 characters outnumber its broken ones, most
// likely UTF-8 with a stray byte, which a person wants to be told of.
enum class UserTextEncoding { kUtf8WithBom, kUtf8, kCp932, kCp932ThoughMostlyUtf8 };
UserTextEncoding DetectUserTextEncoding(std::string_view bytes);

// The lines of a text file a user wrote (as SplitLines splits them), split before they are
// decoded as DecodeUserText decodes the file: no CP932 trail byte is a CR or an LF, so a broken
// character at the end of a line never takes the line end with it.
std::vector<std::string> DecodeUserLines(std::string_view bytes);

// Splits text into lines ending at CR LF, at a lone CR or at a lone LF. A last line without an
// ending counts; an ending at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// How much of a file a user gives is read: far more than any real bag, definition file or script
// holds, and little enough that a wrong file name fails at once instead of eating the memory.
inline constexpr size_t kMaxInputFileBytes = size_t{64} << 20;
inline constexpr size_t kMaxInputLineBytes = size_t{1} << 20;
// The limits as people read them, for messages.
std::string SizeText(size_t bytes);

// The bytes of a regular file, or nothing when it cannot be opened (missing, no access); the
// system's reason then goes to *open_error when given. A path that names no regular file (a
// folder, a pipe, a device, a socket) or a file larger than `limit` raises the platform's
// path/file access error with a description naming the file and the reason or the limit. A pipe
// or a device is never opened for reading, so nothing waits for a writer.
std::optional<std::string> ReadFileBytes(const std::string& path, size_t limit = kMaxInputFileBytes,
                                         int* open_error = nullptr);

}  // namespace velkoro
