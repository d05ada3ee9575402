#include "lib/asset_server.hpp"

#include <algorithm>
#include <array>

#include "lib/brotli.hpp"
#include "lib/content_type.hpp"
#include "lib/percent.hpp"

namespace fyx {

const AssetEntry* AssetTable::lookup(std::string_view key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const AssetEntry& e, std::string_view k) { return e.key < k; });
  return it == entries_.end() || it->key != key ? nullptr : &*it;
}

namespace {

std::string requested_path(std::string_view url, std::string_view origin) {
  url = url.substr(0, url.find_first_of("?#"));
  if (url.starts_with(origin)) url.remove_prefix(origin.size());
  if (url.ends_with('/')) url.remove_suffix(1);
  std::string path = percent_decode(url);
  if (path.empty()) return "index.html";
  if (path.front() == '/') path.erase(0, 1);
  return path;
}

}  // namespace

std::optional<std::string> resolve_asset_key(const AssetTable& table, std::string_view url, std::string_view origin) {
  const std::string path = requested_path(url, origin);
  const std::array<std::string, 4> candidates = {path, path + ".html", path + "/index.html", "index.html"};
  for (const auto& candidate : candidates) {
    std::string key = "/" + candidate;
    if (table.lookup(key)) return key;
  }
  return std::nullopt;
}

AssetResponse AssetServer::serve(std::string_view url) const {
  AssetResponse response;
  response.allow_origin = app_origin;
  const auto key = resolve_asset_key(table, url, app_origin);
  std::optional<std::string> body;
  if (key) {
    const AssetEntry* entry = table.lookup(*key);
    body = brotli_decompress(entry->compressed, entry->size);
  }
  if (!body) {
    // Only a table without a document or a damaged entry gets here; the build guarantees neither.
    response.status = 404;
    response.content_type = "text/plain";
    response.body = "not found";
    return response;
  }
  response.body = std::move(*body);
  if (key->ends_with(".html")) response.csp = apply_policy(policy, response.body, table.script_hashes(), next_nonce);
  response.content_type = std::string(content_type_for(response.body, *key));
  return response;
}

}  // namespace fyx
