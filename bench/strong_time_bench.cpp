// How well the strong search keeps its time: thinks of 20, 200, 800 and
// 2000 ms on the bench positions and positions of a few plies of play,
// reporting the median and the largest time past the limit, and how fast a
// raised stop flag is answered. Nothing is asserted: the machine is shared.
//
// usage: strong_time_bench [rounds=3]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/bench_positions.h"
#include "engine/fen.h"
#include "engine/strong_search.h"

using namespace vixdida;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<Position> positions;
  for (const BenchPosition& b : BenchPositions()) positions.push_back(*ParseFen(b.fen));

  StrongSearch search;
  std::printf("limit_ms  thinks  median_over_ms  max_over_ms  allowed_ms\n");
  for (int limit : {20, 200, 800, 2000}) {
    std::vector<double> over;
    for (int r = 0; r < rounds; ++r) {
      for (const Position& p : positions) {
        StrongLimits limits;
        limits.timeMs = limit;
        const auto t0 = Clock::now();
        const StrongResult result = search.Think(p, {}, limits);
        over.push_back(Ms(Clock::now() - t0) - limit);
        if (result.move == 0) std::printf("no move at %d ms!\n", limit);
      }
    }
    std::printf("%8d  %6zu  %14.1f  %11.1f  %10.1f\n", limit, over.size(), Median(over),
                *std::max_element(over.begin(), over.end()), limit * 0.1 + 20);
  }

  // Stop latency: the flag is raised at an arbitrary point of a long think.
  std::atomic<bool> stop = false;
  StrongSearch stoppable(&stop);
  std::vector<double> latency;
  for (int r = 0; r < rounds * 4; ++r) {
    stop = false;
    Clock::time_point raised;
    std::thread raiser([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50 + 37 * r));
      raised = Clock::now();
      stop = true;
    });
    StrongLimits limits;
    limits.depth = StrongMaxDepth;
    const StrongResult result = stoppable.Think(positions[r % positions.size()], {}, limits);
    const auto done = Clock::now();
    raiser.join();
    latency.push_back(Ms(done - raised));
    if (!result.cancelled) std::printf("think not cancelled!\n");
  }
  std::printf("stop: %zu thinks, median %.2f ms, max %.2f ms after the flag (allowed 50)\n",
              latency.size(), Median(latency), *std::max_element(latency.begin(), latency.end()));
  return 0;
}
