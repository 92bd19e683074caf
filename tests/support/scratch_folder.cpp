#include "support/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace velkoro::test {

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  const std::string wanted = pattern;  // mkdtemp may fill in the X's even when it fails
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("no scratch folder " + wanted + ": " + std::strerror(errno));
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // A test that failed half way may leave anything in it; what cannot go stays, silently, rather
  // than the destructor throwing.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::PathOf(std::string_view name) const {
  return (path_ / name).string();
}

std::set<std::string> ScratchFolder::Entries() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace velkoro::test
