#pragma once
// The seven shell commands and the dispatcher that runs each on its thread.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "lib/config.hpp"
#include "lib/json.hpp"
#include "lib/pending_route.hpp"
#include "lib/result.hpp"
#include "lib/worker_pool.hpp"
#include "steam_stub/steam.hpp"

namespace fyx {

// A command's result for the page, or the text its call is rejected with.
using Outcome = Result<Json>;

struct ShellState {
  const AppConfig& config;
  PendingRoute pending_route;
  fyx_lib::steam::Steam steam;
};

// The desktop info record, keys in the order the page reads them.
Json desktop_info(const AppConfig& config, const fyx_lib::steam::Steam& steam);

// The "id" argument of the ticket release: an integer from 0 to 4294967295.
std::optional<std::uint32_t> ticket_id(const Json& args);

class CommandDispatcher {
 public:
  using Done = std::function<void(Outcome)>;
  using Post = std::function<void(std::function<void()>)>;  // onto the main loop
  using Exit = std::function<bool(int)>;                    // false when the loop is unreachable

  CommandDispatcher(ShellState& state, WorkerPool& workers, Post post, Exit request_exit);

  // Runs `name` (synchronous ones at once, on the calling main thread; asynchronous ones on
  // the pool, with `done` posted back to the main loop). False for an unknown name.
  bool dispatch(const std::string& name, const Json& args, Done done);

 private:
  enum class Runs { Main, Worker };
  struct Command {
    Runs runs;
    std::function<Outcome(const Json&)> run;
  };
  std::map<std::string, Command> commands_;
  WorkerPool& workers_;
  Post post_;
};

}  // namespace fyx
