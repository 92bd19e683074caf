/*
 * Checks the life of a scratch folder on the real file system, from its unique creation to its
 * removal with nested content, and the error text when creation fails.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velkoro::test {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsAFreshEmptyFolderOfItsOwnAndGoesWithAllItHolds) {
  // Declared outside the block so that the path outlives the folder object.
  fs::path gone;
  {
    const ScratchFolder one("velkoro-scratch");
    const ScratchFolder two("velkoro-scratch");
    EXPECT_NE(one.path(), two.path());
    EXPECT_EQ(one.path().parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(one.path().filename().string().starts_with("velkoro-scratch-"));
    ASSERT_TRUE(fs::is_directory(one.path()));
    EXPECT_TRUE(one.Entries().empty());

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is listed.
    std::ofstream(one.PathOf("a.txt")) << "a";
    fs::create_directories(one.path() / "sub" / "deeper");
    std::ofstream(one.path() / "sub" / "deeper" / "b.txt") << "b";
    EXPECT_EQ(one.PathOf("a.txt"), (one.path() / "a.txt").string());
    // Entries lists the top level alone: "deeper" and "b.txt" do not appear.
    EXPECT_EQ(one.Entries(), (std::set<std::string>{"a.txt", "sub"}));
    EXPECT_TRUE(two.Entries().empty());
    gone = one.path();
  }
  EXPECT_FALSE(fs::exists(gone));
}

TEST(ScratchFolder, SaysWhyWhenNoFolderCanBeMade) {
  try {
    // The slash puts the folder under a parent that does not exist, and mkdtemp does not create
    // parents.
    const ScratchFolder folder("no-such-folder/velkoro");
    ADD_FAILURE() << "made " << folder.path();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-folder/velkoro-XXXXXX: No such file"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace velkoro::test
