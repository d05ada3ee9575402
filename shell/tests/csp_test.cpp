/*
 * Runs directive maps through apply_policy, which replaces the nonce placeholders in the document
 * in place and returns the header, and checks both results together. A counting nonce source makes
 * them predictable. The last test checks which links the configured permissions let the shell
 * open.
 */
#include "lib/csp.hpp"

#include <gtest/gtest.h>

#include "lib/config.hpp"

namespace fyx {
namespace {

// Each source keeps its own counter inside the lambda, hence mutable: counting(7) gives 7, then 8.
NonceSource counting(std::uint64_t start) {
  return [n = start]() mutable { return n++; };
}

TEST(Policy, NoncesReplacePlaceholdersAndJoinTheirDirective) {
  const DirectiveMap configured = {{"default-src", {"'self'"}},
                                   {"style-src", {"'unsafe-inline'", "https://f.example"}}};
  std::string document = "<style nonce=\"__FYX_STYLE_NONCE__\"></style><style nonce=\"__FYX_STYLE_NONCE__\"></style>";
  // Each placeholder draws its own nonce, 7 and 8, and both join style-src. That directive also
  // gains the 'self' it lacked, and script-src, absent from the map, is created with 'self' to
  // carry the hashes.
  const auto header = apply_policy(configured, document, {"'sha256-AAA='", "'sha256-BBB='"}, counting(7));
  EXPECT_EQ(document, "<style nonce=\"7\"></style><style nonce=\"8\"></style>");
  EXPECT_EQ(header,
            "default-src 'self'; style-src 'self' 'unsafe-inline' https://f.example 'nonce-7' 'nonce-8'; "
            "script-src 'self' 'sha256-AAA=' 'sha256-BBB='");
}

TEST(Policy, ScriptNoncePlaceholderGoesToScriptSrc) {
  std::string document = "<script nonce=\"__FYX_SCRIPT_NONCE__\"></script>";
  const auto header = apply_policy({{"script-src", {"'self'"}}}, document, {}, counting(42));
  // The directive already lists 'self', so it must not appear twice.
  EXPECT_EQ(header, "script-src 'self' 'nonce-42'");
  EXPECT_EQ(document, "<script nonce=\"42\"></script>");
}

TEST(Policy, ConfiguredMapIsLeftUntouchedBetweenServes) {
  const AppConfig config = build_config();
  std::string a = "<style nonce=\"__FYX_STYLE_NONCE__\"></style>";
  std::string b = a;
  const auto first = apply_policy(config.policy, a, {}, counting(1));
  // Reuses the map of the first call; had that call stored its nonce there, 'nonce-1' would show
  // up in this header too.
  const auto second = apply_policy(config.policy, b, {}, counting(2));
  EXPECT_NE(first.find("'nonce-1'"), std::string::npos);
  EXPECT_EQ(second.find("'nonce-1'"), std::string::npos);
  EXPECT_NE(second.find("'nonce-2'"), std::string::npos);
}

TEST(Policy, ShellPolicyHoldsEveryDirective) {
  const AppConfig config = build_config();
  std::string document;
  const auto header = apply_policy(config.policy, document, {"'sha256-X='"}, counting(1));
  // Searches for parts of the header, so the order of the directives is free. The script hash has
  // to follow the configured sources.
  for (const char* expected :
       {"base-uri 'none'", "default-src 'self'", "object-src 'none'", "frame-src https://*.fyx.example",
        "img-src 'self' data: blob: https:", "media-src 'self' data: blob: https:", "worker-src 'self' blob:",
        "script-src 'self' 'wasm-unsafe-eval' 'sha256-X='",
        "connect-src 'self' ipc: http://ipc.localhost https://fyx.example https://*.fyx.example wss://*.fyx.example"})
    EXPECT_NE(header.find(expected), std::string::npos) << expected;
}

TEST(Permissions, LinkOpeningIsLimitedToFourSchemes) {
  const Permissions& p = build_config().permissions;
  for (const char* url :
       {"https://fyx.example/terms", "http://example.org", "mailto:help@fyx.example", "tel:+15550100"})
    EXPECT_TRUE(p.allows_open(url)) << url;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https:relative", "fyx://store", "", "HTTPS//x"})
    EXPECT_FALSE(p.allows_open(url)) << url;
}

}  // namespace
}  // namespace fyx
