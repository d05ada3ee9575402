/*
 * Round-trips handover messages through encode_handover and parse_handover, probes is_utf8 at the
 * edges of the encoding, and drives an Inbox through put, open and take. The message cases mix
 * valid text with bytes that are not UTF-8, since paths and arguments must come back unchanged
 * either way. The Inbox tests run on one thread and count calls of the wake callback in a local
 * variable.
 */
#include "lib/handover.hpp"

#include <gtest/gtest.h>

#include "lib/inbox.hpp"

namespace fyx {
namespace {

TEST(HandoverMessage, CarriesAnyBytesExactly) {
  // The length in std::string("a\0b", 3) keeps the embedded NUL. Built from the literal alone, the
  // string would end after "a".
  const std::vector<Handover> cases = {
      {"/home/ana", {"/usr/bin/fyx", "fyx://store"}},
      {"/tmp/caf\xc3\xa9", {"fyx", "\xe2\x82\xac", "\xf0\x9f\x8e\xae"}},
      {"/tmp/\xff\xfe", {"fyx", "latin-1 \xe9t\xe9"}},                 // not UTF-8
      {"/", {"fyx", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}},  // overlong, surrogate, too high
      {"", {}},
      {"/", {"fyx", std::string("a\0b", 3), "\"\\\n"}},
  };
  for (const auto& handover : cases) {
    const auto parsed = parse_handover(encode_handover(handover));
    ASSERT_TRUE(parsed) << handover.cwd;
    EXPECT_EQ(*parsed, handover) << handover.cwd;
  }
}

TEST(HandoverMessage, RefusesBytesThatAreNotBytes) {
  for (const char* bad : {R"({"cwd":[256],"args":[]})", R"({"cwd":[-1],"args":[]})", R"({"cwd":[1.5],"args":[]})",
                          R"({"cwd":"/","args":[["a"]]})", R"({"cwd":"/","args":[{}]})"})
    EXPECT_FALSE(parse_handover(bad)) << bad;
}

TEST(HandoverMessage, Utf8IsCheckedAsTheStandardDefinesIt) {
  // For example, f4 8f bf bf is U+10FFFF, the highest code point, while e0 9f bf spends three
  // bytes on U+07FF, which fits in two.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"plain", true},         {"\xc3\xa9", true},
      {"\xef\xbf\xbf", true},  {"\xf4\x8f\xbf\xbf", true},
      {"\xc3", false},         {"\x80", false},
      {"\xc1\xbf", false},     {"\xe0\x9f\xbf", false},
      {"\xed\xbf\xbf", false}, {"\xf8\x88\x80\x80\x80", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(is_utf8(text), valid) << text;
}

TEST(Inbox, HoldsItemsUntilOpenedThenWakesOnEachArrival) {
  Inbox<int> inbox;
  inbox.put(1);
  int wakes = 0;
  inbox.open([&] { ++wakes; });
  EXPECT_EQ(wakes, 1);  // one waiting item
  EXPECT_EQ(inbox.take(), std::vector<int>{1});
  inbox.put(2);
  inbox.put(3);
  // One wake came from open and one from each put, although nothing was taken in between: arrivals
  // are not merged.
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(inbox.take(), (std::vector<int>{2, 3}));
  EXPECT_TRUE(inbox.take().empty());
}

TEST(Inbox, OpeningEmptyDoesNotWake) {
  Inbox<int> inbox;
  int wakes = 0;
  inbox.open([&] { ++wakes; });
  EXPECT_EQ(wakes, 0);
}

}  // namespace
}  // namespace fyx
