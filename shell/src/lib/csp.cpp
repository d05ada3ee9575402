/*
 * Builds the policy header for one serving of a document. apply_policy works on a copy of the
 * configured map: replace_nonces rewrites the document and records each number as a source, script
 * hashes follow, and serialize_policy turns the result into text. The document changes in place,
 * so it must be sent with the header returned by the same call.
 */
#include "lib/csp.hpp"

#include <algorithm>

namespace fyx {
namespace {

// The reference points into the vector, so a later call that appends a directive can invalidate
// it; callers finish with one before asking for the next.
Directive& directive(DirectiveMap& map, std::string_view name) {
  auto it = std::find_if(map.begin(), map.end(), [&](const Directive& d) { return d.name == name; });
  if (it != map.end()) return *it;
  map.push_back({std::string(name), {}});
  return map.back();
}

void add_source(Directive& d, std::string source) {
  if (std::find(d.sources.begin(), d.sources.end(), source) == d.sources.end()) d.sources.push_back(std::move(source));
}

// A nonce or hash only narrows a directive that still allows the app's own files.
void ensure_self(Directive& d) {
  if (std::find(d.sources.begin(), d.sources.end(), "'self'") == d.sources.end())
    d.sources.insert(d.sources.begin(), "'self'");
}

void replace_nonces(std::string& document, std::string_view placeholder, DirectiveMap& map,
                    std::string_view directive_name, const NonceSource& next_nonce) {
  std::size_t at = document.find(placeholder);
  // Leaving before directive() runs avoids adding a directive without sources, which would block
  // everything of that kind.
  if (at == std::string::npos) return;
  Directive& target = directive(map, directive_name);
  for (; at != std::string::npos; at = document.find(placeholder, at)) {
    const std::string nonce = std::to_string(next_nonce());
    document.replace(at, placeholder.size(), nonce);
    // With a nonce of 42 the document gets 42 and the directive gets 'nonce-42'; the search
    // resumes after the inserted digits.
    at += nonce.size();
    target.sources.push_back("'nonce-" + nonce + "'");
  }
  ensure_self(target);
}

}  // namespace

std::string apply_policy(const DirectiveMap& configured, std::string& document,
                         const std::vector<std::string>& script_hashes, const NonceSource& next_nonce) {
  DirectiveMap map = configured;
  replace_nonces(document, kScriptNoncePlaceholder, map, "script-src", next_nonce);
  replace_nonces(document, kStyleNoncePlaceholder, map, "style-src", next_nonce);
  if (!script_hashes.empty()) {
    Directive& scripts = directive(map, "script-src");
    for (const auto& hash : script_hashes) add_source(scripts, hash);
    ensure_self(scripts);
  }
  return serialize_policy(map);
}

std::string serialize_policy(const DirectiveMap& map) {
  std::string out;
  out.reserve(1024);
  for (const auto& d : map) {
    if (!out.empty()) out += "; ";
    out += d.name;
    for (const auto& s : d.sources) {
      out += ' ';
      out += s;
    }
  }
  return out;
}

}  // namespace fyx
