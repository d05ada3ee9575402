// Asset serving against raw Brotli decoding of the same bytes, the policy alone, and link mapping.
#include <benchmark/benchmark.h>
#include <brotli/decode.h>

#include <algorithm>

#include "lib/asset_server.hpp"
#include "lib/brotli.hpp"
#include "lib/config.hpp"
#include "lib/deep_link.hpp"
#include "lib/random.hpp"

namespace {

using namespace fyx;

const AppConfig& config() {
  static const AppConfig c = build_config();
  return c;
}

const AssetServer& server() {
  // Built on the first call and shared from then on by the benchmarks that serve.
  static const AssetServer s{embedded_assets(), config().policy, config().app_origin, random_u64};
  return s;
}

std::string largest_script() {
  const AssetEntry* best = nullptr;
  // The strict comparison keeps the first of two equally large scripts, and size here means the
  // compressed size.
  for (const auto& e : embedded_assets().entries())
    if (e.key.ends_with(".js") && (!best || e.compressed.size() > best->compressed.size())) best = &e;
  // Without a script in the table the document stands in, so both script benchmarks still have a
  // key to work on.
  return best ? std::string(best->key) : "/index.html";
}

void serve(benchmark::State& state, const std::string& key) {
  // Joined outside the loop, so the timing leaves out building the URL.
  const std::string url = config().app_origin + key;
  for (auto _ : state) benchmark::DoNotOptimize(server().serve(url));
}

// The floor: one-shot decoding into a buffer of the known size.
void raw_decode(benchmark::State& state, const std::string& key) {
  // The result is dereferenced unchecked, so the key must be in the table.
  const AssetEntry& entry = *embedded_assets().lookup(key);
  for (auto _ : state) {
    std::string out(entry.size, '\0');
    // In and out: the decoder reads the capacity here and writes the decoded length back, so it is
    // set anew in each iteration.
    std::size_t size = out.size();
    BrotliDecoderDecompress(entry.compressed.size(), entry.compressed.data(), &size,
                            reinterpret_cast<std::uint8_t*>(out.data()));
    benchmark::DoNotOptimize(out);
  }
}

void BM_ServeDocument(benchmark::State& state) { serve(state, "/index.html"); }
void BM_RawDecodeDocument(benchmark::State& state) { raw_decode(state, "/index.html"); }
void BM_ServeLargestScript(benchmark::State& state) { serve(state, largest_script()); }
void BM_RawDecodeLargestScript(benchmark::State& state) { raw_decode(state, largest_script()); }

void BM_ApplyPolicy(benchmark::State& state) {
  const std::string document = *brotli_decompress(embedded_assets().lookup("/index.html")->compressed);
  for (auto _ : state) {
    // apply_policy rewrites the document in place, so each iteration needs an untouched copy, and
    // the measured time includes making it.
    std::string copy = document;
    benchmark::DoNotOptimize(apply_policy(config().policy, copy, embedded_assets().script_hashes(), random_u64));
  }
}

void BM_LinkToRoute(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(route_for_link("fyx://play/some-slug?x=1"));
}

BENCHMARK(BM_ServeDocument);
BENCHMARK(BM_RawDecodeDocument);
BENCHMARK(BM_ServeLargestScript);
BENCHMARK(BM_RawDecodeLargestScript);
BENCHMARK(BM_ApplyPolicy);
BENCHMARK(BM_LinkToRoute);

}  // namespace

BENCHMARK_MAIN();
