#include "platform/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>

namespace velkoro {
namespace fs = std::filesystem;
namespace {

// Bytes gathered before they go to the file in one write.
constexpr size_t kBufferSize = 64 * 1024;
// Tries at a fresh name for our file; each name has 48 random bits, so a clash is all but
// impossible and the limit only stops a folder that refuses every name for another reason.
constexpr int kNameTries = 16;
// Links followed from the target before giving up, as the system's own limit does.
constexpr int kMaxLinks = 40;

PlatformError ErrorFor(int system_error) {
  switch (system_error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return PlatformError::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return PlatformError::kPermissionDenied;
    case EEXIST:
      return PlatformError::kFileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return PlatformError::kDiskFull;
    default:
      return PlatformError::kDeviceIoError;
  }
}

[[noreturn]] void RaiseFileError(int system_error) {
  throw FileError(ErrorFor(system_error), system_error);
}

// ---- Names of our files, removed when a signal ends the process ----
//
// An unnamed file vanishes with the process whatever ends it. A named one (where the file system
// has no unnamed files, and for the moment between naming and renaming) would stay behind when
// the user presses Ctrl-C, so the usual terminating signals remove it first and then end the
// process as they would have.

constexpr size_t kNameSlots = 64;
std::array<std::atomic<const char*>, kNameSlots> g_own_names{};

void RemoveOwnFilesAndDie(int signal_number) {
  for (auto& slot : g_own_names) {
    if (const char* name = slot.load()) ::unlink(name);
  }
  // SA_RESETHAND has put the previous (default) action back.
  ::raise(signal_number);
}

void InstallSignalCleanup() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      struct sigaction previous {};
      if (::sigaction(signal_number, nullptr, &previous) != 0) continue;
      // A program that handles or ignores the signal itself keeps doing so.
      if (previous.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = RemoveOwnFilesAndDie;
      action.sa_flags = SA_RESETHAND;
      sigemptyset(&action.sa_mask);
      ::sigaction(signal_number, &action, nullptr);
    }
  });
}

void RememberOwnName(const std::string& name) {
  InstallSignalCleanup();
  for (auto& slot : g_own_names) {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, name.c_str())) return;
  }
  // More writers at once than slots: this file is still removed on every ordinary path.
}

void ForgetOwnName(const std::string& name) {
  for (auto& slot : g_own_names) {
    const char* mine = name.c_str();
    if (slot.compare_exchange_strong(mine, nullptr)) return;
  }
}

// ---- Paths ----

// The path with every link at its end followed, so that the link itself stays as it is.
std::string FollowLinks(std::string path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    std::error_code ec;
    fs::path to = fs::read_symlink(path, ec);
    if (ec) RaiseFileError(ec.value());
    path = to.is_absolute() ? to.string() : (fs::path(path).parent_path() / to).string();
  }
  RaiseFileError(ELOOP);
}

// Names the system gives to what is already open or attached (/dev/stdout, /dev/fd/3,
// /proc/self/fd/1): written as they are, even when they lead to an ordinary file, as a shell's
// redirection made it.
bool IsSystemPath(const std::string& path) {
  return path.starts_with("/dev/") || path.starts_with("/proc/");
}

std::string FolderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

std::string FreshName(const std::string& folder) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string name = ".velkoro-";
  for (int i = 0; i < 12; ++i) name += kHex[digit(random)];
  return (fs::path(folder) / (name + ".tmp")).string();
}

// Unnamed files are linked by their /proc name; without /proc they cannot be published.
bool CanLinkUnnamedFiles() {
  return ::access("/proc/self/fd", X_OK) == 0;
}

