#pragma once
// Answers the web view's requests for the private app origin from the asset table.
#include <optional>
#include <string>
#include <string_view>

#include "lib/asset_table.hpp"
#include "lib/csp.hpp"

namespace fyx {

struct AssetResponse {
  int status = 200;
  std::string body;
  std::string content_type;
  std::string allow_origin;        // Access-Control-Allow-Origin
  std::optional<std::string> csp;  // Content-Security-Policy, documents only
};

struct AssetServer {
  const AssetTable& table;
  const DirectiveMap& policy;
  std::string app_origin;  // e.g. "fyxapp://localhost"; removed from the front of request URLs
  NonceSource next_nonce;

  AssetResponse serve(std::string_view url) const;
};

// The entry a request URL resolves to (query and fragment cut, one trailing "/" removed,
// percent-decoded, then the path, ".html", "/index.html" and the document tried in turn).
const AssetEntry* resolve_asset(const AssetTable& table, std::string_view url, std::string_view origin);

}  // namespace fyx
