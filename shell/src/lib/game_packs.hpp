#pragma once
// The game packs bundled with the shell. Each pack is served from an origin of its own,
// "<pack scheme>://<pack name>", so games are isolated from the app and from one another.
#include <string>
#include <string_view>
#include <vector>

#include "lib/asset_table.hpp"
#include "lib/config.hpp"
#include "lib/csp.hpp"

namespace fyx {

// A name that can be an origin's host unchanged: 1 to 63 of a-z, 0-9 and "-", not starting or
// ending with "-" (the web view lower-cases hosts, so upper case could never be reached).
bool is_pack_name(std::string_view name);

// The distinct packs of a table whose keys are "/<pack>/<path>", in key order.
std::vector<std::string> pack_names(const AssetTable& packs);

std::string pack_origin(std::string_view scheme, std::string_view pack);

// Whether `url` lies at a game pack's origin. Such pages may load in frames of the app page
// only, never as the window's document.
bool is_game_pack_url(const AppConfig& config, std::string_view url);

// Lets the app page frame exactly the origins of `packs`.
void admit_packs_in_frames(DirectiveMap& policy, std::string_view scheme, const std::vector<std::string>& packs);

}  // namespace fyx
