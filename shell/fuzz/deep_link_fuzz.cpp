// Links and launch arguments from anywhere on the computer: an accepted argument is one
// serialised "fyx:" URL, and every route matches the pattern the client accepts.
#include <fuzzer/FuzzedDataProvider.h>

#include <regex>

#include "check.hpp"
#include "lib/deep_link.hpp"

namespace {
const std::regex kRoute{std::string(fyx::kRoutePattern)};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::string> args{"fyx"};
  const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 3);
  for (std::size_t i = 0; i < count; ++i) args.push_back(input.ConsumeRandomLengthString(256));
  args.push_back(input.ConsumeRemainingBytesAsString());

  if (const auto links = fyx::link_from_arguments(args)) {
    FUZZ_CHECK(args.size() == 2 && links->size() == 1);
    const std::string& link = links->front();
    FUZZ_CHECK(link.starts_with("fyx:"));
    for (unsigned char c : link) FUZZ_CHECK(c > 0x20 && c < 0x7f);
  }
  for (const auto& arg : args)
    if (const auto route = fyx::route_for_link(arg)) FUZZ_CHECK(std::regex_match(*route, kRoute));
  return 0;
}
