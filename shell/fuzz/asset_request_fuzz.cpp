// Request URLs of the app origin: whatever the web view asks for resolves to an entry of the
// table or to nothing, and never to a key that climbs out of it.
#include <array>
#include <string_view>

#include "check.hpp"
#include "lib/asset_server.hpp"

namespace {
const std::array<fyx::AssetEntry, 5> kEntries = {{
    {"/assets/app-0123abcd.js", {}, 0},
    {"/assets/style-89abcdef.css", {}, 0},
    {"/docs/index.html", {}, 0},
    {"/index.html", {}, 0},
    {"/page.html", {}, 0},
}};
const fyx::AssetTable kTable{kEntries, {}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  const fyx::AssetEntry* entry = fyx::resolve_asset(kTable, url, "fyxapp://localhost");
  FUZZ_CHECK(entry != nullptr);  // the document answers anything the table lacks
  FUZZ_CHECK(entry >= kEntries.data() && entry < kEntries.data() + kEntries.size());
  FUZZ_CHECK(entry->key.find("..") == std::string_view::npos);
  return 0;
}
