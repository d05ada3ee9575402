/*
 * Follows a link from the command line to a route of the page: the arguments give one normalized
 * link, DeepLinks keeps it and announces it as JSON, the payload is read back, and the links are
 * mapped to a hash route. Arguments and payloads that do not fit give no value. A link with the
 * right scheme but an unusable target still gives the start route "#/".
 */
#include "lib/deep_link.hpp"

#include <gtest/gtest.h>

#include "lib/deep_links.hpp"
#include "lib/url.hpp"

namespace fyx {
namespace {

struct RouteCase {
  std::string link;
  std::optional<std::string> route;
};

// GoogleTest finds this by the argument's namespace and uses it to name a failing parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << '"' << c.link << '"'; }

class LinkToRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(LinkToRoute, MapsAsTheTableSays) { EXPECT_EQ(route_for_link(GetParam().link), GetParam().route); }

INSTANTIATE_TEST_SUITE_P(
    Table, LinkToRoute,
    ::testing::Values(RouteCase{"fyx://store", "#/store"}, RouteCase{"fyx://Store/", "#/store"},
                      RouteCase{"fyx://user/ab_C-9", "#/user/ab_C-9"},
                      RouteCase{"fyx://play/some-slug?x=1", "#/play/some-slug"},
                      RouteCase{"fyx://invite/ABC123", "#/invite/ABC123"}, RouteCase{"fyx://play", "#/"},
                      RouteCase{"fyx://nosuchtab", "#/"}, RouteCase{"fyx://store/a/b", "#/"},
                      RouteCase{"fyx://user/" + std::string(65, 'a'), "#/"},
                      RouteCase{"fyx://user/" + std::string(64, 'a'), "#/user/" + std::string(64, 'a')},
                      RouteCase{"fyx://", "#/"}, RouteCase{"fyx://messages/abc#frag", "#/messages/abc"},
                      RouteCase{"fyx://nosuch/abc", "#/"}, RouteCase{"fyx://user/a%20b", "#/"},
                      RouteCase{"https://fyx.example/store", std::nullopt}, RouteCase{"FYX://store", std::nullopt},
                      RouteCase{"fyx:/", std::nullopt}));

TEST(ArgumentTest, AcceptsExactlyOneFyxUrl) {
  EXPECT_EQ(link_from_arguments({"fyx", "fyx://store"}), std::vector<std::string>{"fyx://store"});
  // URL parsing lower-cases the scheme, so an upper-case scheme passes too.
  EXPECT_EQ(link_from_arguments({"fyx", "FYX://Store"}), std::vector<std::string>{"fyx://Store"});
  // Outer white space is trimmed and the inner space is encoded.
  EXPECT_EQ(link_from_arguments({"fyx", " fyx://a b\n"}), std::vector<std::string>{"fyx://a%20b"});
  EXPECT_FALSE(link_from_arguments({"fyx"}));
  // A further argument refuses the whole command line, even beside a good link.
  EXPECT_FALSE(link_from_arguments({"fyx", "fyx://store", "--other"}));
  EXPECT_FALSE(link_from_arguments({"fyx", "https://fyx.example"}));
  EXPECT_FALSE(link_from_arguments({"fyx", "not a url"}));
  // A scheme may not begin with a digit.
  EXPECT_FALSE(link_from_arguments({"fyx", "1fyx://store"}));
}

TEST(DeepLinks, AnnouncesAcceptedLinksAsAJsonArray) {
  DeepLinks links;
  std::vector<std::string> payloads;
  links.subscribe([&](const std::string& payload) { payloads.push_back(payload); });
  EXPECT_FALSE(links.accept_arguments({"fyx", "--flag"}));
  EXPECT_TRUE(links.accept_arguments({"fyx", "fyx://store"}));
  // The refused arguments before must not have reached the subscriber, so exactly one payload is
  // expected.
  EXPECT_EQ(payloads, std::vector<std::string>{R"(["fyx://store"])"});
  EXPECT_EQ(links.current(), std::vector<std::string>{"fyx://store"});
  EXPECT_EQ(links_from_payload(payloads[0]), links.current());
}

TEST(DeepLinks, MalformedPayloadsYieldNothing) {
  // One bad element spoils the whole array: the good link beside null is not salvaged.
  for (const char* payload : {"", "{}", "\"fyx://store\"", "[1]", "[\"fyx://a\", null]", "[", "nope"})
    EXPECT_FALSE(links_from_payload(payload)) << payload;
}

TEST(DeepLinks, LastLinkWithARouteWins) {
  // The https link gives no route and is passed over; of the two others the later one wins.
  EXPECT_EQ(route_for_links({"fyx://store", "https://x", "fyx://hero"}), "#/hero");
  EXPECT_EQ(route_for_links({"fyx://store", "https://x"}), "#/store");
  EXPECT_FALSE(route_for_links({"https://x"}));
}

}  // namespace
}  // namespace fyx
