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
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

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
// a signal ends the process, so every signal whose default action ends it removes the file
// first and then ends the process as it would have. SIGKILL cannot be caught: the name carries
// the process id instead, so that a later write into the folder can tell an orphan.

constexpr size_t kNameSlots = 64;
std::array<std::atomic<const char*>, kNameSlots> g_own_names{};

void RemoveOwnFilesAndDie(int signal_number) {
  for (auto& slot : g_own_names) {
    if (const char* name = slot.load()) ::unlink(name);
  }
  // SA_RESETHAND has put the previous (default) action back.
  ::raise(signal_number);
}

// The signals whose default action ends the process (with or without a core dump).
std::vector<int> TerminatingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                              SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                              SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                              SIGPROF, SIGPOLL, SIGPWR,    SIGSYS};
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

void InstallSignalCleanup() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int signal_number : TerminatingSignals()) {
      struct sigaction previous {};
      if (::sigaction(signal_number, nullptr, &previous) != 0) continue;
      // A program (or a sanitizer) that handles or ignores the signal itself keeps doing so.
      if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = RemoveOwnFilesAndDie;
      // The flag is the sign bit of the int sa_flags.
      action.sa_flags = static_cast<int>(SA_RESETHAND);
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

constexpr std::string_view kOwnPrefix = ".velkoro-";
constexpr std::string_view kOwnSuffix = ".tmp";
constexpr size_t kRandomDigits = 12;

// ".velkoro-PID-RANDOM.tmp": hidden, ours by its prefix, and telling which process made it.
std::string FreshName(const std::string& folder) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string name = std::string(kOwnPrefix) + std::to_string(::getpid()) + "-";
  for (size_t i = 0; i < kRandomDigits; ++i) name += kHex[digit(random)];
  return (fs::path(folder) / (name + std::string(kOwnSuffix))).string();
}

// The process that made a file named by FreshName; nothing for any other name.
std::optional<pid_t> MakerOf(std::string_view name) {
  if (!name.starts_with(kOwnPrefix) || !name.ends_with(kOwnSuffix)) return std::nullopt;
  name.remove_prefix(kOwnPrefix.size());
  name.remove_suffix(kOwnSuffix.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 10) return std::nullopt;
  const std::string_view digits = name.substr(dash + 1);
  if (digits.size() != kRandomDigits ||
      digits.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
    return std::nullopt;
  }
  long long pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Our files that a process killed outright (SIGKILL, a power cut of the process alone) left in
// the folder: ordinary files of this user whose maker no longer runs. Anything else is left
// alone, and a folder that cannot be read is no reason to fail the write.
void RemoveOrphans(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<pid_t> maker = MakerOf(name);
    if (!maker || *maker == ::getpid() || !ProcessIsGone(*maker)) continue;
    struct stat st {};
    const std::string path = it->path().string();
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
      ::unlink(path.c_str());
    }
  }
}

// Unnamed files are linked by their /proc name; without /proc they cannot be published.
bool CanLinkUnnamedFiles() {
  return ::access("/proc/self/fd", X_OK) == 0;
}

// So that the new name survives a crash too. A folder that cannot be opened or that its file
// system cannot sync (some network file systems say EINVAL) has still received the name; that is
// no reason to fail. A sync the file system tried and failed (EIO) is.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const int failure = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (failure != 0 && failure != EINVAL && failure != EROFS && failure != ENOTSUP) {
    RaiseFileError(failure);
  }
}

// The descriptor of this process that a system name stands for: /dev/stdout, /dev/stderr,
// /dev/stdin, /dev/fd/N, /proc/self/fd/N and /proc/PID/fd/N with our own PID.
std::optional<int> OwnDescriptorNamed(const std::string& path) {
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  std::string_view rest = path;
  const std::string own_proc = "/proc/" + std::to_string(::getpid()) + "/fd/";
  bool named = false;
  for (std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                  std::string_view("/proc/thread-self/fd/"),
                                  std::string_view(own_proc)}) {
    if (rest.starts_with(prefix)) {
      rest.remove_prefix(prefix.size());
      named = true;
      break;
    }
  }
  if (!named || rest.empty() || rest.size() > 9 ||
      rest.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int fd = 0;
  for (char c : rest) fd = fd * 10 + (c - '0');
  return fd;
}

// What the writer writes in place instead of replacing: a device, a pipe, a socket, or what the
// system names under /dev or /proc.
bool WrittenInPlace(const std::string& path, const struct stat& existing) {
  return !S_ISREG(existing.st_mode) || IsSystemPath(path);
}

}  // namespace

FileError::FileError(PlatformError error, int system_error)
    : AutomationError(RaisedNumber(error), std::string(Description(error))),
      error_(error),
      system_error_(system_error) {}

bool WriteTakesExistingName(const std::string& path) {
  if (path.empty()) return false;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    return !S_ISDIR(existing.st_mode) && !WrittenInPlace(path, existing);
  }
  return ::lstat(path.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode);
}

ReplacingFileWriter::ReplacingFileWriter(const std::string& path, bool overwrite)
    : overwrite_(overwrite) {
  if (path.empty()) RaiseFileError(ENOENT);
  struct stat existing {};
  bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) RaiseFileError(EISDIR);
  if (exists && WrittenInPlace(path, existing)) {
    // Opened by the name given: /dev/stdout and its kind lead to a descriptor, not a path.
    target_ = path;
    OpenInPlace();
    return;
  }
  // A link is an existing name, even one that leads nowhere yet.
  struct stat link {};
  if (!overwrite_ && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    RaiseFileError(EEXIST);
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
  // A device or a pipe is not a file to replace: it is written as it is, as any program would,
  // from where its stream stands. A descriptor of our own (standard output redirected with > or
  // >>) is written through itself, so that its position and its appending hold; opening its
  // name again would start at the beginning of the file. Nothing is truncated.
  if (const std::optional<int> own = OwnDescriptorNamed(target_)) {
    fd_ = ::fcntl(*own, F_DUPFD_CLOEXEC, 0);
  } else {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  }
  if (fd_ < 0) RaiseFileError(errno);
  in_place_ = true;
  // A file reached through another process's descriptor is added to, never written over.
  struct stat opened {};
  if (::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode) && !OwnDescriptorNamed(target_)) {
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_APPEND);
  }
}

void ReplacingFileWriter::OpenOwnFile() {
  RemoveOrphans(folder_);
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
  // A folder whose file system fails to sync fails the write while the old file still stands.
  if (!in_place_) SyncFolder(folder_);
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
