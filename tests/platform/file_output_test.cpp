// The safe file writer: a file appears under its name whole or not at all, an existing one is
// replaced only when asked to, and nothing of ours stays behind.

#include "platform/file_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "support/scratch_folder.h"

namespace velkoro {
namespace {

namespace fs = std::filesystem;

class FileOutputTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return dir_.PathOf(name); }
  std::set<std::string> Entries() const { return dir_.Entries(); }
  // A file that cannot be opened reads as an empty string, the same as an empty file, so where the
  // difference matters a test also looks at the folder's entries.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The full sequence of open, write and commit. A refusal may come from any of the three, so
  // tests that care about the stage use the writer directly.
  static void WriteWhole(const std::string& path, bool overwrite, const std::string& bytes) {
    ReplacingFileWriter out(path, overwrite);
    out.Write(bytes);
    out.Commit();
  }
  // The platform error a call raises through the writer; nothing when it raises none.
  static std::optional<PlatformError> Raised(const std::function<void()>& call) {
    try {
      call();
    } catch (const FileError& e) {
      return e.error();
    }
    return std::nullopt;
  }

  const test::ScratchFolder dir_{"velkoro-out"};
};

TEST_F(FileOutputTest, AnExistingFileIsReplacedOnlyWithOverwriteAndKeepsItsMode) {
  const std::string path = PathOf("a.txt");
  WriteBytes(path, "old");
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(Raised([&] { WriteWhole(path, false, "new"); }), PlatformError::kFileAlreadyExists);
  EXPECT_EQ(Bytes(path), "old");

  WriteWhole(path, true, std::string(200 * 1024, 'x'));  // more than one buffer
  EXPECT_EQ(Bytes(path), std::string(200 * 1024, 'x'));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions to compare with the 0600 set above.
  // A newly created file would not have them by itself.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // One entry in the folder means that no temporary file was left beside the result.
  EXPECT_EQ(Entries(), (std::set<std::string>{"a.txt"}));
}

