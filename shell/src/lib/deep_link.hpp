#pragma once
// "fyx://" links: which launch arguments carry one, and the client route each maps to.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fyx {

// The tab words a link may name on its own or with an id; "play" and "invite" take an id only.
inline constexpr std::array<std::string_view, 9> kDeepLinkTabs = {
    "discover", "hero", "store", "missions", "settings", "messages", "notifications", "user", "clip"};
inline constexpr std::array<std::string_view, 2> kDeepLinkIdOnly = {"play", "invite"};
// Every route the shell hands to the page matches this; the client checks the same pattern.
inline constexpr std::string_view kRoutePattern = R"(^#\/(?:[a-z]+(?:\/[A-Za-z0-9_-]{1,64})?)?$)";

// The link list when `args` (program path first) is exactly one "fyx:" URL, serialised.
std::optional<std::vector<std::string>> link_from_arguments(const std::vector<std::string>& args);

// "fyx://store" -> "#/store"; nothing for a link of another scheme.
std::optional<std::string> route_for_link(std::string_view link);

// The route of the last link that yields one.
std::optional<std::string> route_for_links(const std::vector<std::string>& links);

}  // namespace fyx
