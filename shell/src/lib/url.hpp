#pragma once
// The slice of URL parsing the deep-link intake needs: leading and trailing C0 controls and
// spaces trimmed, tabs and newlines removed, the scheme validated and lower-cased, and the
// rest serialised with controls, spaces and non-ASCII bytes percent-encoded.
#include <optional>
#include <string>
#include <string_view>

namespace fyx {

struct ParsedUrl {
  std::string scheme;      // lower case, without ":"
  std::string serialized;  // the whole URL in its serialised form
};

std::optional<ParsedUrl> parse_url(std::string_view input);

// "scheme://host[:port]" of a hierarchical URL, for exact comparison (never by prefix);
// empty when the URL has no authority.
std::string origin_of(std::string_view url);

}  // namespace fyx
