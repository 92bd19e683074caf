#include "output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace velkoro::cli {
namespace {

// Standard output written with the system's own calls, so that a failure (a full disk, a closed
// descriptor, an I/O error) is known with its reason instead of being lost in a stream's flags.
// On a terminal every line goes out at once, as a person expects to see it.
class CheckedOutputBuffer final : public std::streambuf {
 public:
  explicit CheckedOutputBuffer(int fd) : fd_(fd), line_buffered_(::isatty(fd) == 1) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }

  int first_error() const { return first_error_; }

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
    const char* next = pbase();
    while (next < pptr()) {
      ssize_t written = ::write(fd_, next, static_cast<size_t>(pptr() - next));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) {
        if (first_error_ == 0) first_error_ = errno;
        break;
      }
      next += written;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return first_error_ == 0 ? 0 : -1;
  }

  char buffer_[16 * 1024];
  int fd_;
  bool line_buffered_;
  int first_error_ = 0;
};

CheckedOutputBuffer* g_stdout = nullptr;
std::streambuf* g_previous = nullptr;

}  // namespace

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
  if (!g_stdout) return;
  std::cout.flush();
  int error = g_stdout->first_error();
  std::cout.rdbuf(g_previous);
  g_stdout = nullptr;
  // Some file systems report a lost write only when the file is closed. A descriptor that was
  // never open and never written to is no failure.
  if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) error = errno;
  if (error != 0) throw OutputError("standard output", error);
}

}  // namespace velkoro::cli
