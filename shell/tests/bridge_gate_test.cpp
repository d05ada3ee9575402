/*
 * Feeds hand-written JSON messages, with the URL and main-frame flag of their sender, to a gate
 * and compares the refusal text or the admitted message with what is expected. The gate takes its
 * origin and permissions from the shell's own configuration, so a change there can turn these
 * cases; the key is set here. Most cases start from a message that would be admitted and spoil one
 * thing, so a failure points at one check.
 */
#include "lib/bridge_gate.hpp"

#include <gtest/gtest.h>

namespace fyx {
namespace {

// The cases rely on this exact text: the wrong key differs from it in the last character alone,
// and the key prefix is its first 16 of 32 characters, so a comparison that stops early would
// admit one of them.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
// Has a path and a fragment, so the admitted cases also show that the gate compares the origin and
// not the whole URL.
constexpr const char* kPage = "fyxapp://localhost/index.html#/store";

struct Case {
  const char* what;
  std::string url;
  bool main_frame;
  std::string text;
  std::string refusal;  // empty when admitted
};

// Takes the inside of an object without its braces: "kind":"open" becomes
// {"key":"0123...","kind":"open"}. The fields may not be empty, because the comma after the key is
// written regardless.
std::string keyed(const std::string& fields) { return std::string(R"({"key":")") + kKey + "\"," + fields + "}"; }

TEST(BridgeGate, AdmitsOnlyKeyedMessagesOfTheAppPageAndRefusesTheRest) {
  const AppConfig config = build_config();
  const BridgeGate gate{kKey, config.app_origin, config.permissions};
  const std::string invoke = R"("kind":"invoke","cmd":"fyx_desktop_info","args":{})";
  // A bad sender, a bad key and unreadable text share one refusal; the specific texts appear only
  // once page and key are right. The "too deep" text is valid JSON with the right key, nested 42
  // levels: two objects and 40 arrays. The script URL needs the js delimiter because its own text
  // contains the sequence that ends a plain raw string, and the \n in the last URL is a JSON
  // escape that becomes a newline on parsing.
  const std::vector<Case> cases = {
      {"a command", kPage, true, keyed(invoke), ""},
      {"a command without arguments", kPage, true, keyed(R"("kind":"invoke","cmd":"fyx_quit")"), ""},
      {"null arguments", kPage, true, keyed(R"("kind":"invoke","cmd":"fyx_quit","args":null)"), ""},
      {"a link to open", kPage, true, keyed(R"("kind":"open","url":"https://fyx.example/terms")"), ""},
      {"wrong key", kPage, true, R"({"key":"0123456789abcdef0123456789abcdee",)" + invoke + "}",
       "bridge access denied"},
      {"key prefix", kPage, true, R"({"key":"0123456789abcdef",)" + invoke + "}", "bridge access denied"},
      {"no key", kPage, true, "{" + invoke + "}", "bridge access denied"},
      {"key as a number", kPage, true, R"({"key":5,)" + invoke + "}", "bridge access denied"},
      {"key as an array", kPage, true, R"({"key":["x"],)" + invoke + "}", "bridge access denied"},
      {"a subframe", kPage, false, keyed(invoke), "bridge access denied"},
      {"another origin", "https://sky-dash.fyx.example/", true, keyed(invoke), "bridge access denied"},
      {"lookalike host", "fyxapp://localhost.evil.test/index.html", true, keyed(invoke), "bridge access denied"},
      {"user info", "fyxapp://localhost@evil.test/index.html", true, keyed(invoke), "bridge access denied"},
      {"explicit port", "fyxapp://localhost:80/index.html", true, keyed(invoke), "bridge access denied"},
      {"other scheme", "https://localhost/index.html", true, keyed(invoke), "bridge access denied"},
      {"blank document", "about:blank", true, keyed(invoke), "bridge access denied"},
      {"malformed JSON", kPage, true, std::string(R"({"key":")") + kKey + "\",", "bridge access denied"},
      {"not an object", kPage, true, "[1,2]", "bridge access denied"},
      {"empty text", kPage, true, "", "bridge access denied"},
      {"too deep", kPage, true,
       keyed(R"("kind":"invoke","cmd":"fyx_quit","args":{"a":)" + std::string(40, '[') + std::string(40, ']') + "}"),
       "bridge access denied"},
      {"kind as a number", kPage, true, keyed(R"("kind":1,"cmd":"fyx_quit")"), "malformed bridge message"},
      {"unknown kind", kPage, true, keyed(R"("kind":"eval","cmd":"fyx_quit")"), "unknown bridge message"},
      {"command as an object", kPage, true, keyed(R"("kind":"invoke","cmd":{})"), "malformed bridge message"},
      {"arguments as a list", kPage, true, keyed(R"("kind":"invoke","cmd":"fyx_quit","args":[1])"),
       "malformed bridge message"},
      {"unknown command", kPage, true, keyed(R"("kind":"invoke","cmd":"fyx_eval")"), "command fyx_eval not found"},
      {"url as a number", kPage, true, keyed(R"("kind":"open","url":7)"), "malformed bridge message"},
      {"refused scheme", kPage, true, keyed(R"("kind":"open","url":"file:///etc/passwd")"), "url not allowed"},
      {"script url", kPage, true, keyed(R"js("kind":"open","url":"javascript:alert(1)")js"), "url not allowed"},
      {"scheme alone", kPage, true, keyed(R"("kind":"open","url":"https://")"), "url not allowed"},
      {"url with a newline", kPage, true, keyed(R"("kind":"open","url":"https://a.test/\n--x")"), "url not allowed"},
  };
  for (const auto& c : cases) {
    const auto result = gate.admit({c.url, c.main_frame}, c.text);
    // An admitted message counts as an empty text, so a wrong admission and a refusal with the
    // wrong text both fail here and print the case.
    EXPECT_EQ(result.ok() ? std::string() : result.error(), c.refusal) << c.what;
  }
}

TEST(BridgeGate, AdmittedMessagesCarryWhatThePageAsked) {
  const AppConfig config = build_config();
  const BridgeGate gate{kKey, config.app_origin, config.permissions};
  const auto invoke =
      gate.admit({kPage, true}, keyed(R"("kind":"invoke","cmd":"fyx_steam_ticket_done","args":{"id":3})"));
  // Stops the test before a refused result is dereferenced.
  ASSERT_TRUE(invoke.ok());
  // std::get throws when the variant holds the other kind of message, so the kind is checked along
  // with the contents.
  const auto& command = std::get<InvokeCommand>(*invoke);
  EXPECT_EQ(command.name, "fyx_steam_ticket_done");
  EXPECT_EQ(command.args, (Json{{"id", 3}}));
  const auto open = gate.admit({kPage, true}, keyed(R"("kind":"open","url":"mailto:help@fyx.example")"));
  ASSERT_TRUE(open.ok());
  EXPECT_EQ(std::get<OpenLink>(*open).url, "mailto:help@fyx.example");
}

TEST(BridgeGate, AnEmptyKeyOpensNothing) {
  const AppConfig config = build_config();
  const BridgeGate gate{"", config.app_origin, config.permissions};
  // The message repeats the gate's own key, so a plain comparison would match; the refusal has to
  // come from a separate rule.
  EXPECT_FALSE(gate.admit({kPage, true}, R"({"key":"","kind":"invoke","cmd":"fyx_quit"})").ok());
}

}  // namespace
}  // namespace fyx
