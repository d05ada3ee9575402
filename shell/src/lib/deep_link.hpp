#pragma once
// "fyx://" links: which launch arguments carry one, and the client route each maps to.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fyx {

// The link list when `args` (program path first) is exactly one "fyx:" URL, serialised.
std::optional<std::vector<std::string>> link_from_arguments(const std::vector<std::string>& args);

// "fyx://store" -> "#/store"; nothing for a link of another scheme.
std::optional<std::string> route_for_link(std::string_view link);

// The route of the last link that yields one.
std::optional<std::string> route_for_links(const std::vector<std::string>& links);

}  // namespace fyx
