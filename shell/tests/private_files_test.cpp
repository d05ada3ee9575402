/*
 * Checks install_private_file and prepare_private_directory against a real temporary directory,
 * using stat to see modes and inode numbers. Inodes tell whether an install made a new file or
 * kept the old one, which content alone cannot show. Both functions return a bool and explain a
 * refusal through the reason string.
 */
#include "host/posix/private_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fyx::host {
namespace {

class PrivateFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this has to be a writable array. dir_
    // copies the resulting path before the array goes out of scope.
    char pattern[] = "/tmp/fyx-private-test-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators keep whitespace and line ends, so the comparison covers the exact
    // bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static struct stat status(const std::filesystem::path& file) {
    // Zeroed because a failed stat is only recorded: ASSERT cannot be used in a function that
    // returns a value, so st is returned regardless.
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st;
  }
  // The target is the same module.so each time, so a second call within a test meets the file left
  // by the first.
  bool install(const std::string& text, std::string& reason) {
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    return install_private_file(dir_ / "module.so", bytes, reason);
  }

  std::filesystem::path dir_;
};

TEST_F(PrivateFiles, InstallsOwnerOnlyAndReplacesOtherContentInOneStep) {
  std::string reason;
  ASSERT_TRUE(install("first", reason)) << reason;
  EXPECT_EQ(read(dir_ / "module.so"), "first");
  EXPECT_EQ(status(dir_ / "module.so").st_mode & 0777, 0600u);

  // A process that mapped the old file keeps it whole: the new one is a new file.
  const ino_t before = status(dir_ / "module.so").st_ino;
  ASSERT_TRUE(install("second, longer", reason)) << reason;
  EXPECT_EQ(read(dir_ / "module.so"), "second, longer");
  EXPECT_NE(status(dir_ / "module.so").st_ino, before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(PrivateFiles, AFileThatAlreadyHoldsTheBytesIsLeftAlone) {
  std::string reason;
  ASSERT_TRUE(install("same", reason)) << reason;
  const ino_t before = status(dir_ / "module.so").st_ino;
  ASSERT_TRUE(install("same", reason)) << reason;
  // An unchanged inode shows that no new file was renamed over the old one, as happens when the
  // content differs.
  EXPECT_EQ(status(dir_ / "module.so").st_ino, before);
}

TEST_F(PrivateFiles, AFolderItCannotWriteInIsNamed) {
  const auto missing = dir_ / "gone";
  const std::vector<unsigned char> bytes{'x'};
  std::string reason;
  EXPECT_FALSE(install_private_file(missing / "module.so", bytes, reason));
  EXPECT_NE(reason.find(missing.string()), std::string::npos) << reason;
}

TEST_F(PrivateFiles, OnlyAnOwnerOnlyFolderIsPrivate) {
  struct Case {
    const char* name;
    mode_t mode;
    bool is_private;
  };
  for (const Case& c : {Case{"owner only", 0700, true}, Case{"group can enter", 0750, false},
                        Case{"anyone can enter", 0755, false}, Case{"anyone can write", 0777, false}}) {
    const auto folder = dir_ / c.name;
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The mode passed to mkdir is cut by the umask: with 022, a requested 0777 would become 0755.
    // chmod sets the exact mode the case needs.
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    std::string reason;
    EXPECT_EQ(prepare_private_directory(folder, reason), c.is_private) << c.name;
    // The reason must be filled in exactly when the folder is refused.
    EXPECT_EQ(reason.empty(), c.is_private) << c.name << ": " << reason;
  }
  std::string reason;
  // A missing folder is created with mode 0700, whereas the existing ones above were judged by the
  // mode they had.
  EXPECT_TRUE(prepare_private_directory(dir_ / "created", reason)) << reason;
  EXPECT_EQ(status(dir_ / "created").st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace fyx::host
