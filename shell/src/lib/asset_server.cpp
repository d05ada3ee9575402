/*
 * Turns a request URL into a response built from the compressed asset table. The URL is reduced to
 * a key, looked up under several spellings, decompressed, and given a content type, plus a policy
 * header when it is an HTML document. A path that matches nothing falls back to the main document
 * with status 200, not to an error.
 */
#include "lib/asset_server.hpp"

#include <algorithm>

#include "lib/brotli.hpp"
#include "lib/content_type.hpp"
#include "lib/percent.hpp"

namespace fyx {

// Binary search for the first key not below the wanted one, so it relies on the entries being
// sorted.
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

const AssetEntry* resolve_asset(const AssetTable& table, std::string_view url, std::string_view origin) {
  const std::string key = "/" + requested_path(url, origin);
  // For "/play" this tries "/play", "/play.html", "/play/index.html", then "/index.html".
  for (const std::string& candidate : {key, key + ".html", key + "/index.html", std::string("/index.html")})
    if (const AssetEntry* entry = table.lookup(candidate)) return entry;
  return nullptr;
}

AssetResponse AssetServer::serve(std::string_view url) const {
  AssetResponse response;
  // Set before the lookup, so the 404 carries it too.
  response.allow_origin = app_origin;
  const AssetEntry* entry = resolve_asset(table, url, app_origin);
  std::optional<std::string> body;
  if (entry) body = brotli_decompress(entry->compressed, entry->size);
  if (!body) {
    // Only a table without a document or a damaged entry gets here; the build guarantees neither.
    response.status = 404;
    response.content_type = "text/plain";
    response.body = "not found";
    return response;
  }
  response.body = std::move(*body);
  if (entry->key.ends_with(".html"))
    response.csp = apply_policy(policy, response.body, table.script_hashes(), next_nonce);
  response.content_type = std::string(content_type_for(response.body, entry->key));
  return response;
}

}  // namespace fyx
