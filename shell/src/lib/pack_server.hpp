#pragma once
// Answers the web view's requests for the game pack origins from the packs table: exact keys
// only, nothing outside the requested pack, and every pack document under a policy of its own.
#include <string>
#include <string_view>

#include "lib/asset_server.hpp"
#include "lib/asset_table.hpp"
#include "lib/csp.hpp"

namespace fyx {

// A pack document may use its own scripts, styles, images, fonts and media, nothing inline, no
// network at all, and may be framed by the app page alone.
DirectiveMap pack_document_policy(std::string_view app_origin);

// The table key "/<pack>/<path>" of a request URL "<scheme>://<pack>/<path>[?query][#fragment]"
// (percent-decoded, "/" and a trailing "/" meaning "index.html"), or "" for a URL outside every
// pack: another scheme, a host that is no pack name, a port or user part, or a path with "."
// or ".." segments, a backslash or a NUL once decoded.
std::string pack_key(std::string_view url, std::string_view scheme);

struct PackServer {
  const AssetTable& table;
  std::string scheme;      // e.g. "fyxgame"
  std::string app_origin;  // the only page that may frame a pack

  AssetResponse serve(std::string_view url) const;
};

}  // namespace fyx
