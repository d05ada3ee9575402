#pragma once
// Content security policy of the served document: a directive map plus per-serve nonces.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fyx {

struct Directive {
  std::string name;
  std::vector<std::string> sources;
};

using DirectiveMap = std::vector<Directive>;

// Placeholders the web build writes into the document; any token that cannot occur elsewhere.
inline constexpr std::string_view kScriptNoncePlaceholder = "__FYX_SCRIPT_NONCE__";
inline constexpr std::string_view kStyleNoncePlaceholder = "__FYX_STYLE_NONCE__";

using NonceSource = std::function<std::uint64_t()>;

// Replaces every nonce placeholder in `document` by a fresh number, adds the matching
// 'nonce-…' sources and the script hashes to the configured map, and returns the header text.
std::string apply_policy(const DirectiveMap& configured, std::string& document,
                         const std::vector<std::string>& script_hashes, const NonceSource& next_nonce);

// "name src src; name src" in the standard syntax.
std::string serialize_policy(const DirectiveMap& map);

}  // namespace fyx
