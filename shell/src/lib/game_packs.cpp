/*
 * Names the bundled game packs, recognises URLs at their origins and lets the app page frame them.
 */
#include "lib/game_packs.hpp"

#include <algorithm>

#include "lib/url.hpp"

namespace fyx {

bool is_pack_name(std::string_view name) {
  if (name.empty() || name.size() > 63 || name.front() == '-' || name.back() == '-') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

std::vector<std::string> pack_names(const AssetTable& packs) {
  std::vector<std::string> names;
  for (const auto& entry : packs.entries()) {
    const std::string_view key = entry.key.substr(1);
    const std::string_view name = key.substr(0, key.find('/'));
    // Comparing with the last name alone suffices because key order keeps one pack's keys
    // adjacent; "/chess/a" and "/chess/b" give one "chess".
    if (names.empty() || names.back() != name) names.emplace_back(name);
  }
  return names;
}

std::string pack_origin(std::string_view scheme, std::string_view pack) {
  return std::string(scheme) + "://" + std::string(pack);
}

bool is_game_pack_url(const AppConfig& config, std::string_view url) {
  const std::string prefix = config.pack_scheme + "://";
  const std::string origin = origin_of(url);
  // is_pack_name allows no colon, so an origin that carries a port is refused.
  return origin.starts_with(prefix) && is_pack_name(std::string_view(origin).substr(prefix.size()));
}

void admit_packs_in_frames(DirectiveMap& policy, std::string_view scheme, const std::vector<std::string>& packs) {
  auto frames = std::find_if(policy.begin(), policy.end(), [](const Directive& d) { return d.name == "frame-src"; });
  // insert returns an iterator to the new element; the old end iterator is invalid once the vector
  // has grown.
  if (frames == policy.end()) frames = policy.insert(policy.end(), {"frame-src", {}});
  for (const auto& pack : packs) frames->sources.push_back(pack_origin(scheme, pack));
}

}  // namespace fyx
