// Checks the table generated from the real web build.
#include <gtest/gtest.h>

#include <regex>

#include "lib/asset_server.hpp"
#include "lib/brotli.hpp"
#include "lib/config.hpp"
#include "lib/random.hpp"

namespace fyx {
namespace {

TEST(EmbeddedAssets, EveryKeyHasTheShippedShapeAndDecompresses) {
  const AssetTable& table = embedded_assets();
  ASSERT_TRUE(table.lookup("/index.html"));
  // Names end in a dash, eight characters and a known extension, as in /assets/main-Ab3_x-9Z.js.
  // The document is the one exception.
  const std::regex key_shape(R"(/assets/[A-Za-z0-9_.-]+-[A-Za-z0-9_-]{8}\.(js|css|webp|png|woff2))");
  std::size_t scripts = 0;
  for (const auto& entry : table.entries()) {
    if (entry.key != "/index.html") {
      EXPECT_TRUE(std::regex_match(std::string(entry.key), key_shape)) << entry.key;
    }
    const auto bytes = brotli_decompress(entry.compressed);
    ASSERT_TRUE(bytes) << entry.key;
    // The recorded size is that of the decompressed bytes.
    EXPECT_EQ(bytes->size(), entry.size) << entry.key;
    // Adds 1 for a script and 0 otherwise, to be matched with the number of hashes below; a script
    // without a hash would break the equality.
    scripts += entry.key.ends_with(".js");
  }
  EXPECT_EQ(table.script_hashes().size(), scripts);
}

TEST(EmbeddedAssets, TheDocumentIsServedWithItsPolicyAndEveryScriptHash) {
  const AppConfig config = build_config();
  const AssetServer server{embedded_assets(), config.policy, config.app_origin, random_u64};
  const auto response = server.serve(config.app_origin + "/");
  // The header is dereferenced in the loop below, so a response without one has to end the test
  // here.
  ASSERT_TRUE(response.csp);
  for (const auto& hash : embedded_assets().script_hashes()) EXPECT_NE(response.csp->find(hash), std::string::npos);
  EXPECT_NE(response.body.find("data-late"), std::string::npos);
  // A placeholder left in the body would mean that the served nonce does not match the policy.
  EXPECT_EQ(response.body.find("__FYX_STYLE_NONCE__"), std::string::npos);
}

}  // namespace
}  // namespace fyx
