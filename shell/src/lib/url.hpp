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

}  // namespace fyx
