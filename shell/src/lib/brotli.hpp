#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fyx {
// Decompresses one Brotli stream; nothing when the bytes are not a complete stream.
// `size_hint` (the expected output size, when known) lets it allocate once.
std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> compressed, std::size_t size_hint = 0);
// Compresses at the given quality (0..11); used by the asset generator and by tests.
std::string brotli_compress(std::string_view data, int quality = 11);
}  // namespace fyx
