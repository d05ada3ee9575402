/*
 * Checks asset lookup, response headers, style nonces and the brotli helpers against a small table
 * built in memory. The fixture compresses a few made-up files and builds servers over them; the
 * parameterised test runs a list of URLs through both resolve_asset and serve, and the later tests
 * look at body bytes and nonces. The brotli test at the end needs no fixture.
 */
#include "lib/asset_server.hpp"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "lib/brotli.hpp"
#include "lib/random.hpp"

namespace fyx {
namespace {

// Two style elements carry the placeholder, so a test can tell a nonce per element from one nonce
// for the whole document.
const std::string kDocument =
    "<!doctype html><html><head><style nonce=\"__FYX_STYLE_NONCE__\">a{}</style></head>"
    "<body><style nonce=\"__FYX_STYLE_NONCE__\">b{}</style><script type=module src=/assets/index-AbCd_1-2.js></script>"
    "</body></html>";
const std::string kScript = "console.log('hello');\n";
const std::string kFont = std::string("wOF2") + std::string(60, '\x01');
// The explicit length of 16 is needed because the header contains NUL bytes, at the first of which
// a plain C string would end: 4 for "RIFF", 4 for the size, 8 for "WEBPVP8 ".
const std::string kWebp = std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + std::string(20, '\x02');

// A small table with one entry of each kind the client ships.
struct Fixture {
  std::map<std::string, std::string> packed;
  std::vector<AssetEntry> entries;
  AssetTable table{{}, {}};
  DirectiveMap policy = {
      {"default-src", {"'self'"}}, {"script-src", {"'wasm-unsafe-eval'"}}, {"style-src", {"'unsafe-inline'"}}};

  Fixture() {
    const std::map<std::string, std::string> files = {{"/index.html", kDocument},
                                                      {"/assets/index-AbCd_1-2.js", kScript},
                                                      {"/assets/nunito-Xy12ab34.woff2", kFont},
                                                      {"/assets/logo-mark-Q1w2e3r4.webp", kWebp}};
    for (const auto& [key, bytes] : files) packed[key] = brotli_compress(bytes);
    // The entries point into the strings held by `packed`, so it is filled completely first and
    // must live as long as they are used. The last field is the size before compression.
    for (const auto& [key, bytes] : packed)
      entries.push_back(
          {key, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, files.at(key).size()});
    table = AssetTable(entries, {"'sha256-abc='"});
  }
  AssetServer server() {
    // Nonces count up from 1000, and each call to server() starts the count afresh. The test for
    // fresh nonces therefore builds its own server with random_u64.
    return AssetServer{table, policy, "fyxapp://localhost", [n = std::uint64_t{1000}]() mutable { return n++; }};
  }
};

// One request and what it should lead to: the table key, the content type, and whether the
// response carries a content security policy.
struct Case {
  const char* url;
  const char* key;
  const char* type;
  bool has_policy;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its URL; without
// it the struct would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class RequestTest : public ::testing::TestWithParam<Case> {};

TEST_P(RequestTest, ServesTheRightAssetWithItsHeaders) {
  Fixture fixture;
  const Case c = GetParam();
  const AssetEntry* entry = resolve_asset(fixture.table, c.url, "fyxapp://localhost");
  // ASSERT rather than EXPECT, since the next line dereferences the entry.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->key, c.key);
  const auto response = fixture.server().serve(c.url);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.content_type, c.type);
  EXPECT_EQ(response.csp.has_value(), c.has_policy);
  EXPECT_EQ(response.allow_origin, "fyxapp://localhost");
}

// The rows cover an empty URL, queries and fragments that are ignored, and "%2D" decoded to "-".
// Paths without an entry, even a missing script, get the document with status 200. Only the rows
// that end at the document expect a policy.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestTest,
    ::testing::Values(
        Case{"fyxapp://localhost/", "/index.html", "text/html", true},
        Case{"fyxapp://localhost", "/index.html", "text/html", true}, Case{"", "/index.html", "text/html", true},
        Case{"fyxapp://localhost/settings", "/index.html", "text/html", true},
        Case{"fyxapp://localhost/index.html?x=1#/store", "/index.html", "text/html", true},
        Case{"fyxapp://localhost/assets/index-AbCd_1-2.js", "/assets/index-AbCd_1-2.js", "text/javascript", false},
        Case{"fyxapp://localhost/assets/index-AbCd_1-2.js?v=2", "/assets/index-AbCd_1-2.js", "text/javascript", false},
        Case{"fyxapp://localhost/assets/index%2DAbCd_1%2D2.js", "/assets/index-AbCd_1-2.js", "text/javascript", false},
        Case{"fyxapp://localhost/assets/nunito-Xy12ab34.woff2", "/assets/nunito-Xy12ab34.woff2",
             "application/font-woff", false},
        Case{"fyxapp://localhost/assets/logo-mark-Q1w2e3r4.webp", "/assets/logo-mark-Q1w2e3r4.webp", "image/webp",
             false},
        Case{"fyxapp://localhost/assets/missing-00000000.js", "/index.html", "text/html", true}));

TEST(AssetServer, ScriptBytesAreIdenticalToTheFile) {
  Fixture fixture;
  EXPECT_EQ(fixture.server().serve("fyxapp://localhost/assets/index-AbCd_1-2.js").body, kScript);
}

// Returns the first capture group of every match in order of appearance, so the pattern must have
// one. The order lets the caller compare two lists directly.
std::vector<std::string> nonces_in(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

TEST(AssetServer, EachServeOfTheDocumentCarriesFreshNoncesMatchingItsStyleElements) {
  Fixture fixture;
  const AssetServer server{fixture.table, fixture.policy, "fyxapp://localhost", random_u64};
  const auto first = server.serve("fyxapp://localhost/");
  const auto second = server.serve("fyxapp://localhost/");
  const std::regex in_document("nonce=\"(\\d+)\"");
  const std::regex in_header("'nonce-(\\d+)'");
  for (const auto* response : {&first, &second}) {
    const auto written = nonces_in(response->body, in_document);
    // Stops the test before written[0] and written[1] are read if the count is wrong.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0], written[1]);
    // Whole lists are compared, so the header must name the same nonces in the same order, with
    // none extra.
    EXPECT_EQ(nonces_in(*response->csp, in_header), written);
    EXPECT_EQ(response->body.find("__FYX_STYLE_NONCE__"), std::string::npos);
  }
  std::set<std::string> all;
  for (const auto* response : {&first, &second})
    for (const auto& nonce : nonces_in(response->body, in_document)) all.insert(nonce);
  // Two responses with two style elements each give four distinct values only if no nonce is
  // repeated within or across them.
  EXPECT_EQ(all.size(), 4u);
}

}  // namespace
}  // namespace fyx

namespace fyx {
namespace {

// The hints are none, far too small, exact (100004) and too large (300000), and each must give the
// full text. The "tail" suffix would expose lost final bytes, which a run of equal letters shows
// less clearly.
TEST(Brotli, DecodesWhateverTheSizeHintAndRefusesTruncatedStreams) {
  const std::string text(100000, 'x');
  const std::string packed = brotli_compress(text + "tail");
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size());
  for (std::size_t hint : {std::size_t{0}, std::size_t{1}, text.size() + 4, text.size() * 3})
    EXPECT_EQ(brotli_decompress(bytes, hint), text + "tail") << hint;
  // Half a stream must count as a failure, not as a shorter text.
  EXPECT_FALSE(brotli_decompress(bytes.first(bytes.size() / 2)));
}

}  // namespace
}  // namespace fyx
