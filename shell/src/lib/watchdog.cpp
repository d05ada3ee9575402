/*
 * Decides when to offer the hang prompt and whether to reload after the web process ends. An
 * overdue check or the web view's flag makes the page count as hung, and tick() turns changes of
 * that state into show or hide.
 */
#include "lib/watchdog.hpp"

namespace fyx {

unsigned Watchdog::check_sent(WatchClock::time_point now) {
  asked_at_ = now;
  // reset() leaves this counter alone, so numbers from an earlier process are not reused for the
  // next one.
  return ++check_;
}

void Watchdog::check_answered(unsigned check) {
  if (check == check_) asked_at_.reset();
}

void Watchdog::responsiveness(bool responsive) { flagged_unresponsive_ = !responsive; }

bool Watchdog::hung(WatchClock::time_point now) const {
  return flagged_unresponsive_ || (asked_at_ && now - *asked_at_ >= times_.patience);
}

Prompt Watchdog::tick(WatchClock::time_point now) {
  if (!hung(now)) {
    // Recovery also cancels a snooze, so a new hang prompts at once.
    snoozed_until_.reset();
    if (!prompting_) return Prompt::keep;
    prompting_ = false;
    return Prompt::hide;
  }
  if (prompting_ || (snoozed_until_ && now < *snoozed_until_)) return Prompt::keep;
  prompting_ = true;
  snoozed_until_.reset();
  return Prompt::show;
}

void Watchdog::wait(WatchClock::time_point now) {
  prompting_ = false;
  snoozed_until_ = now + times_.ask_again;
}

void Watchdog::reload() { prompting_ = false; }

void Watchdog::reset() {
  started_at_.reset();
  asked_at_.reset();
  flagged_unresponsive_ = false;
  prompting_ = false;
  snoozed_until_.reset();
}

Recovery Watchdog::ended(Ending why, WatchClock::time_point now) {
  reset();
  if (why == Ending::by_request) return {true, ""};
  // The window runs from the first crash, not the latest. With the default limit of 3, three
  // crashes within 60 s reload and a fourth does not.
  if (!first_crash_ || now - *first_crash_ > times_.crash_window) {
    first_crash_ = now;
    crashes_ = 0;
  }
  const std::string what = why == Ending::out_of_memory ? "web process ran out of memory" : "web process crashed";
  // A client that crashes at every start would otherwise reload for ever.
  if (++crashes_ > times_.crash_limit)
    return {false,
            "[shell] " + what + " again (" + std::to_string(crashes_) + " times in quick succession); not reloading"};
  return {true, "[shell] " + what + "; reloading the client at home"};
}

}  // namespace fyx
