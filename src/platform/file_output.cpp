#include "platform/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/errors.h"

namespace velkoro {
namespace fs = std::filesystem;
namespace {

// Bytes gathered before they go to the file in one write.
constexpr size_t kBufferSize = 64 * 1024;
// Tries at a fresh temporary name; each name has 48 random bits, so a clash is all but impossible
// and the limit only stops a folder that refuses every name for another reason.
constexpr int kNameTries = 16;

// The runtime's file errors, by what the system said.
[[noreturn]] void RaiseFileError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      Raise(PlatformError::kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      Raise(PlatformError::kPermissionDenied);
    case ENOSPC:
    case EDQUOT:
      Raise(PlatformError::kDiskFull);
    default:
      Raise(PlatformError::kDeviceIoError);
  }
}

// The file the export is to replace: a link is followed, so that the link itself stays.
fs::path ResolveTarget(const std::string& path) {
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

std::string TempName() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string name = ".velkoro-";
  for (int i = 0; i < 12; ++i) name += kHex[digit(random)];
  return name + ".tmp";
}

}  // namespace

bool RegularFileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

ReplacingFileWriter::ReplacingFileWriter(const std::string& path) {
  fs::path target = ResolveTarget(path);
  std::error_code ec;
  if (target.filename().empty() || fs::is_directory(target, ec)) {
    RaiseFileError(fs::exists(target, ec) ? EISDIR : ENOENT);
  }
  target_ = target.string();
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {
      OpenInPlace();
      return;
    }
    // A file the caller may not write is not replaced either.
    if (::access(target_.c_str(), W_OK) != 0) RaiseFileError(errno);
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  OpenTemporary(folder);
  if (S_ISREG(existing.st_mode)) {
    // The new file takes the place of the old one with its permissions and, where the system
    // allows it, its owner.
    ::fchmod(fd_, existing.st_mode & 07777);
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) errno = 0;
  }
}

void ReplacingFileWriter::OpenInPlace() {
  // A device or a pipe is not a file to replace: it is written as it is, as any program would.
  fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) RaiseFileError(errno);
  in_place_ = true;
}

void ReplacingFileWriter::OpenTemporary(const fs::path& folder) {
  for (int i = 0; i < kNameTries; ++i) {
    std::string candidate = (folder / TempName()).string();
    // 0666 lets the umask decide, as for any new file; O_EXCL never takes over an existing one.
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temp_path_ = candidate;
      return;
    }
    if (errno != EEXIST) RaiseFileError(errno);
  }
  RaiseFileError(EEXIST);
}

ReplacingFileWriter::~ReplacingFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_path_.empty()) ::unlink(temp_path_.c_str());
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

void ReplacingFileWriter::Close() {
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) RaiseFileError(errno);
}

void ReplacingFileWriter::Commit() {
  Flush();
  if (in_place_) {
    Close();
    committed_ = true;
    return;
  }
  // On disk before the rename, so that a crash leaves either the old file or the whole new one.
  if (::fsync(fd_) != 0) RaiseFileError(errno);
  Close();
  if (std::rename(temp_path_.c_str(), target_.c_str()) != 0) RaiseFileError(errno);
  committed_ = true;
}

}  // namespace velkoro
