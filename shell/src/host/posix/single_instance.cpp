#include "host/posix/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

namespace fyx::host {
namespace {

constexpr int kIoTimeoutMs = 2000;

struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

std::optional<sockaddr_un> address_of(const std::filesystem::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof addr.sun_path) return std::nullopt;
  std::memcpy(addr.sun_path, text.c_str(), text.size() + 1);
  return addr;
}

bool wait_for(int fd, short events) {
  pollfd p{fd, events, 0};
  int n;
  do n = ::poll(&p, 1, kIoTimeoutMs);
  while (n < 0 && errno == EINTR);
  return n > 0;
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    if (!wait_for(fd, POLLOUT)) return false;
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads until the peer closes its side; nothing when it is too large or too slow.
std::optional<std::string> read_message(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    if (!wait_for(fd, POLLIN)) return std::nullopt;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return out;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > kMaxHandoverBytes) return std::nullopt;
  }
}

bool same_user(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

// The directory must be ours and closed to everyone else, or another user could sit in it.
bool prepare_directory(const std::filesystem::path& dir, std::string& reason) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    reason = "cannot create " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
    reason = dir.string() + " is not a private directory of this user";
    return false;
  }
  return true;
}

enum class Connect { Delivered, NoListener, Failed };

Connect try_deliver(const sockaddr_un& addr, const std::string& message) {
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.fd < 0) return Connect::Failed;
  if (::connect(fd.fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
    return (errno == ECONNREFUSED || errno == ENOENT) ? Connect::NoListener : Connect::Failed;
  if (!write_all(fd.fd, message) || ::shutdown(fd.fd, SHUT_WR) != 0) return Connect::Failed;
  // The first instance acknowledges after it accepted the message.
  char ack = 0;
  if (!wait_for(fd.fd, POLLIN) || ::recv(fd.fd, &ack, 1, 0) != 1 || ack != '1') return Connect::Failed;
  return Connect::Delivered;
}

}  // namespace

std::optional<Handover> parse_handover(std::string_view message) {
  const auto json = nlohmann::json::parse(message, nullptr, false);
  if (!json.is_object() || !json.contains("cwd") || !json["cwd"].is_string() || !json.contains("args") ||
      !json["args"].is_array())
    return std::nullopt;
  Handover h;
  h.cwd = json["cwd"].get<std::string>();
  for (const auto& arg : json["args"]) {
    if (!arg.is_string()) return std::nullopt;
    h.args.push_back(arg.get<std::string>());
  }
  return h;
}

std::filesystem::path instance_directory(const std::string& app_id) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::filesystem::path(runtime) / app_id;
  return std::filesystem::path("/tmp") / (app_id + "-" + std::to_string(::getuid()));
}

InstanceOutcome claim_instance(const std::filesystem::path& directory, const Handover& handover,
                               InstanceServer::Callback callback) {
  std::string reason;
  if (!prepare_directory(directory, reason)) return Unreachable{reason};
  const auto socket_path = directory / "instance.sock";
  const auto addr = address_of(socket_path);
  if (!addr) return Unreachable{"socket path too long"};

  // Two launches at once must not both decide they are first: check-and-bind under a lock.
  Fd lock(::open((directory / "instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.fd < 0 || ::flock(lock.fd, LOCK_EX) != 0) return Unreachable{"cannot lock " + directory.string()};

  const std::string message = nlohmann::json{{"cwd", handover.cwd}, {"args", handover.args}}.dump();
  switch (try_deliver(*addr, message)) {
    case Connect::Delivered:
      return HandedOver{};
    case Connect::Failed:
      return Unreachable{"the running instance did not take the hand-over"};
    case Connect::NoListener:
      break;  // nobody there, or a socket left by a crashed instance
  }
  ::unlink(socket_path.c_str());
  Fd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (listener.fd < 0 || ::bind(listener.fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0 ||
      ::listen(listener.fd, 8) != 0)
    return Unreachable{std::string("cannot listen: ") + std::strerror(errno)};
  ::chmod(socket_path.c_str(), 0600);
  return std::make_unique<InstanceServer>(listener.release(), socket_path, std::move(callback));
}

InstanceServer::InstanceServer(int listen_fd, std::filesystem::path socket_path, Callback callback)
    : listen_fd_(listen_fd), socket_path_(std::move(socket_path)), callback_(std::move(callback)) {
  thread_ = std::thread([this] { serve(); });
}

InstanceServer::~InstanceServer() {
  stopping_ = true;
  ::shutdown(listen_fd_, SHUT_RDWR);  // wakes the accept below
  thread_.join();
  ::close(listen_fd_);
  ::unlink(socket_path_.c_str());
}

void InstanceServer::serve() {
  while (!stopping_) {
    Fd peer(::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC));
    if (peer.fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    if (!same_user(peer.fd)) continue;
    const auto message = read_message(peer.fd);
    if (!message) continue;
    auto handover = parse_handover(*message);
    if (!handover) continue;
    write_all(peer.fd, "1");
    callback_(std::move(*handover));
  }
}

}  // namespace fyx::host
