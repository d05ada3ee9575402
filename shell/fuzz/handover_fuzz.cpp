// The hand-over message: the reader takes only the expected shape, and what the encoder
// writes for any bytes reads back as exactly what was sent.
#include <fuzzer/FuzzedDataProvider.h>

#include "check.hpp"
#include "lib/handover.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view message(reinterpret_cast<const char*>(data), size);
  if (const auto parsed = fyx::parse_handover(message)) {
    const auto again = fyx::parse_handover(fyx::encode_handover(*parsed));
    FUZZ_CHECK(again && *again == *parsed);
  }

  FuzzedDataProvider input(data, size);
  fyx::Handover sent{input.ConsumeRandomLengthString(512), {}};
  while (input.remaining_bytes() > 0) sent.args.push_back(input.ConsumeRandomLengthString(512));
  const std::string encoded = fyx::encode_handover(sent);
  if (encoded.size() <= fyx::kMaxHandoverBytes) {
    const auto received = fyx::parse_handover(encoded);
    FUZZ_CHECK(received && *received == sent);
  }
  return 0;
}
