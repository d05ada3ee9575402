/*
 * Picks a MIME type for a response body. Signatures in the leading bytes win over the name, so a
 * PNG stored as "/a.jpg" is served as image/png; only when sniff returns an empty view does the
 * path's extension decide. Results are views of string literals and outlive both arguments.
 */
#include "lib/content_type.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace fyx {
namespace {

bool starts_with_ci(std::string_view text, std::string_view prefix) {
  // The size test must come first, as std::equal reads as many characters of text as prefix has.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string_view sniff(std::string_view body) {
  // Bytes 4 to 7 hold the RIFF size and are skipped. The length test guards substr(8, 4), which
  // throws on a body shorter than 8 bytes.
  if (body.size() >= 12 && body.substr(0, 4) == "RIFF" && body.substr(8, 4) == "WEBP") return "image/webp";
  if (body.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return "image/png";
  if (body.substr(0, 4) == "wOF2" || body.substr(0, 4) == "wOFF") return "application/font-woff";
  std::string_view text = body;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t'))
    text.remove_prefix(1);
  if (starts_with_ci(text, "<!doctype html") || starts_with_ci(text, "<html")) return "text/html";
  return {};
}

std::string_view extension_of(std::string_view path) {
  // Looking for the dot only after the last slash leaves "/v1.2/readme" without an extension,
  // while "a.tar.gz" yields "gz".
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

}  // namespace

std::string_view content_type_for(std::string_view body, std::string_view requested_path) {
  if (auto sniffed = sniff(body); !sniffed.empty()) return sniffed;
  const auto ext = extension_of(requested_path);
  // A name with no dot, or ending in one, is treated as a page.
  if (ext.empty()) return "text/html";
  // The app's kinds, and what game packs commonly hold besides.
  static constexpr std::pair<std::string_view, std::string_view> kByExtension[] = {
      {"html", "text/html"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"css", "text/css"},
      {"webp", "image/webp"},
      {"png", "image/png"},
      {"woff2", "application/font-woff"},
      {"svg", "image/svg+xml"},
      {"json", "application/json"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"wasm", "application/wasm"},
      {"mp3", "audio/mpeg"},
      {"ogg", "audio/ogg"},
      {"wav", "audio/wav"},
      {"txt", "text/plain"},
  };
  for (const auto& [known, type] : kByExtension)
    if (ext == known) return type;
  return "application/octet-stream";
}

}  // namespace fyx
