#include "lib/url.hpp"

#include <cctype>

namespace fyx {
namespace {
bool is_c0_or_space(unsigned char c) { return c <= 0x20; }
bool is_scheme_char(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }
}  // namespace

std::optional<ParsedUrl> parse_url(std::string_view input) {
  while (!input.empty() && is_c0_or_space(static_cast<unsigned char>(input.front()))) input.remove_prefix(1);
  while (!input.empty() && is_c0_or_space(static_cast<unsigned char>(input.back()))) input.remove_suffix(1);
  std::string text;
  for (char c : input)
    if (c != '\t' && c != '\n' && c != '\r') text += c;

  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
    return std::nullopt;
  ParsedUrl url;
  for (std::size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!is_scheme_char(c)) return std::nullopt;
    url.scheme += static_cast<char>(std::tolower(c));
  }
  url.serialized = url.scheme + ":";
  static const char hex[] = "0123456789ABCDEF";
  for (std::size_t i = colon + 1; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c >= 0x7f) {
      url.serialized += '%';
      url.serialized += hex[c >> 4];
      url.serialized += hex[c & 15];
    } else {
      url.serialized += static_cast<char>(c);
    }
  }
  return url;
}

std::string origin_of(std::string_view url) {
  const auto scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos || scheme_end == 0) return {};
  const auto host_end = url.find_first_of("/?#", scheme_end + 3);
  return std::string(url.substr(0, host_end));
}

}  // namespace fyx
