#pragma once
// Single instance over a Unix-domain socket in a per-user, owner-only directory. The first
// process listens; later launches connect, hand over {cwd, args} and exit once acknowledged.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "lib/handover.hpp"

namespace fyx::host {

// How long one peer may take to send its whole message; a slow or silent peer is dropped
// without delaying the others.
inline constexpr int kPeerDeadlineMs = 2000;
// How long a second launch waits for the running instance to take its hand-over. Longer than
// the peer deadline, so a hand-over the first instance took is always acknowledged in time.
inline constexpr int kSendDeadlineMs = 10000;

class InstanceServer {
 public:
  // Runs on the server's thread for each well-formed hand-over; the peer is acknowledged
  // once it returns, so it must queue the hand-over, not act on it.
  using Callback = std::function<void(Handover)>;
  InstanceServer(int listen_fd, std::filesystem::path socket_path, Callback callback);
  ~InstanceServer();  // returns at once, whatever the peers are doing
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

 private:
  void serve();
  int listen_fd_;
  int wake_fd_;
  std::filesystem::path socket_path_;
  Callback callback_;
  std::thread thread_;
};

struct HandedOver {};  // a running instance took the arguments
struct Unreachable {   // an instance may exist but cannot be reached: start independently
  std::string reason;
};
struct TooLarge {  // a running instance is there but the arguments are too long to hand over
  std::size_t bytes;
};
using InstanceOutcome = std::variant<std::unique_ptr<InstanceServer>, HandedOver, Unreachable, TooLarge>;

// The socket directory for `app_id`: $XDG_RUNTIME_DIR/<app_id>, else /tmp/<app_id>-<uid>.
std::filesystem::path instance_directory(const std::string& app_id);

// Becomes the first instance (and listens, calling `callback` on its own thread for each
// hand-over), or hands `handover` to the running one.
InstanceOutcome claim_instance(const std::filesystem::path& directory, const Handover& handover,
                               InstanceServer::Callback callback);

}  // namespace fyx::host
