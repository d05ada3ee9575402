/*
 * Drives a Watchdog through hangs, answers, reloads and crashes on a clock moved by hand, so
 * nothing sleeps. A page start permits checks, a sent check starts the patience period, and tick
 * reports whether the prompt should be shown, hidden or kept as it is. When the web process ends,
 * the watchdog drops the outstanding check and decides whether to reload. The last two tests cover
 * the table of prompt texts by language.
 */
#include "lib/watchdog.hpp"

#include <gtest/gtest.h>

#include "lib/hang_texts.hpp"

namespace fyx {
namespace {

using namespace std::chrono_literals;

// A watchdog on a clock the test moves by hand.
struct Fixture {
  // With a settle time of zero, checks may start as soon as the page has loaded. The tests' step
  // sizes are built on these values, so changing one means recalculating them.
  Watchdog dog{WatchdogTimes{.patience = 4s, .settle = 0s, .ask_again = 10s, .crash_window = 60s, .crash_limit = 3}};
  WatchClock::time_point now{};

  // Without a started page should_check would stay false, so each fixture begins with one loaded.
  Fixture() { dog.page_started(now); }
  unsigned ask() { return dog.check_sent(now); }
  // Moves the clock first and then ticks; after(0ms) reads the prompt change at the current time.
  Prompt after(std::chrono::milliseconds elapsed) {
    now += elapsed;
    return dog.tick(now);
  }
};

TEST(Watchdog, AsksOnceAnUnansweredCheckOutlastsThePatience) {
  Fixture f;
  const unsigned check = f.ask();
  EXPECT_EQ(f.after(3999ms), Prompt::keep);
  // 3999 ms plus 1 ms is exactly the patience of 4 s, so the limit itself already counts as a
  // hang.
  EXPECT_EQ(f.after(1ms), Prompt::show);
  EXPECT_TRUE(f.dog.prompting());
  EXPECT_EQ(f.after(5s), Prompt::keep) << "shown once, not again at every check";
  f.dog.check_answered(check);
  EXPECT_EQ(f.after(0ms), Prompt::hide) << "the page answered: the prompt goes by itself";
  EXPECT_EQ(f.after(10s), Prompt::keep);
}

TEST(Watchdog, AnsweredChecksNeverPrompt) {
  Fixture f;
  for (int i = 0; i < 20; ++i) {
    f.dog.check_answered(f.ask());
    EXPECT_TRUE(f.dog.should_check(f.now));
    // Each round takes 3 s, below the patience, but twenty rounds add up to 60 s. An answer must
    // therefore end its own waiting period, or the second round would prompt.
    EXPECT_EQ(f.after(3s), Prompt::keep);
  }
}

TEST(Watchdog, ChecksOnlyOnceAPageHasLoadedAndSettled) {
  Watchdog dog{WatchdogTimes{.settle = 10s}};
  const WatchClock::time_point loaded{};
  // Times are passed in and need not increase between these queries: asking about one hour ahead
  // does not move the watchdog's state.
  EXPECT_FALSE(dog.should_check(loaded + 1h)) << "a process still starting is not asked";
  dog.page_started(loaded);
  EXPECT_FALSE(dog.should_check(loaded + 9999ms)) << "the client's start-up work may hold the page";
  EXPECT_TRUE(dog.should_check(loaded + 10s));
  dog.check_sent(loaded + 10s);
  EXPECT_FALSE(dog.should_check(loaded + 1h)) << "one question at a time";
  dog.ended(Ending::crashed, loaded + 11s);
  EXPECT_FALSE(dog.should_check(loaded + 1h)) << "the replacement process has to load a page first";
}

TEST(Watchdog, TheWebViewsOwnFlagPromptsAtOnceAndClears) {
  Fixture f;
  f.dog.responsiveness(false);
  // No check was sent and no time passes: the flag alone is enough to prompt.
  EXPECT_EQ(f.after(0ms), Prompt::show);
  f.dog.responsiveness(true);
  EXPECT_EQ(f.after(0ms), Prompt::hide);
}

TEST(Watchdog, ALateAnswerToAnEarlierCheckDoesNotClearTheCurrentOne) {
  Fixture f;
  const unsigned stale = f.ask();
  f.dog.ended(Ending::by_request, f.now);  // the process was replaced with the check outstanding
  f.dog.page_started(f.now);
  f.ask();
  f.dog.check_answered(stale);
  // A refusal to check shows that the second question is still open. The answer carried the number
  // of the first, so it was ignored.
  EXPECT_FALSE(f.dog.should_check(f.now));
  EXPECT_EQ(f.after(4s), Prompt::show);
}

TEST(Watchdog, WaitingAsksAgainOnlyIfTheHangOutlastsTheRespite) {
  Fixture f;
  const unsigned check = f.ask();
  EXPECT_EQ(f.after(4s), Prompt::show);
  f.dog.wait(f.now);
  EXPECT_FALSE(f.dog.prompting());
  // The respite of 10 s runs from the call to wait, not from the original check; 9999 ms plus 1 ms
  // reaches it exactly.
  EXPECT_EQ(f.after(9999ms), Prompt::keep);
  EXPECT_EQ(f.after(1ms), Prompt::show);

  // Answered during the respite, a later hang is asked about after the usual patience.
  f.dog.wait(f.now);
  // The check from the start of the test is still the open one, since neither prompting nor
  // waiting replaces it.
  f.dog.check_answered(check);
  // The result is keep and not hide, because wait had already closed the prompt.
  EXPECT_EQ(f.after(1s), Prompt::keep);
  f.ask();
  EXPECT_EQ(f.after(4s), Prompt::show);
}

TEST(Watchdog, ReloadingClosesThePromptAndTheRequestedEndRestartsQuietly) {
  Fixture f;
  f.ask();
  EXPECT_EQ(f.after(4s), Prompt::show);
  f.dog.reload();
  EXPECT_FALSE(f.dog.prompting());
  const Recovery recovery = f.dog.ended(Ending::by_request, f.now);
  EXPECT_TRUE(recovery.reload_home);
  EXPECT_EQ(recovery.log, "");
  // Ten seconds is well past the patience, so a check left over from the old process would prompt
  // here.
  EXPECT_EQ(f.after(10s), Prompt::keep);
}

TEST(Watchdog, ACrashReloadsAtHomeWithOneLogLine) {
  const std::vector<std::pair<Ending, std::string>> cases = {
      {Ending::crashed, "[shell] web process crashed; reloading the client at home"},
      {Ending::out_of_memory, "[shell] web process ran out of memory; reloading the client at home"},
  };
  for (const auto& [why, line] : cases) {
    Fixture f;
    f.dog.responsiveness(false);
    EXPECT_EQ(f.after(0ms), Prompt::show);
    const Recovery recovery = f.dog.ended(why, f.now);
    EXPECT_TRUE(recovery.reload_home);
    EXPECT_EQ(recovery.log, line);
    EXPECT_FALSE(f.dog.prompting());
    // Had the unresponsive flag survived the crash, this tick would show the prompt again.
    EXPECT_EQ(f.after(1s), Prompt::keep) << "the new process starts with a clean slate";
  }
}

TEST(Watchdog, CrashesInQuickSuccessionStopReloadingButSpreadOutOnesDoNot) {
  Fixture f;
  // Crashes at 0, 10 and 20 s reach the limit of three and still reload. The fourth, at 30 s, has
  // all of them within its 60 s window and is refused.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(f.dog.ended(Ending::crashed, f.now).reload_home) << i;
    f.now += 10s;
  }
  const Recovery fourth = f.dog.ended(Ending::crashed, f.now);
  EXPECT_FALSE(fourth.reload_home);
  EXPECT_EQ(fourth.log, "[shell] web process crashed again (4 times in quick succession); not reloading");

