#pragma once
// The hang watchdog's decisions. Game frames run in the client's own web process, so one busy
// loop freezes the whole window, its back button included; only the shell can still offer a way
// out. The backend feeds this what the web view reports and acts on the answers; time is passed
// in by the caller, so tests drive it with their own clock.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace fyx {

using WatchClock = std::chrono::steady_clock;

struct WatchdogTimes {
  // How long the page may leave a check unanswered before the player is asked. The web view's
  // own flag (raised when input goes unanswered for 3 s) asks sooner; this also catches a hang
  // the player has not touched yet, so it allows for a start-up on a busy machine.
  std::chrono::milliseconds patience{8000};
  // After a page has loaded, how long before checking begins: the client's own start-up work
  // (its first frames under software rendering) may hold the page for seconds.
  std::chrono::milliseconds settle{10000};
  // After the player chose to wait, how long before asking again if the page still hangs.
  std::chrono::milliseconds ask_again{10000};
  // Crashes closer together than this count towards the limit below.
  std::chrono::milliseconds crash_window{60000};
  int crash_limit = 3;
};

// What the backend should do with the prompt after a check.
enum class Prompt { keep, show, hide };

// Why the web process ended, as the backend tells it.
enum class Ending { crashed, out_of_memory, by_request };

struct Recovery {
  bool reload_home = false;
  std::string log;  // one line for the console, or empty
};

class Watchdog {
 public:
  explicit Watchdog(WatchdogTimes times = {}) : times_(times) {}

  // A page has loaded in the web process. Until it has, and for a while after, the process is
  // starting and the client doing its own start-up work, so silence then means little.
  void page_started(WatchClock::time_point now) { started_at_ = now; }
  // The backend asks the page a trivial question whenever none is outstanding; each question
  // has a number, so a late answer from a process that has since been replaced counts for nothing.
  bool should_check(WatchClock::time_point now) const {
    return started_at_ && now >= *started_at_ + times_.settle && !asked_at_;
  }
  unsigned check_sent(WatchClock::time_point now);
  // Any answer, even an error from a page that is loading, shows the process is alive.
  void check_answered(unsigned check);
  // The web view's own responsiveness flag (it notices a hang when input goes unanswered).
  void responsiveness(bool responsive);

  // Called periodically: whether to show or hide the prompt.
  Prompt tick(WatchClock::time_point now);
  bool prompting() const { return prompting_; }

  // The player's answers to the prompt.
  void wait(WatchClock::time_point now);
  void reload();  // the backend then ends the web process, and ended() brings the client back

  // The web process ended. A requested end (the reload above) restarts quietly; a crash brings
  // the client back at home with one log line, unless crashes keep coming.
  Recovery ended(Ending why, WatchClock::time_point now);

 private:
  bool hung(WatchClock::time_point now) const;
  void reset();

  WatchdogTimes times_;
  std::optional<WatchClock::time_point> started_at_;
  std::optional<WatchClock::time_point> asked_at_;
  unsigned check_ = 0;
  bool flagged_unresponsive_ = false;
  bool prompting_ = false;
  std::optional<WatchClock::time_point> snoozed_until_;
  std::optional<WatchClock::time_point> first_crash_;
  int crashes_ = 0;
};

}  // namespace fyx
