// The served document's policy: no placeholder survives, every nonce issued is in the
// document and named by the header (and no other), and the header stays one line of the
// configured directives. (Overlapping placeholders share characters, so replacing one can
// spoil its neighbour: that neighbour then carries no nonce and its element stays blocked.)
#include <string>

#include "check.hpp"
#include "lib/config.hpp"
#include "lib/csp.hpp"

namespace {
const fyx::AppConfig kConfig = fyx::build_config();

std::size_t count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string document(reinterpret_cast<const char*>(data), size);
  std::uint64_t next = 1000;
  const std::string header = fyx::apply_policy(kConfig.policy, document, {"'sha256-AAAA'"}, [&next] { return next++; });
  FUZZ_CHECK(count(document, fyx::kScriptNoncePlaceholder) == 0);
  FUZZ_CHECK(count(document, fyx::kStyleNoncePlaceholder) == 0);
  FUZZ_CHECK(count(header, "'nonce-") == next - 1000);
  for (std::uint64_t nonce = 1000; nonce < next; ++nonce) {
    FUZZ_CHECK(header.find("'nonce-" + std::to_string(nonce) + "'") != std::string::npos);
    FUZZ_CHECK(document.find(std::to_string(nonce)) != std::string::npos);
  }
  FUZZ_CHECK(header.find_first_of("\r\n") == std::string::npos);
  FUZZ_CHECK(header.find("object-src 'none'") != std::string::npos);
  return 0;
}
