// Micro benchmarks of the rules engine's hot paths.
#include <benchmark/benchmark.h>

#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/rules.h"
#include "engine/start_positions.h"

namespace {

using namespace vixdida;

// One shared position, parsed in each benchmark outside its timed loop.
const char* MiddleGameFen = "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w";

void BM_GenerateMoves(benchmark::State& state) {
  Board b = ParseFen(MiddleGameFen)->board;
  MoveList list;
  // The same list is reused on every iteration. DoNotOptimize on its count keeps the generation
  // from being optimized away.
  for (auto _ : state) {
    GenerateMoves(Side::Red, b, list);
    benchmark::DoNotOptimize(list.count);
  }
}
BENCHMARK(BM_GenerateMoves);

void BM_IsInCheck(benchmark::State& state) {
  Board b = ParseFen(MiddleGameFen)->board;
  for (auto _ : state) benchmark::DoNotOptimize(IsInCheck(Side::Red, b));
}
BENCHMARK(BM_IsInCheck);

void BM_PerftStart(benchmark::State& state) {
  Board b = StandardStart();
  std::uint64_t nodes = 0;
  // state.range(0) is the perft depth, 3 from Arg(3). Nodes add up over all iterations, and
  // kIsRate divides them by elapsed time to give nodes per second.
  for (auto _ : state) nodes += Perft(b, Side::Red, static_cast<int>(state.range(0)));
  state.counters["nps"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftStart)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
