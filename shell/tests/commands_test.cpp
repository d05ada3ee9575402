/*
 * Runs commands by name through a dispatcher and checks their outcomes, with a queue drained by
 * hand in the place of a running loop. An answer either arrives during dispatch or is posted as a
 * task, which the test thread runs later. Worker threads may post, so the mutex guards the queue
 * and the condition variable tells the test that it has grown.
 */
#include "lib/commands.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>

namespace fyx {
namespace {

// Stands in for the main loop: posted tasks run when the test drains them.
struct Harness {
  // Members are initialized in the order they are declared: the state needs the configuration, and
  // the dispatcher, placed last, needs the state and the workers.
  AppConfig config = build_config();
  ShellState state{config, {}, {}};
  WorkerPool workers{2};
  std::mutex mutex;
  std::condition_variable posted;
  std::vector<std::function<void()>> queue;
  int exit_requests = 0;
  CommandDispatcher dispatcher{state, workers,
                               [this](std::function<void()> task) {
                                 // The task may come from a worker while the test thread looks at
                                 // the queue.
                                 std::lock_guard lock(mutex);
                                 queue.push_back(std::move(task));
                                 posted.notify_all();
                               },
                               [this](int status) {
                                 // Counts only requests with status 0, so the expected count of 1
                                 // also proves the status.
                                 exit_requests += status == 0;
                                 return true;
                               }};

  // Runs a command; asynchronous ones finish when their posted answer is drained.
  Outcome call(const std::string& name, const Json& args = Json::object()) {
    std::optional<Outcome> result;
    EXPECT_TRUE(dispatcher.dispatch(name, args, [&](Outcome o) { result = std::move(o); }));
    std::unique_lock lock(mutex);
    // The condition is tested before sleeping, so a task posted between the dispatch and the lock
    // is not missed. The ten seconds only bound a failing run, which then reports "no answer".
    if (!result) posted.wait_for(lock, std::chrono::seconds(10), [&] { return !queue.empty(); });
    // Takes the tasks out under the lock and runs them after releasing it; a task that posted
    // another one would otherwise lock the same mutex twice on this thread.
    auto pending = std::move(queue);
    queue.clear();
    lock.unlock();
    for (auto& task : pending) task();
    return result.value_or(Outcome::fail("no answer"));
  }
};

TEST(Commands, DesktopInfoHasItsKeysInOrder) {
  Harness h;
  const auto outcome = h.call("fyx_desktop_info");
  ASSERT_TRUE(outcome.ok());
  // Compares the dumped text because key order is part of the contract; with sorted keys it would
  // begin with "channel".
  EXPECT_EQ(
      outcome.value().dump(),
      R"({"version":"2.0.0","channel":"direct","git":"0b55753499df","steam":false,"steamAppId":null,"updater":false})");
}

TEST(Commands, TakeRouteEmptiesThePendingRoute) {
  Harness h;
  EXPECT_EQ(h.call("fyx_take_route").value(), nullptr);
  h.state.pending_route.put("#/store");
  // The second put replaces the first, so one take returns #/hero and the next finds null, not
  // #/store.
  h.state.pending_route.put("#/hero");
  EXPECT_EQ(h.call("fyx_take_route").value(), "#/hero");
  EXPECT_EQ(h.call("fyx_take_route").value(), nullptr);
}

TEST(Commands, TicketReleaseValidatesAnUnsigned32BitId) {
  Harness h;
  struct Case {
    Json args;
    bool ok;
  };
  // 4294967295 is the largest 32-bit value and passes; 4294967296 must be refused, since cutting
  // it to 32 bits would give 0, which is a valid id.
  const std::vector<Case> cases = {
      {{{"id", 0}}, true},    {{{"id", 4294967295u}}, true}, {{{"id", -1}}, false},   {{{"id", 4294967296ull}}, false},
      {{{"id", 1.5}}, false}, {{{"id", "7"}}, false},        {Json::object(), false}, {{{"id", nullptr}}, false}};
  for (const auto& c : cases) {
    const auto outcome = h.call("fyx_steam_ticket_done", c.args);
    EXPECT_EQ(outcome.ok(), c.ok) << c.args.dump();
    if (c.ok) {
      EXPECT_EQ(outcome.value(), nullptr);
    } else {
      // The text has to name the argument that was refused.
      EXPECT_NE(outcome.error().find("id"), std::string::npos);
    }
  }
}

TEST(Commands, AsyncCommandsRejectWithTheirTexts) {
  Harness h;
  EXPECT_EQ(h.call("fyx_steam_ticket").error(), "STEAM_CLIENT_UNAVAILABLE");
  EXPECT_EQ(h.call("fyx_update_check").error(), "unsupported");
  EXPECT_EQ(h.call("fyx_update_install").error(), "unsupported");
}

TEST(Commands, UpdateCommandsRejectAlsoWhenCalledConcurrently) {
  Harness h;
  std::vector<Outcome> outcomes;
  for (int i = 0; i < 16; ++i)
    h.dispatcher.dispatch(i % 2 ? "fyx_update_check" : "fyx_update_install", Json::object(),
                          [&](Outcome o) { outcomes.push_back(std::move(o)); });
  std::unique_lock lock(h.mutex);
  // Waits for all 16 answers, eight of each command, before taking the queue. The outcomes vector
  // needs no lock because it is filled only while this thread drains the tasks.
  h.posted.wait_for(lock, std::chrono::seconds(10), [&] { return h.queue.size() == 16; });
  auto pending = std::move(h.queue);
  lock.unlock();
  for (auto& task : pending) task();
  ASSERT_EQ(outcomes.size(), 16u);
  for (const auto& o : outcomes) EXPECT_EQ(o.error(), "unsupported");
}

TEST(Commands, QuitAsksTheLoopToExitWithZero) {
  Harness h;
  EXPECT_EQ(h.call("fyx_quit").value(), nullptr);
  EXPECT_EQ(h.exit_requests, 1);
}

TEST(Commands, UnknownNamesAreNotHandled) {
  Harness h;
  // Calls the dispatcher directly, because the harness expects every name to be handled. The
  // upper-case name shows that matching is case-sensitive.
  EXPECT_FALSE(h.dispatcher.dispatch("fyx_nope", Json::object(), [](Outcome) {}));
  EXPECT_FALSE(h.dispatcher.dispatch("FYX_QUIT", Json::object(), [](Outcome) {}));
}

}  // namespace
}  // namespace fyx
