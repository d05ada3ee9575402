/*
 * Decides whether this process becomes the listening instance or passes its arguments to one that
 * already runs. Under a file lock, a launch first tries to deliver its message over the socket;
 * only when nobody listens there, or the file is not a usable socket of this user, does it remove
 * the path and bind its own. The resulting server owns one thread that polls a wake descriptor,
 * the listening socket and its peers together. A sender marks the end of its message by shutting
 * down its writing side, and the server answers a queued message with the single byte '1'.
 */
#include "host/posix/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <list>
#include <optional>
#include <utility>

#include "host/posix/private_files.hpp"

namespace fyx::host {
namespace {

using Clock = std::chrono::steady_clock;
// At this many open peers the server stops accepting; further connections wait in the listen
// backlog.
constexpr std::size_t kMaxPeers = 16;

// Sole owner of a descriptor, with -1 meaning none. Moving or releasing leaves -1 behind, so no
// descriptor is closed twice.
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      if (fd >= 0) ::close(fd);
      fd = std::exchange(o.fd, -1);
    }
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

std::optional<sockaddr_un> address_of(const std::filesystem::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The path needs room for its terminating NUL: with the 108 bytes Linux gives sun_path, 107
  // characters fit and 108 do not.
  if (text.size() >= sizeof addr.sun_path) return std::nullopt;
  std::memcpy(addr.sun_path, text.c_str(), text.size() + 1);
  return addr;
}

// Clamped at 0 because poll takes a negative timeout as waiting forever. Callers keep deadlines
// near enough for the milliseconds to fit an int.
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The time left is worked out again after each interrupting signal, so signals cannot stretch the
// wait. True also covers a hang-up or error on the descriptor, which the caller's next send or
// recv then reports.
bool wait_for(int fd, short events, Clock::time_point deadline) {
  pollfd p{fd, events, 0};
  int n;
  do n = ::poll(&p, 1, remaining_ms(deadline));
  while (n < 0 && errno == EINTR);
  return n > 0;
}

bool write_all(int fd, std::string_view data, Clock::time_point deadline) {
  while (!data.empty()) {
    if (!wait_for(fd, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL turns a vanished reader into an error return instead of a SIGPIPE that would
    // end the process. MSG_DONTWAIT keeps the waiting in wait_for, where the deadline applies.
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The kernel supplies these credentials, so the other side cannot choose them. Both ends use this
// check: the sender on the listener, the server on each accepted peer.
bool same_user(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

enum class Connect { Delivered, NoListener, Failed, TooLarge };

// One deadline, set before connecting, covers both sending and waiting for the acknowledgement.
// NoListener is the only result that lets the caller take over the socket.
Connect try_deliver(const sockaddr_un& addr, const std::string& message) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kSendDeadlineMs);
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.fd < 0) return Connect::Failed;
  const timeval limit{kSendDeadlineMs / 1000, 0};
  ::setsockopt(fd.fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);  // bounds a full backlog
  if (::connect(fd.fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
    return (errno == ECONNREFUSED || errno == ENOENT) ? Connect::NoListener : Connect::Failed;
  // A listener of another user is not our instance, whoever put it there.
  if (!same_user(fd.fd)) return Connect::Failed;
  // Checked after connecting, so TooLarge is reported only when an instance of this user is really
  // there; without one, the length does not matter.
  if (message.size() > kMaxHandoverBytes) return Connect::TooLarge;
  if (!write_all(fd.fd, message, deadline) || ::shutdown(fd.fd, SHUT_WR) != 0) return Connect::Failed;
  // The first instance acknowledges once it has queued the message.
  char ack = 0;
  // A peer the server drops sees its connection close, so recv returns 0 rather than 1 and the
  // delivery counts as failed.
  if (!wait_for(fd.fd, POLLIN, deadline) || ::recv(fd.fd, &ack, 1, 0) != 1 || ack != '1') return Connect::Failed;
  return Connect::Delivered;
}

// A socket file this user cannot use was not left by this user's instance (which makes its
// socket owner-only): say whose it is, and replace it so single instance keeps working.
std::optional<std::string> foreign_socket(const std::filesystem::path& path) {
  struct stat st {};
  // A missing path is not foreign: the delivery attempt then meets ENOENT and reports NoListener.
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  if (!S_ISSOCK(st.st_mode)) return path.string() + " is not a socket";
  if (st.st_uid != ::getuid())
    return path.string() + " belongs to user " + std::to_string(st.st_uid) + ", not to this user (" +
           std::to_string(::getuid()) + ")";
  // Connecting to a Unix socket on Linux needs write permission on its file.
  if ((st.st_mode & S_IWUSR) == 0) return path.string() + " is not writable by its owner";
  return std::nullopt;
}

// One connection whose message is still arriving. The deadline is fixed at accept, so sending
// slowly does not extend it.
struct Peer {
  Fd fd;
  Clock::time_point deadline;
  std::string message;
};

}  // namespace

std::filesystem::path instance_directory(const std::string& app_id) {
  // An empty variable counts as unset. /tmp is shared between users, hence the user id in the
  // fallback name, such as "-1000" at its end.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::filesystem::path(runtime) / app_id;
  return std::filesystem::path("/tmp") / (app_id + "-" + std::to_string(::getuid()));
}

InstanceOutcome claim_instance(const std::filesystem::path& directory, const Handover& handover,
                               InstanceServer::Callback callback) {
  std::string reason;
  // Must come first: the lock and the socket below both rely on a directory other users cannot
  // enter.
  if (!prepare_private_directory(directory, reason)) return Unreachable{reason};
  const auto socket_path = directory / "instance.sock";
  const auto addr = address_of(socket_path);
  if (!addr) return Unreachable{"socket path too long: " + socket_path.string()};

  // Two launches at once must not both decide they are first: check-and-bind under a lock.
  const auto lock_path = directory / "instance.lock";
  // Held until this function returns, by which time a new first instance is already listening, so
  // the next launch finds it. The lock file itself stays in place; removing it could let two
  // launches lock different files under one name.
  Fd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.fd < 0 || ::flock(lock.fd, LOCK_EX) != 0)
    return Unreachable{"cannot lock " + lock_path.string() + ": " + std::strerror(errno)};

  if (const auto foreign = foreign_socket(socket_path))
    std::fprintf(stderr, "replacing the single-instance socket: %s\n", foreign->c_str());
  else {
    const std::string message = encode_handover(handover);
    switch (try_deliver(*addr, message)) {
      case Connect::Delivered:
        return HandedOver{};
      case Connect::TooLarge:
        return TooLarge{message.size()};
      case Connect::Failed:
        return Unreachable{"the running instance behind " + socket_path.string() + " did not take the hand-over"};
      case Connect::NoListener:
        break;  // nobody there, or a socket left by a crashed instance
    }
  }
  ::unlink(socket_path.c_str());
  // bind refuses a path that exists, which is why the old socket file is unlinked just before.
  Fd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (listener.fd < 0 || ::bind(listener.fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0 ||
      ::listen(listener.fd, 16) != 0)
    return Unreachable{"cannot listen on " + socket_path.string() + ": " + std::strerror(errno)};
  ::chmod(socket_path.c_str(), 0600);
  // Ownership of the descriptor passes to the server, which closes it in its destructor.
  return std::make_unique<InstanceServer>(listener.release(), socket_path, std::move(callback));
}

InstanceServer::InstanceServer(int listen_fd, std::filesystem::path socket_path, Callback callback)
    : listen_fd_(listen_fd),
      wake_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      socket_path_(std::move(socket_path)),
      callback_(std::move(callback)) {
  // Started last, since serve uses the other members as soon as it runs.
  thread_ = std::thread([this] { serve(); });
}

InstanceServer::~InstanceServer() {
  // The eventfd write makes poll return in serve, which then ends its loop. The descriptors are
  // closed only after the join, while no thread uses them. Destroying the server from inside the
  // callback would make the thread join itself.
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_fd_, &one, sizeof one);
  thread_.join();
  ::close(wake_fd_);
  ::close(listen_fd_);
  ::unlink(socket_path_.c_str());
}

// One thread, every peer read without blocking, each with its own deadline.
void InstanceServer::serve() {
  std::list<Peer> peers;
  std::vector<pollfd> fds;
  for (;;) {
    // Slot 0 is the wake descriptor, slot 1 the listener, and peers follow from slot 2 in list
    // order. poll skips a negative descriptor, so -1 pauses accepting while the list is full.
    fds.assign({{wake_fd_, POLLIN, 0}, {peers.size() < kMaxPeers ? listen_fd_ : -1, POLLIN, 0}});
    // The hour only caps the wait when no peer has a nearer deadline.
    auto soonest = Clock::now() + std::chrono::hours(1);
    for (const auto& peer : peers) {
      fds.push_back({peer.fd.fd, POLLIN, 0});
      soonest = std::min(soonest, peer.deadline);
    }
    if (::poll(fds.data(), fds.size(), remaining_ms(soonest)) < 0 && errno != EINTR) return;
    if (fds[0].revents) return;

    auto ready = fds.begin() + 2;
    // ready advances once per peer, erased or not, so it stays matched to the slots filled above.
    for (auto it = peers.begin(); it != peers.end(); ++ready) {
      bool done = Clock::now() >= it->deadline;
      if (!done && ready->revents) {
        char buffer[4096];
        const ssize_t n = ::recv(it->fd.fd, buffer, sizeof buffer, 0);
        if (n > 0) it->message.append(buffer, static_cast<std::size_t>(n));
        // Exactly kMaxHandoverBytes is still accepted; one byte more drops the peer.
        done = (n < 0 && errno != EAGAIN && errno != EINTR) || it->message.size() > kMaxHandoverBytes;
        // End of stream means the message is complete. Text that does not parse is dropped without
        // an acknowledgement.
        if (n == 0) {
          done = true;
          if (auto handover = parse_handover(it->message)) try {
              callback_(std::move(*handover));
              ::send(it->fd.fd, "1", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            } catch (...) {
              // Not queued, so not acknowledged: the second launch starts on its own.
            }
        }
      }
      it = done ? peers.erase(it) : std::next(it);
    }
    // Accepting comes after the walk, because a new peer has no slot in this round's fds.
    if (fds[1].revents & POLLIN) {
      Fd fd(::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (fd.fd >= 0 && same_user(fd.fd))
        peers.push_back({std::move(fd), Clock::now() + std::chrono::milliseconds(kPeerDeadlineMs), {}});
    }
  }
}

}  // namespace fyx::host
