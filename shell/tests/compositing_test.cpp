/*
 * Checks gpu_available against throwaway folders in which ordinary files stand for device nodes. A
 * render node this user can open is needed, and the software switch overrides it.
 */
#include "host/posix/compositing.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using fyx::host::gpu_available;

namespace {

struct DriFolder {
  fs::path path;
  explicit DriFolder(const std::vector<std::string>& nodes) {
    // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/fyx-dri-XXXXXX";
    path = ::mkdtemp(pattern);
    for (const auto& node : nodes) std::ofstream(path / node).put('\0');
  }
  ~DriFolder() { fs::remove_all(path); }
};

struct Case {
  const char* name;
  std::vector<std::string> nodes;
  const char* always_software;
  bool gpu;
};

}  // namespace

TEST(GpuAvailable, FollowsRenderNodesAndTheSoftwareSwitch) {
  // Any value but "0" and "FALSE" in these rows leaves the switch on or unset: "1" and "true"
  // force software even with a render node present, while a display node alone never counts.
  const std::vector<Case> cases{
      {"no nodes", {}, "", false},
      {"a display node alone", {"card0"}, "", false},
      {"a render node", {"card0", "renderD128"}, "", true},
      {"software forced", {"renderD128"}, "1", false},
      {"software forced by a word", {"renderD128"}, "true", false},
      {"software switched off", {"renderD128"}, "0", true},
      {"software switched off by a word", {"renderD128"}, "FALSE", true},
  };
  for (const auto& c : cases) {
    DriFolder dri(c.nodes);
    EXPECT_EQ(gpu_available(c.always_software, dri.path), c.gpu) << c.name;
  }
}

TEST(GpuAvailable, NoFolderMeansSoftware) { EXPECT_FALSE(gpu_available("", "/nonexistent/fyx-dri")); }

TEST(GpuAvailable, ARenderNodeThisUserCannotOpenDoesNotCount) {
  // Permission bits do not stop root, so the node below would still open and the expectation would
  // fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any node";
  DriFolder dri({"renderD128"});
  fs::permissions(dri.path / "renderD128", fs::perms::none);
  EXPECT_FALSE(gpu_available("", dri.path));
}
