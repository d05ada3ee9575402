#pragma once
// Items that arrive on any thread before or while their consumer runs: they are held until
// the consumer opens the inbox, then each arrival wakes it (a posted task, never inline).
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace fyx {

template <class T>
class Inbox {
 public:
  using Wake = std::function<void()>;

  void put(T item) {
    Wake wake;
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
      wake = wake_;
    }
    if (wake) wake();
  }

  // From now on every arrival calls `wake`; wakes once at once when items already wait.
  void open(Wake wake) {
    bool waiting;
    {
      std::lock_guard lock(mutex_);
      wake_ = std::move(wake);
      waiting = !items_.empty();
    }
    if (waiting) wake_();
  }

  std::vector<T> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(items_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<T> items_;
  Wake wake_;
};

}  // namespace fyx
