#pragma once
// Single instance over a Unix-domain socket in a per-user, owner-only directory. The first
// process listens; later launches connect, hand over {cwd, args} as JSON and exit.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace fyx::host {

struct Handover {
  std::string cwd;
  std::vector<std::string> args;
};

inline constexpr std::size_t kMaxHandoverBytes = 64 * 1024;

// Parses a hand-over message; nothing when it is not {"cwd": text, "args": [text...]}.
std::optional<Handover> parse_handover(std::string_view message);

class InstanceServer {
 public:
  using Callback = std::function<void(Handover)>;
  InstanceServer(int listen_fd, std::filesystem::path socket_path, Callback callback);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

 private:
  void serve();
  int listen_fd_;
  std::filesystem::path socket_path_;
  Callback callback_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

struct HandedOver {};  // a running instance took the arguments
struct Unreachable {   // an instance may exist but cannot be reached: start independently
  std::string reason;
};
using InstanceOutcome = std::variant<std::unique_ptr<InstanceServer>, HandedOver, Unreachable>;

// The socket directory for `app_id`: $XDG_RUNTIME_DIR/<app_id>, else /tmp/<app_id>-<uid>.
std::filesystem::path instance_directory(const std::string& app_id);

// Becomes the first instance (and listens, calling `callback` on its own thread for each
// hand-over), or hands `handover` to the running one.
InstanceOutcome claim_instance(const std::filesystem::path& directory, const Handover& handover,
                               InstanceServer::Callback callback);

}  // namespace fyx::host
