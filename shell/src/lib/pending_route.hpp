#pragma once
// The last deep-link route the page has not taken yet: at most one, newer replaces older.
#include <mutex>
#include <optional>
#include <string>

namespace fyx {

class PendingRoute {
 public:
  void put(const std::string& route) {
    std::lock_guard lock(mutex_);
    route_ = route;
  }
  std::optional<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(route_, std::nullopt);
  }

 private:
  std::mutex mutex_;
  std::optional<std::string> route_;
};

}  // namespace fyx
