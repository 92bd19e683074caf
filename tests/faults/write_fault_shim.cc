// Preloaded into the velkoro command by the fault tests (LD_PRELOAD) to play the file system:
//   VELKORO_FAIL_WRITE_AFTER=N   writes to regular files fail with ENOSPC once N bytes went out
//   VELKORO_PAUSE_WRITE=PATH     the first write to a regular file creates PATH.ready, then waits
//                                until PATH exists
//   VELKORO_NO_TMPFILE=1         the file system has no unnamed files (open with O_TMPFILE fails)
//   VELKORO_FAIL_FSYNC=file      fsync and fdatasync of regular files fail with EIO
//   VELKORO_FAIL_FSYNC=folder    the same for folders

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);
using OpenFn = int (*)(const char*, int, ...);
using SyncFn = int (*)(int);

std::atomic<long long> g_written{0};
std::atomic<bool> g_paused{false};

// Standard error stays writable, so that the command can still say what went wrong.
bool IsRegularFile(int fd) {
  if (fd == STDERR_FILENO) return false;
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

void PauseOnce() {
  const char* path = getenv("VELKORO_PAUSE_WRITE");
  if (!path || g_paused.exchange(true)) return;
  const std::string ready = std::string(path) + ".ready";
  const auto real_open = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  const int fd = real_open(ready.c_str(), O_CREAT | O_WRONLY, 0600);
  if (fd >= 0) close(fd);
  while (access(path, F_OK) != 0) usleep(1000);
}

int Open(const char* name, const char* path, int flags, va_list args) {
  mode_t mode = 0;
  if (flags & (O_CREAT | __O_TMPFILE)) mode = static_cast<mode_t>(va_arg(args, int));
  const char* no_tmpfile = getenv("VELKORO_NO_TMPFILE");
  if ((flags & O_TMPFILE) == O_TMPFILE && no_tmpfile && *no_tmpfile == '1') {
    errno = EOPNOTSUPP;
    return -1;
  }
  return reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, name))(path, flags, mode);
}

// True when VELKORO_FAIL_FSYNC says a sync of what fd is open on fails.
bool SyncFails(int fd) {
  const char* what = getenv("VELKORO_FAIL_FSYNC");
  struct stat st;
  if (!what || fstat(fd, &st) != 0) return false;
  return (strcmp(what, "file") == 0 && S_ISREG(st.st_mode)) ||
         (strcmp(what, "folder") == 0 && S_ISDIR(st.st_mode));
}

int Sync(const char* name, int fd) {
  if (SyncFails(fd)) {
    errno = EIO;
    return -1;
  }
  return reinterpret_cast<SyncFn>(dlsym(RTLD_NEXT, name))(fd);
}

}  // namespace

extern "C" int fsync(int fd) { return Sync("fsync", fd); }
extern "C" int fdatasync(int fd) { return Sync("fdatasync", fd); }

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const WriteFn real = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
  if (size > 0 && IsRegularFile(fd)) {
    PauseOnce();
    if (const char* limit = getenv("VELKORO_FAIL_WRITE_AFTER")) {
      const long long room = atoll(limit) - g_written.load();
      if (room <= 0) {
        errno = ENOSPC;
        return -1;
      }
      if (static_cast<long long>(size) > room) size = static_cast<size_t>(room);
    }
  }
  const ssize_t written = real(fd, data, size);
  if (written > 0 && IsRegularFile(fd)) g_written += written;
  return written;
}

extern "C" int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const int fd = Open("open", path, flags, args);
  va_end(args);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const int fd = Open("open64", path, flags, args);
  va_end(args);
  return fd;
}
