#include <gtest/gtest.h>

#include "lib/config.hpp"
#include "lib/url.hpp"

namespace fyx {
namespace {

TEST(Navigation, OnlyTheAppGameFramesAndBlankDocumentsMayLoad) {
  const AppConfig config = build_config();  // app origin fyxapp://localhost, frame domain fyx.example
  const std::vector<std::pair<std::string, bool>> cases = {
      {"fyxapp://localhost/index.html", true},
      {"fyxapp://localhost/#/store", true},
      {"about:blank", true},
      {"https://sky-dash.fyx.example/index.html", true},
      {"https://Sky-Dash.FYX.example:443/", true},
      {"https://fyx.example/", false},  // the platform itself is not a game frame
      {"http://sky-dash.fyx.example/", false},
      {"https://sky-dash.fyx.example.evil.test/", false},
      {"https://evilfyx.example/", false},
      {"https://user@sky-dash.fyx.example/", false},
      {"fyxapp://localhost.evil.test/", false},
      {"https://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(may_navigate(config, url), allowed) << url;
}

TEST(Navigation, OriginsAreSchemeHostAndPort) {
  EXPECT_EQ(origin_of("fyxapp://localhost/index.html?x#y"), "fyxapp://localhost");
  EXPECT_EQ(origin_of("https://a.b:8443"), "https://a.b:8443");
  EXPECT_EQ(origin_of("about:blank"), "");
  EXPECT_EQ(origin_of("://nohost"), "");
}

}  // namespace
}  // namespace fyx
