/*
 * Keeps the latest accepted link, stored before the listeners run so that one calling current()
 * sees it, and reads announcement payloads back into lists.
 */
#include "lib/deep_links.hpp"

#include "lib/json.hpp"

namespace fyx {

bool DeepLinks::accept_arguments(const std::vector<std::string>& args) {
  auto links = link_from_arguments(args);
  if (!links) return false;
  current_ = *links;
  const std::string payload = Json(current_).dump();
  for (const auto& listener : listeners_) listener(payload);
  return true;
}

std::optional<std::vector<std::string>> links_from_payload(const std::string& payload) {
  // The false argument turns a syntax error into a discarded value, which fails is_array(),
  // instead of an exception.
  const auto json = Json::parse(payload, nullptr, false);
  if (!json.is_array()) return std::nullopt;
  std::vector<std::string> links;
  for (const auto& item : json) {
    if (!item.is_string()) return std::nullopt;
    links.push_back(item.get<std::string>());
  }
  return links;
}

}  // namespace fyx