  Fixture spread;
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(spread.dog.ended(Ending::crashed, spread.now).reload_home) << i;
    // A gap of 61 s exceeds the window, so the previous crash no longer counts and each one is the
    // first again.
    spread.now += 61s;
  }
}

TEST(HangTexts, FollowTheClientsLanguageAndFallBackToEnglish) {
  // Case is ignored and a tag need not match exactly: de-AT finds de, pt finds pt-BR and zh-CN
  // finds zh-Hans.
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"en", "Reload"},        {"de", "Neu laden"},     {"DE", "Neu laden"},     {"de-AT", "Neu laden"},
      {"pt-BR", "Recarregar"}, {"pt", "Recarregar"},    {"zh-Hans", "重新加载"}, {"zh-CN", "重新加载"},
      {"ja", "再読み込み"},    {"tr", "Yeniden yükle"}, {"", "Reload"},          {"xx", "Reload"},
      {"-", "Reload"},
  };
  for (const auto& [language, reload] : cases) EXPECT_EQ(hang_texts(language).reload, reload) << language;
}

TEST(HangTexts, EveryLanguageHasAllFourTexts) {
  for (std::string_view language : {"en", "tr", "de", "fr", "es", "pt-BR", "ru", "ja", "ko", "zh-Hans"}) {
    const HangTexts& texts = hang_texts(language);
    EXPECT_FALSE(texts.title.empty() || texts.message.empty() || texts.wait.empty() || texts.reload.empty())
        << language;
    // A language missing from the table would return the English texts, which are not empty and
    // would pass the check above. Comparing titles exposes that.
    if (language != "en") {
      EXPECT_NE(texts.title, hang_texts("en").title) << language;
    }
  }
}

}  // namespace
}  // namespace fyx
