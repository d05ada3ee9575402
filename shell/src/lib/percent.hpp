#pragma once
#include <string>
#include <string_view>

namespace fyx {
// Decodes %XX escapes; a "%" not followed by two hex digits is kept as it is.
std::string percent_decode(std::string_view text);
}  // namespace fyx
