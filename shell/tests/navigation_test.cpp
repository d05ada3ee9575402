/*
 * Runs tables of URLs through may_navigate and origin_of and compares the answers with fixed
 * expectations. Navigation is allowed to the app origin, to about:blank and to https hosts below
 * the frame domain. The origin cases fix the normal form of scheme, host and port, with an empty
 * string when no origin can be given.
 */
#include <gtest/gtest.h>

#include "lib/config.hpp"
#include "lib/url.hpp"

namespace fyx {
namespace {

TEST(Navigation, OnlyTheAppGameFramesAndBlankDocumentsMayLoad) {
  const AppConfig config = build_config();  // app origin fyxapp://localhost, frame domain fyx.example
  // Host case is ignored and an explicit 443 counts as the https default, but 8443 or a bare colon
  // is refused. The frame domain must follow a dot: a.b.fyx.example passes, while evilfyx.example
  // has the right ending without that dot.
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
      // User info, backslashes and escapes must not move the host past a lenient reader.
      {"https://sky-dash.fyx.example:1@evil.test/", false},
      {"https://sky-dash.fyx.example@evil.test/", false},
      {"https://evil.test\\@sky-dash.fyx.example/", false},
      {"https://sky-dash.fyx.example\\@evil.test/", false},
      {"https://sky-dash%2efyx.example/", false},
      {"https://evil.test%2f.fyx.example/", false},
      {"https://sky-dash.fyx.example./", false},
      {"https://.fyx.example/", false},
      {"https://sky-dash..fyx.example/", false},
      {"https://[::1]/", false},
      {"https://sky-dash.fyx.example:8443/", false},
      {"https://sky-dash.fyx.example:/", false},
      {"https://sky-dash.fyx.examplex/", false},
      {"https://xfyx.example/", false},
      {"https://a.b.fyx.example/x?y#z", true},
      {"fyxapp://localhost:1@evil.test/", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(may_navigate(config, url), allowed) << url;
}

TEST(Navigation, OriginsAreSchemeHostAndPort) {
  EXPECT_EQ(origin_of("fyxapp://localhost/index.html?x#y"), "fyxapp://localhost");
  EXPECT_EQ(origin_of("https://a.b:8443"), "https://a.b:8443");
  EXPECT_EQ(origin_of("about:blank"), "");
  EXPECT_EQ(origin_of("://nohost"), "");
  // Scheme and host become lower case and the port is normalised as a number, so 0443 turns into
  // 443. It stays in the result even though it is the https default.
  EXPECT_EQ(origin_of("HTTPS://A.B:0443/"), "https://a.b:443");
  EXPECT_EQ(origin_of("https://u:p@a.b/"), "");
}

}  // namespace
}  // namespace fyx