TEST_F(FileOutputTest, AReplacedFileKeepsItsOwnerAndOneTheCallerMayNotWriteIsRefused) {
  const std::string path = PathOf("a.txt");
  WriteBytes(path, "old");
  // The two branches are needed because permission bits do not stop root from writing, while an
  // ordinary user cannot give a file to another owner.
  if (::geteuid() == 0) {
    // Only a privileged caller can give the new file someone else's owner.
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    WriteWhole(path, true, "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
    EXPECT_EQ(Bytes(path), "new");
  } else {
    ::chmod(path.c_str(), 0444);
    // Write access to the folder would be enough to rename a new file over this one, so the
    // refusal has to come from the writer's regard for the old file's own mode.
    EXPECT_EQ(Raised([&] { WriteWhole(path, true, "new"); }), PlatformError::kPermissionDenied);
    EXPECT_EQ(Bytes(path), "old");
  }
}

TEST_F(FileOutputTest, ANameTakenWhileWritingIsLeftToWhoeverTookIt) {
  const std::string path = PathOf("a.txt");
  {
    // The name is still free at this point, so opening succeeds. The conflict arises later, and
    // Commit must detect it while publishing instead of relying on the earlier check. The inner
    // block ends the writer's life before the folder is examined.
    ReplacingFileWriter out(path, false);
    out.Write("ours");
    WriteBytes(path, "theirs");  // another program, between the check and the publication
    EXPECT_EQ(Raised([&] { out.Commit(); }), PlatformError::kFileAlreadyExists);
  }
  EXPECT_EQ(Bytes(path), "theirs");
  EXPECT_EQ(Entries(), (std::set<std::string>{"a.txt"}));
}

TEST_F(FileOutputTest, NothingAppearsUntilCommitAndNothingStaysWithout) {
  const std::string path = PathOf("a.txt"), kept = PathOf("kept.txt");
  WriteBytes(kept, "precious");
  for (bool overwrite : {false, true}) {
    for (const std::string& target : {path, kept}) {
      // This pair is refused because the file exists, which the first test covers.
      if (target == kept && !overwrite) continue;
      ReplacingFileWriter out(target, overwrite);
      out.Write(std::string(100 * 1024, 'y'));
      // Checked while the writer is open and holds 100 KB: the unfinished output has no entry in
      // the folder yet. The writer is then destroyed without a commit, which must leave kept.txt
      // as it was.
      EXPECT_EQ(Entries(), (std::set<std::string>{"kept.txt"})) << target;
    }
  }
  EXPECT_EQ(Bytes(kept), "precious");
}

TEST_F(FileOutputTest, LinksAreFollowedAndStay) {
  const std::string target = PathOf("target.txt"), link = PathOf("link.txt");
  const std::string dangling = PathOf("dangling.txt"), missing = PathOf("missing.txt");
  WriteBytes(target, "old");
  // The relative target has to be resolved against the folder of the link, not the working
  // directory of the test.
  fs::create_symlink("target.txt", link);  // relative to the link's folder
  fs::create_symlink(missing, dangling);
  WriteWhole(link, true, "new");
  // Renaming a new file over the link's own name would turn the link into a plain file and leave
  // target.txt old, so the writer must publish at the place the link leads to.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Bytes(target), "new");
  // Without overwrite a link is an existing name, even one that leads nowhere; with overwrite a
  // dangling one makes its file.
  EXPECT_EQ(Raised([&] { WriteWhole(link, false, "x"); }), PlatformError::kFileAlreadyExists);
  EXPECT_EQ(Raised([&] { WriteWhole(dangling, false, "x"); }), PlatformError::kFileAlreadyExists);
  // The refused write must not have created the file that the dangling link points to.
  EXPECT_FALSE(fs::exists(missing));
  WriteWhole(dangling, true, "made");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(Bytes(missing), "made");
}

TEST_F(FileOutputTest, ANameIsTakenWhenItIsAFileOrALinkOfAnyKind) {
  WriteBytes(PathOf("file.txt"), "x");
  fs::create_symlink("file.txt", PathOf("link.txt"));
  fs::create_symlink("nowhere.txt", PathOf("dangling.txt"));
  fs::create_symlink("/dev/null", PathOf("device-link"));
  fs::create_directory(PathOf("folder"));
  struct Case {
    std::string path;
    bool taken;
  };
  // A link counts by what it leads to: a file or nothing makes the name taken, a device does not.
  // Folders, devices and the empty path are not taken names either.
  for (const Case& c : {Case{PathOf("file.txt"), true}, Case{PathOf("link.txt"), true},
                        Case{PathOf("dangling.txt"), true}, Case{PathOf("free.txt"), false},
                        Case{PathOf("folder"), false}, Case{PathOf("device-link"), false},
                        Case{"/dev/null", false}, Case{"/dev/stdout", false}, Case{"", false}}) {
    EXPECT_EQ(WriteTakesExistingName(c.path), c.taken) << c.path;
  }
}

TEST_F(FileOutputTest, ADeviceOrAPipeIsWrittenInPlace) {
  // Overwrite is false and the name exists, yet nothing is refused: a device is not replaced, so
  // there is no old file to protect.
  WriteWhole("/dev/null", false, "gone");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // On Linux, every write to /dev/full fails with the error for a full disk, which gives a way to
  // test that case without filling one.
  EXPECT_EQ(Raised([] { WriteWhole("/dev/full", false, "no room"); }), PlatformError::kDiskFull);

  // What the system names under /dev or /proc leads to an open descriptor, here a file of ours
  // as a shell redirection opens it: written from where the descriptor stands, nothing cut off.
  const std::string redirected = PathOf("redirected.txt");
  for (const std::string& name : {std::string("/dev/fd/"), std::string("/proc/self/fd/")}) {
    WriteBytes(redirected, "");
    const int fd = ::open(redirected.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "before ", 7), 7);
    // The writer must share the descriptor's position. Opening the name afresh would start at
    // offset 0 and overwrite "before ", and truncating would remove it. The " after" written next
    // through fd shows that the position also moved on past the writer's text.
    WriteWhole(name + std::to_string(fd), false, "through the descriptor");
    ASSERT_EQ(::write(fd, " after", 6), 6);
    ::close(fd);
    EXPECT_EQ(Bytes(redirected), "before through the descriptor after") << name;
  }

  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing waits until someone opens it for reading, so the reader needs a
  // thread of its own. It is joined before the text it received is compared.
  std::thread reader([&] { received = Bytes(fifo); });
  WriteWhole(fifo, false, "through the pipe");
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(FileOutputTest, FoldersThatAreMissingOrNoFileAreRefused) {
  fs::create_directory(PathOf("folder"));
  struct Case {
    std::string path;
    PlatformError error;
  };
  // Overwrite is true for these, so none of the refusals can come from the name being taken.
  for (const Case& c : {Case{PathOf("missing/a.txt"), PlatformError::kPathNotFound},
                        Case{PathOf("folder"), PlatformError::kPermissionDenied},
                        Case{"", PlatformError::kPathNotFound}}) {
    EXPECT_EQ(Raised([&] { WriteWhole(c.path, true, "x"); }), c.error) << c.path;
  }
  // The refused write to the folder's name must not have left a temporary file inside the folder.
  EXPECT_TRUE(fs::is_empty(PathOf("folder")));
}

TEST_F(FileOutputTest, AFolderThatVanishesBeforePublicationLeavesNothing) {
  const fs::path folder = dir_.path() / "sub";
  fs::create_directory(folder);
  ReplacingFileWriter out((folder / "a.txt").string(), false);
  out.Write("lost");
  // The folder goes away after the writer has accepted the path and the data, so the failure can
  // surface only in Commit.
  fs::remove_all(folder);
  EXPECT_EQ(Raised([&] { out.Commit(); }), PlatformError::kPathNotFound);
  // The lost folder is not created again for the sake of the file.
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace velkoro
