#pragma once
// The message a second launch sends to the running instance: its working directory and its
// arguments, program path first. Arguments and paths are bytes, not necessarily UTF-8: a text
// that is valid UTF-8 travels as a JSON string, any other as an array of its byte values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fyx {

struct Handover {
  std::string cwd;
  std::vector<std::string> args;
  bool operator==(const Handover&) const = default;
};

inline constexpr std::size_t kMaxHandoverBytes = 64 * 1024;

// Never throws; the result can exceed kMaxHandoverBytes, which the sender must check.
std::string encode_handover(const Handover& handover);

// Nothing when the message is not {"cwd": text, "args": [text...]} in the form above.
std::optional<Handover> parse_handover(std::string_view message);

bool is_utf8(std::string_view text);

}  // namespace fyx
