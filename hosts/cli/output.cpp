#include "output.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string_view>

#include "platform/text_file.h"

namespace velkoro::cli {
namespace {

// Standard output written with the system's own calls, so that a failure (a full disk, a closed
// descriptor, an I/O error) is known with its reason instead of being lost in a stream's flags.
// On a terminal every line goes out at once, as a person expects to see it.
// How many bytes at the start of text are whole UTF-8 characters: a sequence cut at the end of
// a buffer waits for the rest of it.
size_t WholeCharacters(std::string_view text) {
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? text.size() - back : text.size();
  }
  return text.size();
}

class CheckedOutputBuffer final : public std::streambuf {
 public:
  explicit CheckedOutputBuffer(int fd) : fd_(fd), line_buffered_(::isatty(fd) == 1) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }

  int first_error() const { return first_error_; }

  // From now on the text is converted from UTF-8 before it is written.
  void EncodeAs(const std::string& charset) {
    sync();
    encoder_ = std::make_unique<Utf8Encoder>(charset.c_str());
  }
  // Writes out a character cut short at the very end too, as what the converter makes of it.
  void WriteRest() {
    sync();
    if (pending_.empty() || !encoder_) return;
    std::string converted;
    encoder_->Convert(pending_, converted);
    pending_.clear();
    WriteBytes(converted);
  }

 protected:
  int_type overflow(int_type c) override {
    if (WriteOut() != 0) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    if (line_buffered_ && c == '\n') return WriteOut() == 0 ? c : traits_type::eof();
    return c;
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = 0;
    while (done < n) {
      if (pptr() == epptr() && WriteOut() != 0) return done;
      std::streamsize room = epptr() - pptr();
      std::streamsize chunk = std::min(room, n - done);
      std::memcpy(pptr(), s + done, static_cast<size_t>(chunk));
      pbump(static_cast<int>(chunk));
      done += chunk;
    }
    if (line_buffered_ && std::memchr(s, '\n', static_cast<size_t>(n))) WriteOut();
    return done;
  }

  int sync() override { return WriteOut(); }

 private:
  int WriteOut() {
    const std::string_view buffered(pbase(), static_cast<size_t>(pptr() - pbase()));
    if (encoder_) {
      pending_.append(buffered);
      const size_t whole = WholeCharacters(pending_);
      std::string converted;
      encoder_->Convert(std::string_view(pending_).substr(0, whole), converted);
      pending_.erase(0, whole);
      WriteBytes(converted);
    } else {
      WriteBytes(buffered);
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return first_error_ == 0 ? 0 : -1;
  }

  void WriteBytes(std::string_view bytes) {
    while (!bytes.empty() && first_error_ == 0) {
      ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) {
        first_error_ = errno;
        break;
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }

  char buffer_[16 * 1024];
  int fd_;
  bool line_buffered_;
  int first_error_ = 0;
  std::unique_ptr<Utf8Encoder> encoder_;  // none: the text is written as it is, UTF-8
  std::string pending_;                   // the start of a character cut by the buffer's end
};

CheckedOutputBuffer* g_stdout = nullptr;
std::streambuf* g_previous = nullptr;
CheckedOutputBuffer* g_stderr = nullptr;  // only while output is converted

// Character set names as locales give them, compared without case, "-" or "_".
std::string Squeezed(std::string_view name) {
  std::string squeezed;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    squeezed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return squeezed;
}

}  // namespace

std::optional<std::string> JapaneseLocaleCharset() {
  // The locale is only looked at, never made the process's own, so that nothing else the
  // command does depends on it.
  std::string charset;
  if (locale_t locale = ::newlocale(LC_CTYPE_MASK, "", locale_t{}); locale != locale_t{}) {
    charset = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
  }
  static constexpr std::string_view kJapanese[] = {"EUCJP",     "EUCJPMS",    "EUCJISX0213",
                                                   "SHIFTJIS",  "SJIS",       "SHIFTJISX0213",
                                                   "CP932",     "WINDOWS31J"};
  const std::string squeezed = Squeezed(charset);
  for (std::string_view japanese : kJapanese) {
    if (squeezed == japanese) return charset;
  }
  return std::nullopt;
}

void EncodeOutputAs(const std::string& charset) {
  if (g_stdout) g_stdout->EncodeAs(charset);
  if (!g_stderr) {
    // Lives until the process ends, as standard output's buffer does.
    g_stderr = new CheckedOutputBuffer(STDERR_FILENO);
    std::cerr.flush();
    std::cerr.rdbuf(g_stderr);
  }
  g_stderr->EncodeAs(charset);
}

OutputError::OutputError(const std::string& what_written, int system_error)
    : std::runtime_error("cannot write " + what_written + ": " + std::strerror(system_error)),
      system_error_(system_error) {}

std::string OutputAdvice(const OutputError& error) {
  switch (error.system_error()) {
    case EEXIST:
      return "use --overwrite to replace it";
    case ENOSPC:
    case EDQUOT:
      return "free some space on that file system, or write somewhere else";
    case ENOENT:
    case ENOTDIR:
      return "the folder does not exist: create it first or choose another one";
    case EACCES:
    case EPERM:
    case EROFS:
      return "choose a file you may write, in a folder you may write to";
    case EISDIR:
      return "that is a folder: give the name of a file";
    default:
      return "";
  }
}

void CheckStandardOutput() {
  // Lives until the process ends: the runtime flushes std::cout once more on its way out.
  static CheckedOutputBuffer* const buffer = new CheckedOutputBuffer(STDOUT_FILENO);
  g_stdout = buffer;
  g_previous = std::cout.rdbuf(buffer);
}

void FinishStandardOutput() {
  if (g_stderr) g_stderr->WriteRest();
  if (!g_stdout) return;
  std::cout.flush();
  g_stdout->WriteRest();
  int error = g_stdout->first_error();
  std::cout.rdbuf(g_previous);
  g_stdout = nullptr;
  // Some file systems report a lost write only when the file is closed. A descriptor that was
  // never open and never written to is no failure.
  if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) error = errno;
  if (error != 0) throw OutputError("standard output", error);
}

}  // namespace velkoro::cli
