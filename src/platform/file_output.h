#pragma once
// The one way a file is written: the content goes into a file of our own in the target's folder
// (unnamed where the file system allows it), is written out, synced, and only then published
// under the target's name in one step. Until then, and after any failure or interruption, a file
// already at the target stays exactly as it was and no file of ours is left behind.
//
// The writer takes bytes; what they encode is the caller's business.

#include <string>
#include <string_view>

#include "platform/errors.h"

namespace velkoro {

// True when a ReplacingFileWriter at path takes a name that is already there, and so needs
// overwrite: an ordinary file, or a link of any kind (one that leads nowhere is still a name
// someone made). A missing name is free; a folder is refused anyway; a device, a pipe and the
// system's names under /dev and /proc are written in place, replacing nothing.
bool WriteTakesExistingName(const std::string& path);

// A failure of the file system while writing: the runtime's file error by what the system said,
// with the system's own error number for a host that wants to tell the user more.
class FileError : public AutomationError {
 public:
  FileError(PlatformError error, int system_error);
  PlatformError error() const { return error_; }
  int system_error() const { return system_error_; }

 private:
  PlatformError error_;
  int system_error_;
};

class ReplacingFileWriter {
 public:
  // Opens the file of our own in the target's folder, with the permissions a new file gets from
  // the umask. A link at the target is followed: its target is written and the link stays. A
  // target that exists but is no ordinary file (a device, a pipe), or that the system names
  // under /dev or /proc (/dev/stdout), is written in place at its stream's position, never
  // truncated or replaced; a name of one of our own descriptors is written through that
  // descriptor. Otherwise:
  //  - without overwrite, a link at the target is an existing name (kFileAlreadyExists, even
  //    when it leads nowhere), and the file is published only under a name that is still free
  //    at that moment: when another writer got there first, Commit raises kFileAlreadyExists
  //    and that writer's file stays;
  //  - with overwrite, it replaces whatever is there, taking over the old file's permissions and,
  //    where the system allows it, its owner; a file the caller may not write is refused here.
  // A target that is a folder, a folder that does not exist or takes no new file raises FileError.
  ReplacingFileWriter(const std::string& path, bool overwrite);
  // Discards our file unless Commit published it.
  ~ReplacingFileWriter();
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Writes out what is buffered, syncs our file and its folder, publishes it and syncs the folder
  // again. A failure of any of these raises FileError (kFileAlreadyExists when the name was
  // taken); up to the publication the target is kept as it was.
  void Commit();

  // Where the bytes go: the target with every link followed.
  const std::string& target() const { return target_; }

 private:
  void OpenInPlace();
  void OpenOwnFile();
  void Flush();
  void Publish();
  void PublishNamed();

  std::string target_;
  std::string folder_;
  bool overwrite_ = false;
  int fd_ = -1;
  bool unnamed_ = false;  // an O_TMPFILE file, which vanishes with its descriptor
  std::string own_name_;  // the name of our file while it has one
  std::string buffer_;
  bool in_place_ = false;  // a device or a pipe, written directly
};

}  // namespace velkoro
