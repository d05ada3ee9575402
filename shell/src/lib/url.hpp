#pragma once
// The slice of URL parsing the shell needs. Deep links: leading and trailing C0 controls and
// spaces trimmed, tabs and newlines removed, the scheme validated and lower-cased, and the
// rest serialised with controls, spaces and non-ASCII bytes percent-encoded. Origins: a strict
// reading of "scheme://host[:port]" that refuses anything a lenient reader could see otherwise.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fyx {

struct ParsedUrl {
  std::string scheme;      // lower case, without ":"
  std::string serialized;  // the whole URL in its serialised form
};

std::optional<ParsedUrl> parse_url(std::string_view input);

struct Origin {
  std::string scheme;  // lower case
  std::string host;    // lower case letters, digits, "-" and "."-separated non-empty labels
  std::optional<std::uint16_t> port;
  std::string serialized() const;
};

// The origin of a hierarchical URL whose authority is only a plain host name and an optional
// port, ending at "/", "?", "#" or the end. Nothing for user info ("@"), backslashes, percent
// escapes, IP literals, empty labels or any other character: such URLs never match a rule.
std::optional<Origin> parse_origin(std::string_view url);

// "scheme://host[:port]" of `url` for exact comparison (never by prefix); empty when
// parse_origin refuses it.
std::string origin_of(std::string_view url);

// Whether `host` is a proper subdomain of `domain`, compared on a label boundary.
bool is_subdomain_of(std::string_view host, std::string_view domain);

}  // namespace fyx
