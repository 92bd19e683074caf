#pragma once
// ScratchFolder: a fresh, empty folder of a test's own under the system's temporary folder,
// removed with all it holds when the object goes. Its name is made unique by mkdtemp, so tests
// that run at once, in one program or in several, never share one.
//
//   const test::ScratchFolder folder("velkoro-export");
//   c.CalExport(from, to, folder.PathOf("out.csv"));
//   EXPECT_EQ(folder.Entries(), (std::set<std::string>{"out.csv"}));

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace velkoro::test {

class ScratchFolder {
 public:
  // The folder's name is the prefix and six random characters. Throws std::runtime_error when
  // no folder can be made.
  explicit ScratchFolder(std::string_view prefix = "velkoro");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a file in the folder, as the control's calls take one.
  std::string PathOf(std::string_view name) const;
  // The names of what the folder holds now, files and folders alike.
  std::set<std::string> Entries() const;

 private:
  std::filesystem::path path_;
};

}  // namespace velkoro::test