void SyncFolder(const std::string& folder) {
  // So that the new name survives a crash too. A folder that cannot be synced (some network file
  // systems) has still received the name; that is no reason to fail.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileError::FileError(PlatformError error, int system_error)
    : AutomationError(RaisedNumber(error), std::string(Description(error))),
      error_(error),
      system_error_(system_error) {}

bool RegularFileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

ReplacingFileWriter::ReplacingFileWriter(const std::string& path, bool overwrite)
    : overwrite_(overwrite) {
  if (path.empty()) RaiseFileError(ENOENT);
  struct stat existing {};
  bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) RaiseFileError(EISDIR);
  if (exists && (!S_ISREG(existing.st_mode) || IsSystemPath(path))) {
    // Opened by the name given: /dev/stdout and its kind lead to a descriptor, not a path.
    target_ = path;
    OpenInPlace();
    return;
  }
  target_ = FollowLinks(path);
  folder_ = FolderOf(target_);
  exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !overwrite_) RaiseFileError(EEXIST);
  // A file the caller may not write is not replaced either.
  if (exists && ::access(target_.c_str(), W_OK) != 0) RaiseFileError(errno);
  OpenOwnFile();
  if (exists) {
    // The new file takes the place of the old one with its permissions and, where the system
    // allows it, its owner.
    // The owner first: a change of owner drops the set-user-ID bits the mode then restores.
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) errno = 0;
    ::fchmod(fd_, existing.st_mode & 07777);
  }
}

void ReplacingFileWriter::OpenInPlace() {
  // A device or a pipe is not a file to replace: it is written as it is, as any program would.
  fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) RaiseFileError(errno);
  in_place_ = true;
}

void ReplacingFileWriter::OpenOwnFile() {
  // 0666 lets the umask decide, as for any new file.
  if (CanLinkUnnamedFiles()) {
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      unnamed_ = true;
      return;
    }
    // File systems without unnamed files say so in one of these ways; others are real failures.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) RaiseFileError(errno);
  }
  for (int i = 0; i < kNameTries; ++i) {
    std::string candidate = FreshName(folder_);
    // O_EXCL never takes over an existing file.
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      own_name_ = std::move(candidate);
      RememberOwnName(own_name_);
      return;
    }
    if (errno != EEXIST) RaiseFileError(errno);
  }
  RaiseFileError(EEXIST);
}

ReplacingFileWriter::~ReplacingFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!own_name_.empty()) {
    ::unlink(own_name_.c_str());
    ForgetOwnName(own_name_);
  }
}

void ReplacingFileWriter::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

void ReplacingFileWriter::Flush() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno);
    }
    rest.remove_prefix(static_cast<size_t>(written));
  }
  buffer_.clear();
}

void ReplacingFileWriter::Commit() {
  Flush();
  // On disk before it is published, so that a crash leaves either the old file or the whole new
  // one. A device or a pipe has nothing to sync.
  if (!in_place_ && ::fsync(fd_) != 0) RaiseFileError(errno);
  if (!in_place_) Publish();
  const int fd = fd_;
  fd_ = -1;
  // Some file systems report a failed write only here.
  if (::close(fd) != 0 && errno != EINTR) RaiseFileError(errno);
  if (!in_place_) SyncFolder(folder_);
}

void ReplacingFileWriter::Publish() {
  if (unnamed_) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    // A new name is taken only while it is free; with overwrite, a free name too is taken this
    // way, and an existing one is replaced through a name of our own.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return;
    }
    if (errno != EEXIST || !overwrite_) RaiseFileError(errno);
    for (int i = 0; i < kNameTries && own_name_.empty(); ++i) {
      std::string candidate = FreshName(folder_);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        own_name_ = std::move(candidate);
        RememberOwnName(own_name_);
      } else if (errno != EEXIST) {
        RaiseFileError(errno);
      }
    }
    if (own_name_.empty()) RaiseFileError(EEXIST);
  }
  PublishNamed();
}

void ReplacingFileWriter::PublishNamed() {
  if (overwrite_) {
    if (std::rename(own_name_.c_str(), target_.c_str()) != 0) RaiseFileError(errno);
  } else if (::link(own_name_.c_str(), target_.c_str()) != 0) {
    // A file system without hard links can still refuse to replace in the rename itself.
    if (errno != EPERM && errno != EOPNOTSUPP) RaiseFileError(errno);
    if (::renameat2(AT_FDCWD, own_name_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) !=
        0) {
      RaiseFileError(errno);
    }
  } else {
    ::unlink(own_name_.c_str());
  }
  ForgetOwnName(own_name_);
  own_name_.clear();
}

}  // namespace velkoro
