/*
 * Keeps a user's files out of reach of other accounts. The directory check has to come first,
 * because installing relies on nobody else being able to add or swap names beside the target.
 * Installing compares the present content, writes a temporary sibling when it differs, and renames
 * that over the target.
 */
#include "host/posix/private_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace fyx::host {
namespace {

// A file that cannot be opened counts as different, so a missing target gets installed.
bool holds(const std::filesystem::path& file, std::span<const unsigned char> bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::vector<unsigned char> present{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return std::ranges::equal(present, bytes);
}

bool write_all(int fd, std::span<const unsigned char> bytes) {
  while (!bytes.empty()) {
    // A write may take only part: of 10 bytes with 4 taken, the span keeps the last 6.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool prepare_private_directory(const std::filesystem::path& dir, std::string& reason) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    reason = "cannot create " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // lstat does not follow a symbolic link, so a link under this name fails the directory test.
  // Mode 0700 passes the 077 mask, 0750 does not.
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
    reason = dir.string() + " is not a private directory of this user";
    return false;
  }
  return true;
}

bool install_private_file(const std::filesystem::path& file, std::span<const unsigned char> bytes,
                          std::string& reason) {
  if (holds(file, bytes)) return true;
  // A sibling of the target stays on the same filesystem, which rename needs to replace it
  // atomically.
  std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // owner-only, a name nobody else holds
  if (fd < 0) {
    reason = "cannot write in " + file.parent_path().string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    reason = "cannot write " + file.string() + ": " + std::strerror(written ? errno : error);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace fyx::host
