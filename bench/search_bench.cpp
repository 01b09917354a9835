// The search on the bench positions, one benchmark per position.
#include <benchmark/benchmark.h>

#include "engine/bench_positions.h"
#include "engine/fen.h"
#include "engine/search.h"

namespace {

using namespace vixdida;

void BM_SearchBenchPosition(benchmark::State& state) {
  const BenchPosition& b = BenchPositions()[state.range(0)];
  const Position pos = *ParseFen(b.fen);
  Search search;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    search.SearchToDepth(pos.board, pos.side, b.depth,
                         [&](const SearchIteration& it) { nodes += it.nodes; });
  }
  state.counters["nps"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.SetLabel(b.fen);
}
BENCHMARK(BM_SearchBenchPosition)
    ->DenseRange(0, static_cast<int>(BenchPositions().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// A short fixed-depth think from the start, as a quick regression probe.
void BM_SearchStartDepth5(benchmark::State& state) {
  const Position pos = *ParseFen(StartFen);
  Search search;
  for (auto _ : state) benchmark::DoNotOptimize(search.SearchToDepth(pos.board, Side::Red, 5).move);
}
BENCHMARK(BM_SearchStartDepth5)->Unit(benchmark::kMillisecond);

}  // namespace
