#pragma once
// The web client compiled into the executable: keys to Brotli-compressed bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fyx {

struct AssetEntry {
  std::string_view key;  // "/index.html" or "/assets/<name>-<hash8>.<ext>"
  std::span<const std::uint8_t> compressed;
  std::size_t size = 0;  // uncompressed bytes, so serving allocates once
};

class AssetTable {
 public:
  // Entries must be sorted by key; the generator writes them that way.
  AssetTable(std::span<const AssetEntry> entries, std::vector<std::string> script_hashes)
      : entries_(entries), script_hashes_(std::move(script_hashes)) {}

  const AssetEntry* lookup(std::string_view key) const;
  std::span<const AssetEntry> entries() const { return entries_; }
  // "'sha256-<base64>'" of every script's uncompressed bytes.
  const std::vector<std::string>& script_hashes() const { return script_hashes_; }

 private:
  std::span<const AssetEntry> entries_;
  std::vector<std::string> script_hashes_;
};

// The table generated from web/dist at build time (defined in generated code).
const AssetTable& embedded_assets();
// The bundled game packs, keys "/<pack>/<path>"; empty when none were built.
const AssetTable& embedded_packs();

}  // namespace fyx
