/*
 * Exercises claim_instance over a Unix socket inside a temporary directory. The first claim yields
 * an InstanceServer that serves for as long as the returned variant holds it; a later claim
 * delivers its directory and arguments to that server and yields HandedOver. Messages reach the
 * recorder callback, which stores them under a mutex, and tests wait for the expected number
 * before reading them. Raw sockets play peers that are silent, slow or malformed, and the last
 * test feeds parse_handover directly.
 */
#include "host/posix/single_instance.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

namespace fyx::host {
namespace {

// Each test has its own base directory. Servers are locals of the test body, so they are gone
// before TearDown deletes the files and before the members used by the callback are destroyed.
class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fyx-instance-test-XXXXXX";
    base_ = mkdtemp(pattern);
    // Only base_ exists at this point. Tests that need dir_ in a certain state create it
    // themselves; the others leave that to claim_instance.
    dir_ = base_ / "app";
  }
  void TearDown() override { std::filesystem::remove_all(base_); }

  // The callback captures this, so the fixture must outlive the server that holds it. The lock
  // covers the push because the test thread may be checking the size at that moment.
  InstanceServer::Callback recorder() {
    return [this](Handover h) {
      std::lock_guard lock(mutex_);
      received_.push_back(std::move(h));
      arrived_.notify_all();
    };
  }
  bool wait_for_handovers(std::size_t count) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so a handover that arrived earlier counts at once.
    // Ten seconds is only the limit for a failing run.
    return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return received_.size() >= count; });
  }
  // A connected peer that has sent nothing yet.
  int connect_raw() {
    // The caller owns the returned descriptor and has to close it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // strcpy checks no length, so the path must stay short. Here it has 47 characters, and
    // sun_path holds 108 bytes on Linux.
    std::strcpy(addr.sun_path, (dir_ / "instance.sock").c_str());
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    return fd;
  }
  // Sends raw bytes the way a foreign or broken client would.
  void send_raw(const std::string& bytes) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, (dir_ / "instance.sock").c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    // The write side is already shut down, so the server sees the end of the message. recv then
    // blocks until the connection ends, giving 0 for an orderly close or -1 for a reset; a
    // positive result would mean an acknowledgement byte.
    char ack = 0;
    EXPECT_LE(::recv(fd, &ack, 1, 0), 0);  // no acknowledgement for a refused message
    ::close(fd);
  }

  std::filesystem::path base_, dir_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Handover> received_;
};

TEST_F(SingleInstance, SecondLaunchHandsItsArgumentsToTheFirst) {
  auto first = claim_instance(dir_, {"/home", {"fyx"}}, recorder());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InstanceServer>>(first));
  struct stat st {};
  ASSERT_EQ(::stat(dir_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // FAIL sits in the second claim's own callback: the message must reach the first instance and
  // never come back to its sender.
  auto second = claim_instance(dir_, {"/work", {"fyx", "fyx://store"}}, [](Handover) { FAIL(); });
  EXPECT_TRUE(std::holds_alternative<HandedOver>(second));
  // The claim's result alone does not show that the recorder has stored the message, so received_
  // is read only after this wait.
  ASSERT_TRUE(wait_for_handovers(1));
  EXPECT_EQ(received_[0].cwd, "/work");
  EXPECT_EQ(received_[0].args, (std::vector<std::string>{"fyx", "fyx://store"}));
}

TEST_F(SingleInstance, AStaleSocketFromACrashedInstanceDoesNotBlockTheNextStart) {
  ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, (dir_ / "instance.sock").c_str());
  // bind creates the socket file, but without listen a connection to it is refused, just as after
  // a crash.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);  // the socket file stays, nobody listens

  auto outcome = claim_instance(dir_, {"/", {"fyx"}}, recorder());
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<InstanceServer>>(outcome));
}

TEST_F(SingleInstance, ADirectoryOthersCanEnterIsNotTrusted) {
  ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  auto outcome = claim_instance(dir_, {"/", {"fyx"}}, recorder());
  // Neither a server nor a handover results: a directory with mode 0755 stops the claim
  // altogether.
  EXPECT_TRUE(std::holds_alternative<Unreachable>(outcome));
}

TEST_F(SingleInstance, MalformedOrOversizedMessagesAreDropped) {
  auto first = claim_instance(dir_, {"/", {"fyx"}}, recorder());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InstanceServer>>(first));
  send_raw("not json");
  send_raw(R"({"cwd": "/", "args": [1]})");
  send_raw(std::string(kMaxHandoverBytes + 10, ' '));
  // A valid launch after three refused messages shows that the server is still serving.
  auto good = claim_instance(dir_, {"/ok", {"fyx"}}, [](Handover) {});
  EXPECT_TRUE(std::holds_alternative<HandedOver>(good));
  ASSERT_TRUE(wait_for_handovers(1));
  // The wait above is satisfied by one or more, so this exact count is what rules out delivery of
  // a refused message.
  EXPECT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].cwd, "/ok");
}

