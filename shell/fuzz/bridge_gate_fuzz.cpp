// Bridge messages from any page or frame: nothing passes without the key from the app's
// own page, and what passes is a permitted command with an object of arguments or an
// allowed link.
#include <fuzzer/FuzzedDataProvider.h>

#include "check.hpp"
#include "lib/bridge_gate.hpp"
#include "lib/url.hpp"

namespace {
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
const fyx::AppConfig kConfig = fyx::build_config();
const fyx::BridgeGate kGate{kKey, kConfig.app_origin, kConfig.permissions};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool main_frame = input.ConsumeBool();
  const std::string url = input.ConsumeBool() ? "fyxapp://localhost/index.html" : input.ConsumeRandomLengthString(128);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const auto result = kGate.admit({url, main_frame}, text);
  if (!result) return 0;
  FUZZ_CHECK(main_frame && fyx::origin_of(url) == kConfig.app_origin);
  FUZZ_CHECK(text.find(kKey) != std::string::npos);
  if (const auto* invoke = std::get_if<fyx::InvokeCommand>(&*result)) {
    FUZZ_CHECK(kConfig.permissions.allows_command(invoke->name));
    FUZZ_CHECK(invoke->args.is_object());
  } else {
    const auto& open = std::get<fyx::OpenLink>(*result);
    FUZZ_CHECK(open.url.starts_with("http://") || open.url.starts_with("https://") || open.url.starts_with("mailto:") ||
               open.url.starts_with("tel:"));
  }
  return 0;
}
