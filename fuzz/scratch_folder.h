#pragma once
// A folder of the fuzz run's own under the temporary folder, made on first use and removed with
// everything in it when the run ends, so that long runs leave nothing behind in /tmp.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace velkoro::fuzz {

inline const std::filesystem::path& ScratchFolder() {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "velkoro-fuzz-XXXXXX").string();
      if (!mkdtemp(pattern.data())) abort();
      path = pattern;
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

}  // namespace velkoro::fuzz
