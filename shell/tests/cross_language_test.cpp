// Facts the shell and the web client must agree on, read from the client's sources so a
// change on one side fails here instead of in a running window.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "host/bridge_script.hpp"
#include "lib/config.hpp"
#include "lib/deep_link.hpp"

namespace fyx {
namespace {

std::string web_file(const std::string& path) {
  std::ifstream in(std::string(FYX_WEB_ROOT) + "/" + path);
  EXPECT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first capture of `pattern` in the web file, or "" (the test then names what is missing).
std::string web_fact(const std::string& path, const std::string& pattern) {
  std::smatch match;
  const std::string text = web_file(path);
  return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : std::string();
}

TEST(CrossLanguage, TheVersionIsOneNumber) {
  const std::string version = build_config().version;
  EXPECT_EQ(web_fact("package.json", R"re("version"\s*:\s*"([^"]+)")re"), version);
  EXPECT_EQ(web_fact("src/main/page.ts", R"re(appVersion\s*=\s*\{\s*version:\s*'([^']+)')re"), version);
}

TEST(CrossLanguage, TheBridgeGlobalHasOneName) {
  EXPECT_EQ(web_fact("src/base/bridge.ts", R"re(BRIDGE_GLOBAL\s*=\s*'([^']+)')re"), host::kBridgeGlobal);
}

TEST(CrossLanguage, GamePacksHaveOneScheme) {
  EXPECT_EQ(web_fact("src/base/bridge.ts", R"re(DESKTOP_PACK_SCHEME\s*=\s*'([^']+)')re"), build_config().pack_scheme);
}

TEST(CrossLanguage, TheRoutePatternIsTheClients) {
  EXPECT_EQ(web_fact("src/platform/desktop.ts", R"re(ROUTE_PATTERN\s*=\s*/(.*)/;)re"), kRoutePattern);
}

TEST(CrossLanguage, EveryTabALinkMayNameIsARouteOfTheClient) {
  const std::string ids = web_fact("src/router/route.ts", R"re(tabIds\s*=\s*\[([^\]]*)\])re");
  ASSERT_FALSE(ids.empty());
  for (const auto tab : kDeepLinkTabs)
    EXPECT_NE(ids.find("'" + std::string(tab) + "'"), std::string::npos) << tab << " is not a tab of the router";
  EXPECT_NE(web_file("src/router/route.ts").find("'play'"), std::string::npos);
}

TEST(CrossLanguage, ThePlatformOriginIsTheClients) {
  EXPECT_EQ(web_fact(".env", R"re(VITE_PLATFORM_ORIGIN=(\S+))re"), FYX_PLATFORM_ORIGIN);
}

TEST(CrossLanguage, TheLinkOpenerAsksOnlyForTheSchemesTheShellOpens) {
  const auto config = build_config();
  const std::string script = host::link_opener_script(config.permissions.open_schemes);
  for (const auto& scheme : config.permissions.open_schemes)
    EXPECT_NE(script.find('"' + scheme + ":\""), std::string::npos) << scheme;
  EXPECT_EQ(script.find("file:"), std::string::npos);
}

}  // namespace
}  // namespace fyx
