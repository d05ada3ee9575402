#include "lib/game_packs.hpp"

#include <gtest/gtest.h>

#include <map>

#include "lib/brotli.hpp"
#include "lib/config.hpp"
#include "lib/pack_server.hpp"
#include "lib/random.hpp"

namespace fyx {
namespace {

const std::string kDocument = "<!doctype html><html><head><script type=module src=game.js></script></head></html>";
const std::string kScript = "parent.postMessage('hi', '*');\n";
const std::string kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";

// Two packs, one of them with a subfolder, as the generator lays them out.
struct Packs {
  std::map<std::string, std::string> files = {
      {"/other/index.html", kDocument},
      {"/sky-dash/art/bird.svg", kSvg},
      {"/sky-dash/game.js", kScript},
      {"/sky-dash/index.html", kDocument},
      {"/sky-dash/levels/1.json", "{\"walls\":[]}"},
      {"/sky-dash/my sound.ogg", "OggS\x01"},
  };
  // Owns the compressed bytes that the entries point into, so it must stay unchanged for as long
  // as the table is used. A copied fixture would still point into the original.
  std::map<std::string, std::string> packed;
  std::vector<AssetEntry> entries;
  AssetTable table{{}, {}};

  // Compresses everything first and takes pointers afterwards. Each entry carries the uncompressed
  // size, which is why it is looked up in files and not in packed. The table starts empty and is
  // replaced once the entries exist.
  Packs() {
    for (const auto& [key, bytes] : files) packed[key] = brotli_compress(bytes);
    for (const auto& [key, bytes] : packed)
      entries.push_back(
          {key, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, files.at(key).size()});
    table = AssetTable(entries, {});
  }
  PackServer server() const { return PackServer{table, "fyxgame", "fyxapp://localhost"}; }
};

TEST(PackKey, MapsAPackUrlToItsKeyAndNothingOutsideThePack) {
  // An empty key means refused. Escapes are decoded, as the space in "my sound.ogg" shows, so dot
  // segments, slashes, backslashes and zero bytes must be refused in their escaped form too. A URL
  // that ends at a folder gets index.html. The host must be a bare lower-case pack name, without
  // port or user, and fyxgamex shows that a matching start of the scheme is not enough.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fyxgame://sky-dash/index.html", "/sky-dash/index.html"},
      {"fyxgame://sky-dash/", "/sky-dash/index.html"},
      {"fyxgame://sky-dash", "/sky-dash/index.html"},
      {"fyxgame://sky-dash/art/", "/sky-dash/art/index.html"},
      {"fyxgame://sky-dash/art/bird.svg?v=2#top", "/sky-dash/art/bird.svg"},
      {"fyxgame://sky-dash/my%20sound.ogg", "/sky-dash/my sound.ogg"},
      {"fyxgame://sky-dash/%2e%2e/other/index.html", ""},
      {"fyxgame://sky-dash/..%2Fother/index.html", ""},
      {"fyxgame://sky-dash/art/%2E/bird.svg", ""},
      {"fyxgame://sky-dash/art%5C..%5Cgame.js", ""},
      {"fyxgame://sky-dash/game.js%00.svg", ""},
      {"fyxgame://Sky-Dash/index.html", ""},
      {"fyxgame://sky-dash:8080/index.html", ""},
      {"fyxgame://user@sky-dash/index.html", ""},
      {"fyxgame://-sky/index.html", ""},
      {"fyxgame:///index.html", ""},
      {"fyxgame:sky-dash/index.html", ""},
      {"fyxgamex://sky-dash/index.html", ""},
      {"fyxapp://localhost/index.html", ""},
      {"", ""},
  };
  for (const auto& [url, key] : cases) EXPECT_EQ(pack_key(url, "fyxgame"), key) << url;
}

// Rows that expect 404 leave the type and file null, so the test must leave the row before it
// reads them.
struct Served {
  const char* url;
  int status;
  const char* type;  // of a found file
  const char* file;  // its key in the fixture
};

TEST(PackServer, ServesExactKeysWithTheirTypesAndAnswers404ForEverythingElse) {
  const Packs packs;
  const std::vector<Served> cases = {
      {"fyxgame://sky-dash/", 200, "text/html", "/sky-dash/index.html"},
      {"fyxgame://sky-dash/game.js", 200, "text/javascript", "/sky-dash/game.js"},
      {"fyxgame://sky-dash/art/bird.svg", 200, "image/svg+xml", "/sky-dash/art/bird.svg"},
      {"fyxgame://sky-dash/levels/1.json", 200, "application/json", "/sky-dash/levels/1.json"},
      {"fyxgame://sky-dash/my%20sound.ogg", 200, "audio/ogg", "/sky-dash/my sound.ogg"},
      {"fyxgame://other/index.html", 200, "text/html", "/other/index.html"},
      {"fyxgame://sky-dash/missing.js", 404, nullptr, nullptr},
      {"fyxgame://sky-dash/settings", 404, nullptr, nullptr},  // no fallback to the document
      {"fyxgame://sky-dash/other/index.html", 404, nullptr, nullptr},
      {"fyxgame://sky-dash/%2e%2e/other/index.html", 404, nullptr, nullptr},
      {"fyxgame://nowhere/index.html", 404, nullptr, nullptr},
      {"fyxgame://other/game.js", 404, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const AssetResponse response = packs.server().serve(c.url);
    EXPECT_EQ(response.status, c.status) << c.url;
    // A refusal carries no policy, and the remaining checks would use the null type and file.
    if (c.status != 200) {
      EXPECT_FALSE(response.csp) << c.url;
      continue;
    }
    EXPECT_EQ(response.content_type, c.type) << c.url;
    EXPECT_EQ(response.body, packs.files.at(c.file)) << c.url;
    // Only documents get a policy; scripts, images and data do not.
    EXPECT_EQ(response.csp.has_value(), std::string_view(c.file).ends_with(".html")) << c.url;
    // Cuts the first segment out of the key: in /sky-dash/game.js the second slash is at index 9,
    // so 8 characters from index 1 give sky-dash. The expected origin is thus the pack's own, not
    // that of the app.
    const std::string_view pack = std::string_view(c.file).substr(1, std::string_view(c.file).find('/', 1) - 1);
    EXPECT_EQ(response.allow_origin, pack_origin("fyxgame", pack)) << c.url;
  }
}

// Splits a header into name and value, so that "img-src 'self' data:" is stored as img-src with
// "'self' data:". This lets the test compare whole values, where a text search would overlook an
// extra source. A directive has to have a value.
std::map<std::string, std::string> directives_of(const std::string& header) {
  std::map<std::string, std::string> out;
  for (std::size_t start = 0; start < header.size();) {
    // The last directive has no separator after it, so the end falls back to the header's size;
    // adding 2 then moves past it and ends the loop.
    const std::size_t end = std::min(header.find("; ", start), header.size());
    const std::string directive = header.substr(start, end - start);
    const std::size_t space = directive.find(' ');
    out[directive.substr(0, space)] = directive.substr(space + 1);
    start = end + 2;
  }
  return out;
}

TEST(PackServer, APackDocumentMayUseOnlyItsOwnFilesAndBeFramedOnlyByTheApp) {
  // The fixture and the server live only until the end of this statement, so the response has to
  // own its policy text.
  const auto response = Packs().server().serve("fyxgame://sky-dash/index.html");
  ASSERT_TRUE(response.csp);
  const auto policy = directives_of(*response.csp);
  EXPECT_EQ(policy.at("default-src"), "'self'");
  EXPECT_EQ(policy.at("script-src"), "'self'");  // nothing inline, no eval
  EXPECT_EQ(policy.at("style-src"), "'self'");
  EXPECT_EQ(policy.at("img-src"), "'self' data: blob:");
  EXPECT_EQ(policy.at("connect-src"), "'none'");
  EXPECT_EQ(policy.at("frame-src"), "'none'");
  EXPECT_EQ(policy.at("object-src"), "'none'");
  // Browsers do not fall back to default-src for frame-ancestors, so it has to be present by
  // itself.
  EXPECT_EQ(policy.at("frame-ancestors"), "fyxapp://localhost");
}

TEST(GamePacks, OnlyPackOriginsAreGamePackUrls) {
  const AppConfig config = build_config();
  // Judges the origin alone: a1 is in no table here and still passes. Unlike pack_key, this check
  // accepts upper case in the host, while a port, a dot or a missing host still fails.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"fyxgame://sky-dash/index.html", true},
      {"fyxgame://sky-dash", true},
      {"fyxgame://a1/", true},
      // Hosts are case-insensitive, and the web view reports them lower-cased.
      {"fyxgame://Sky-Dash/", true},
      {"fyxgame://sky-dash:1/", false},
      {"fyxgame://sky.dash/", false},
      {"fyxgame:///index.html", false},
      {"fyxgame:sky-dash", false},
      {"fyxapp://localhost/index.html", false},
      {"https://sky-dash.fyx.example/", false},
      {"about:blank", false},
  };
  for (const auto& [url, pack] : cases) EXPECT_EQ(is_game_pack_url(config, url), pack) << url;
}

TEST(GamePacks, TheAppMayFrameExactlyTheBundledPacks) {
  const Packs packs;
  // Names come out sorted and once each, although sky-dash has five files.
  EXPECT_EQ(pack_names(packs.table), (std::vector<std::string>{"other", "sky-dash"}));
  EXPECT_TRUE(pack_names(AssetTable({}, {})).empty());

  DirectiveMap policy = {{"default-src", {"'self'"}}, {"frame-src", {"https://*.fyx.example"}}};
  // Appends one origin for each pack to the frame-src sources already there; the other directives
  // keep their values.
  admit_packs_in_frames(policy, "fyxgame", pack_names(packs.table));
  EXPECT_EQ(serialize_policy(policy),
            "default-src 'self'; frame-src https://*.fyx.example fyxgame://other fyxgame://sky-dash");
}

// The packs of the test build: the end-to-end fixture pack and whatever games were built.
TEST(EmbeddedPacks, EveryKeyNamesAPackAndTheFixturePackIsServed) {
  const AssetTable& packs = embedded_packs();
  for (const auto& entry : packs.entries()) {
    const std::string_view key = entry.key;
    // Every key needs a valid pack name as its first segment, since that name becomes the host of
    // the pack's URL.
    EXPECT_TRUE(is_pack_name(key.substr(1, key.find('/', 1) - 1))) << key;
    const auto bytes = brotli_decompress(entry.compressed, entry.size);
    ASSERT_TRUE(bytes) << key;
    EXPECT_EQ(bytes->size(), entry.size) << key;
  }
  const PackServer server{packs, "fyxgame", "fyxapp://localhost"};
  const auto document = server.serve("fyxgame://probe-pack/");
  EXPECT_EQ(document.status, 200);
  EXPECT_EQ(document.content_type, "text/html");
  EXPECT_TRUE(document.csp);
  EXPECT_EQ(server.serve("fyxgame://probe-pack/art/dot.svg").content_type, "image/svg+xml");
  // A missing file in an existing pack is a 404, not the pack's document.
  EXPECT_EQ(server.serve("fyxgame://probe-pack/art/missing.svg").status, 404);
}

}  // namespace
}  // namespace fyx
