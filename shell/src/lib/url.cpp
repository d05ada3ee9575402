/*
 * Reads URLs in two separate ways that share only the scheme check. parse_url cleans and
 * re-serialises a deep link, escaping what it does not accept as plain text, while parse_origin
 * repairs nothing and gives no result at the first part that does not fit. origin_of turns the
 * strict reading into a string for comparison.
 */
#include "lib/url.hpp"

#include <cctype>

namespace fyx {
namespace {
bool is_c0_or_space(unsigned char c) { return c <= 0x20; }
bool is_scheme_char(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }
bool is_host_char(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Refuses a missing colon (npos) before text[0] is read, which also covers empty text. "FYX:play"
// with colon 3 gives "fyx"; "1a:x" is refused for its leading digit.
std::optional<std::string> scheme_of(std::string_view text, std::size_t colon) {
  if (colon == 0 || colon == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(text[0])))
    return std::nullopt;
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!is_scheme_char(static_cast<unsigned char>(text[i]))) return std::nullopt;
    scheme += lower(text[i]);
  }
  return scheme;
}

std::optional<std::string> host_of(std::string_view text) {
  // A dot at either end or two in a row would mean an empty label.
  if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos)
    return std::nullopt;
  std::string host;
  for (char c : text) {
    if (!is_host_char(static_cast<unsigned char>(c))) return std::nullopt;
    host += lower(c);
  }
  return host;
}

std::optional<std::uint16_t> port_of(std::string_view text) {
  // Five digits at most keep the sum at 99999 or below, so it cannot overflow before the range
  // check: "65535" passes, "65536" does not. Leading zeros are accepted, so "080" is 80.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}
}  // namespace

std::optional<ParsedUrl> parse_url(std::string_view input) {
  while (!input.empty() && is_c0_or_space(static_cast<unsigned char>(input.front()))) input.remove_prefix(1);
  while (!input.empty() && is_c0_or_space(static_cast<unsigned char>(input.back()))) input.remove_suffix(1);
  // Tabs and line breaks go before the colon is looked for, so one inside the scheme does not
  // spoil it.
  std::string text;
  for (char c : input)
    if (c != '\t' && c != '\n' && c != '\r') text += c;

  const auto colon = text.find(':');
  auto scheme = scheme_of(text, colon);
  if (!scheme) return std::nullopt;
  ParsedUrl url;
  url.scheme = std::move(*scheme);
  url.serialized = url.scheme + ":";
  static const char hex[] = "0123456789ABCDEF";
  // "fyx:a b" becomes "fyx:a%20b", and a two-byte UTF-8 character becomes two escapes. A "%" is
  // copied as it is, so existing escapes are not encoded twice.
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

std::string Origin::serialized() const {
  return scheme + "://" + host + (port ? ":" + std::to_string(*port) : std::string());
}

std::optional<Origin> parse_origin(std::string_view url) {
  const auto colon = url.find(':');
  auto scheme = scheme_of(url, colon);
  if (!scheme || url.substr(colon + 1, 2) != "//") return std::nullopt;
  std::string_view authority = url.substr(colon + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // The port is what follows the last ":"; every other character must belong to the host.
  const auto port_colon = authority.rfind(':');
  Origin origin{std::move(*scheme), {}, std::nullopt};
  // In "a:1:2" the port is "2" and the host "a:1", which host_of then refuses. A colon with
  // nothing after it is refused too.
  if (port_colon != std::string_view::npos) {
    origin.port = port_of(authority.substr(port_colon + 1));
    if (!origin.port) return std::nullopt;
    authority = authority.substr(0, port_colon);
  }
  auto host = host_of(authority);
  if (!host) return std::nullopt;
  origin.host = std::move(*host);
  return origin;
}

// Two refused URLs both give an empty string, so equal results show a shared origin only when they
// are not empty.
std::string origin_of(std::string_view url) {
  const auto origin = parse_origin(url);
  return origin ? origin->serialized() : std::string();
}

// The size test ensures a character before the dot and keeps the index in range. For domain "b.c",
// "a.b.c" passes (5 > 4, dot at index 1), while "xyb.c" has "y" there. Letter case counts.
bool is_subdomain_of(std::string_view host, std::string_view domain) {
  return host.size() > domain.size() + 1 && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

}  // namespace fyx
