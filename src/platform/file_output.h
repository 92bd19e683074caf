#pragma once
// Writing a file without ever leaving a half-written one behind: the new content goes into a
// temporary file beside the target and replaces the target only once all of it is on disk. Until
// then, and after any failure, a file already at the target stays exactly as it was.

#include <filesystem>
#include <string>
#include <string_view>

namespace velkoro {

// True when path names an ordinary file, or a link to one; folders and missing paths are not.
bool RegularFileExists(const std::string& path);

class ReplacingFileWriter {
 public:
  // Creates the temporary file in the target's folder, with the permissions a new file gets from
  // the umask. A target that is a folder, a folder that does not exist or takes no new file
  // raises the platform's file error. A target that is a link is written through: the file it
  // points to is replaced and the link stays. A file there already is replaced with its
  // permissions and owner; one the caller may not write is refused. A target that exists but is
  // no ordinary file (a device, a pipe) is written in place, never replaced.
  explicit ReplacingFileWriter(const std::string& path);
  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFileWriter();
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Writes out what is buffered, syncs and closes the temporary file and moves it over the
  // target. A failure of any of these raises the platform's file error and keeps the target.
  void Commit();

 private:
  void OpenInPlace();
  void OpenTemporary(const std::filesystem::path& folder);
  void Flush();
  void Close();

  std::string target_;
  std::string temp_path_;
  int fd_ = -1;
  std::string buffer_;
  bool committed_ = false;
  bool in_place_ = false;  // a device or a pipe, written directly
};

}  // namespace velkoro
