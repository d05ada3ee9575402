/*
 * Answers a request for a bundled game file. serve gets a table key from pack_key, looks it up,
 * decompresses the entry and labels the body; a bad URL, an absent key and a failed decompression
 * all end as 404. The key also carries the pack name, from which serve rebuilds the origin it puts
 * in allow_origin.
 */
#include "lib/pack_server.hpp"

#include "lib/brotli.hpp"
#include "lib/content_type.hpp"
#include "lib/game_packs.hpp"
#include "lib/percent.hpp"

namespace fyx {
namespace {

// No segment may step out of the pack or be read differently by another path resolver.
bool is_plain_path(std::string_view path) {
  // The explicit length 2 keeps the NUL in the search set; a plain literal would end at it.
  if (path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
  for (std::size_t start = 0; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

AssetResponse not_found(std::string allow_origin) {
  AssetResponse response;
  response.status = 404;
  response.content_type = "text/plain";
  response.body = "not found";
  response.allow_origin = std::move(allow_origin);
  return response;
}

}  // namespace

DirectiveMap pack_document_policy(std::string_view app_origin) {
  return {
      {"default-src", {"'self'"}},
      {"script-src", {"'self'"}},
      {"style-src", {"'self'"}},
      {"img-src", {"'self'", "data:", "blob:"}},
      {"font-src", {"'self'", "data:"}},
      {"media-src", {"'self'", "data:", "blob:"}},
      {"worker-src", {"'self'", "blob:"}},
      {"connect-src", {"'none'"}},
      {"frame-src", {"'none'"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'none'"}},
      {"form-action", {"'none'"}},
      {"frame-ancestors", {std::string(app_origin)}},
  };
}

std::string pack_key(std::string_view url, std::string_view scheme) {
  if (!url.starts_with(scheme) || url.substr(scheme.size(), 3) != "://") return {};
  url.remove_prefix(scheme.size() + 3);
  // The query is cut before decoding, so an encoded "%3F" stays part of the path.
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = url.find('/');
  const std::string_view pack = url.substr(0, slash);
  // A pack name allows neither a colon nor "@", which shuts out ports and user parts.
  if (!is_pack_name(pack)) return {};
  std::string path = slash == std::string_view::npos ? "/" : percent_decode(url.substr(slash));
  // Checked after decoding, so that "%2e%2e" is seen as "..".
  if (!is_plain_path(path)) return {};
  if (path.ends_with('/')) path += "index.html";
  return "/" + std::string(pack) + path;
}

AssetResponse PackServer::serve(std::string_view url) const {
  const std::string key = pack_key(url, scheme);
  if (key.empty()) return not_found({});
  // For "/chess/index.html" the second slash is at 6, so five characters from position 1 give
  // "chess".
  const std::string origin = pack_origin(scheme, key.substr(1, key.find('/', 1) - 1));
  const AssetEntry* entry = table.lookup(key);
  std::optional<std::string> body;
  if (entry) body = brotli_decompress(entry->compressed, entry->size);
  if (!body) return not_found(origin);
  AssetResponse response;
  response.allow_origin = origin;
  response.body = std::move(*body);
  response.content_type = std::string(content_type_for(response.body, key));
  if (key.ends_with(".html")) response.csp = serialize_policy(pack_document_policy(app_origin));
  return response;
}

}  // namespace fyx
