#include "lib/deep_link.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "lib/url.hpp"

namespace fyx {
namespace {

bool is_tab(std::string_view word) {
  return std::find(kDeepLinkTabs.begin(), kDeepLinkTabs.end(), word) != kDeepLinkTabs.end();
}
bool is_id_only(std::string_view word) {
  return std::find(kDeepLinkIdOnly.begin(), kDeepLinkIdOnly.end(), word) != kDeepLinkIdOnly.end();
}

// The length limit and the characters mirror the id part of kRoutePattern, so the two must change
// together.
bool is_valid_id(std::string_view id) {
  return !id.empty() && id.size() <= 64 &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::vector<std::string_view> pieces(std::string_view rest) {
  std::vector<std::string_view> out;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const auto piece = rest.substr(0, slash);
    // Empty pieces are dropped, so "store//42/" reads as "store" and "42".
    if (!piece.empty()) out.push_back(piece);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> link_from_arguments(const std::vector<std::string>& args) {
  if (args.size() != 2) return std::nullopt;
  const auto url = parse_url(args[1]);
  if (!url || url->scheme != "fyx") return std::nullopt;
  return std::vector<std::string>{url->serialized};
}

std::optional<std::string> route_for_link(std::string_view link) {
  constexpr std::string_view prefix = "fyx://";
  if (link.size() < prefix.size() || !link.starts_with(prefix)) return std::nullopt;
  std::string_view rest = link.substr(prefix.size());
  rest = rest.substr(0, rest.find_first_of("?#"));
  const auto parts = pieces(rest);
  if (parts.empty() || parts.size() > 2) return "#/";
  std::string tab(parts[0]);
  std::transform(tab.begin(), tab.end(), tab.begin(), [](unsigned char c) { return std::tolower(c); });
  if (parts.size() == 1) return is_tab(tab) ? "#/" + tab : "#/";
  const std::string_view id = parts[1];
  if (!is_valid_id(id)) return "#/";
  if (is_id_only(tab) || is_tab(tab)) return "#/" + tab + "/" + std::string(id);
  return "#/";
}

std::optional<std::string> route_for_links(const std::vector<std::string>& links) {
  std::optional<std::string> last;
  // A later link with an unknown word yields "#/" and so replaces an earlier, more specific route.
  for (const auto& link : links)
    if (auto route = route_for_link(link)) last = std::move(route);
  return last;
}

}  // namespace fyx
