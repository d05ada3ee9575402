#pragma once
#include <cstdint>
#include <string>

namespace fyx {
// 64 bits from the system's random generator.
std::uint64_t random_u64();
// A fresh hex token of `bytes` random bytes (the per-run bridge key).
std::string random_token(std::size_t bytes = 16);
}  // namespace fyx
