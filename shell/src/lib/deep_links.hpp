#pragma once
// The deep-link intake: the current link and announcements of new ones.
#include <functional>
#include <string>
#include <vector>

#include "lib/deep_link.hpp"

namespace fyx {

class DeepLinks {
 public:
  using Listener = std::function<void(const std::string& payload)>;  // a JSON array of URL texts

  // Applies the argument test; an accepted link becomes current and is announced.
  bool accept_arguments(const std::vector<std::string>& args);
  const std::vector<std::string>& current() const { return current_; }
  void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  std::vector<std::string> current_;
  std::vector<Listener> listeners_;
};

// The links of an announcement payload; nothing when it is not a JSON array of texts.
std::optional<std::vector<std::string>> links_from_payload(const std::string& payload);

}  // namespace fyx