TEST_F(SingleInstance, ClosingTheFirstInstanceFreesTheName) {
  {
    // The variant owns the server, so leaving this block destroys it and the next claim can become
    // first.
    auto first = claim_instance(dir_, {"/", {"fyx"}}, recorder());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InstanceServer>>(first));
  }
  auto next = claim_instance(dir_, {"/", {"fyx"}}, recorder());
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<InstanceServer>>(next));
}

TEST_F(SingleInstance, SilentAndTricklingPeersDoNotHoldUpARealLaunch) {
  auto first = claim_instance(dir_, {"/", {"fyx"}}, recorder());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InstanceServer>>(first));
  // These connect before the real launch, so a server that finished one peer before turning to the
  // next would be stuck on them.
  const int silent[] = {connect_raw(), connect_raw()};
  const int trickler = connect_raw();
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    // At most 40 sends 250 ms apart, about ten seconds in all. A timeout restarted by each
    // received byte would never expire against this peer.
    for (int i = 0; i < 40 && !stop; ++i) {
      ::send(trickler, " ", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(250));  // the slow peer itself, not a wait
    }
  });
  auto second = claim_instance(dir_, {"/real", {"fyx", "fyx://store"}}, [](Handover) {});
  stop = true;
  trickle.join();
  EXPECT_TRUE(std::holds_alternative<HandedOver>(second));
  ASSERT_TRUE(wait_for_handovers(1));
  EXPECT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].cwd, "/real");
  for (int fd : silent) ::close(fd);
  ::close(trickler);
}

TEST_F(SingleInstance, StoppingDoesNotWaitForAPeer) {
  auto first = claim_instance(dir_, {"/", {"fyx"}}, recorder());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InstanceServer>>(first));
  const int silent = connect_raw();
  ::send(silent, "{", 1, MSG_NOSIGNAL);
  // Runs on another thread so the test can time it. stopped is declared after first, so its
  // destructor waits for the task before first goes away.
  auto stopped = std::async(std::launch::async, [&] { first = HandedOver{}; });  // destroys the server
  // Half the peer deadline separates an immediate stop from one that merely waits until the silent
  // peer times out.
  EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(kPeerDeadlineMs / 2)), std::future_status::ready);
  ::close(silent);
}

TEST_F(SingleInstance, ArgumentsTooLongForTheRunningInstanceAreNotStartedBesideIt) {
  auto first = claim_instance(dir_, {"/", {"fyx"}}, recorder());
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InstanceServer>>(first));
  // The long argument alone fills the limit, and the rest of the encoded message pushes it over.
  auto second = claim_instance(dir_, {"/", {"fyx", std::string(kMaxHandoverBytes, 'a')}}, [](Handover) { FAIL(); });
  ASSERT_TRUE(std::holds_alternative<TooLarge>(second));
  EXPECT_GT(std::get<TooLarge>(second).bytes, kMaxHandoverBytes);
}

TEST_F(SingleInstance, ASocketThisUserCannotUseIsReplacedAndNamed) {
  ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, (dir_ / "instance.sock").c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  // As root, the claim runs as another user who owns the directory but not the socket; as
  // anyone else, the socket is made unusable to its owner.
  const bool root = ::getuid() == 0;
  constexpr uid_t kOther = 65534;
  // A socket with mode 0 would not hinder root, since root bypasses permission bits; hence the
  // separate setup for each case.
  if (root) {
    // mkdtemp creates base_ with mode 0700, so the other user needs this to reach dir_ inside it.
    ASSERT_EQ(::chmod(base_.c_str(), 0755), 0);
    ASSERT_EQ(::chown(dir_.c_str(), kOther, kOther), 0);
  } else
    ASSERT_EQ(::chmod(addr.sun_path, 0), 0);
  // The change of user cannot be undone, so it happens in a child process and the test itself
  // keeps its identity.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    // Exit code 3 marks a failed switch, apart from 1 for an unexpected outcome.
    if (root && (::setresgid(kOther, kOther, kOther) != 0 || ::setresuid(kOther, kOther, kOther) != 0)) _exit(3);
    auto outcome = claim_instance(dir_, {"/", {"fyx"}}, [](Handover) {});
    // _exit ends the child without returning into the test framework, whose TearDown would delete
    // the directory a second time.
    _exit(std::holds_alternative<std::unique_ptr<InstanceServer>>(outcome) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal must fail
  // here first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the claim did not become the first instance";
}

TEST(Handover, ParsesOnlyTheExpectedShape) {
  EXPECT_TRUE(parse_handover(R"({"cwd":"/","args":["fyx","fyx://store"]})"));
  // Unknown keys are ignored, but both known keys must be present and have the right type.
  EXPECT_TRUE(parse_handover(R"({"cwd":"/","args":[],"extra":1})"));
  for (const char* bad : {"", "[]", R"({"cwd":1,"args":[]})", R"({"cwd":"/"})", R"({"cwd":"/","args":"x"})"})
    EXPECT_FALSE(parse_handover(bad)) << bad;
}

}  // namespace
}  // namespace fyx::host
