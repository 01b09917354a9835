// search and bench with `--level strong`: the strong computer player.
#include <chrono>
#include <iostream>

#include "cli/commands.h"
#include "engine/bench_positions.h"
#include "engine/strong_search.h"

namespace vixdida::cli {

namespace {

std::string MoveText(Move m) { return m ? MoveToIccs(m) : "none"; }

// Each move is preceded by a space, so the text follows "pv" directly. An empty PV gives an empty
// string.
std::string PvText(const std::vector<Move>& pv) {
  std::string text;
  for (Move m : pv) {
    text += ' ';
    text += MoveToIccs(m);
  }
  return text;
}

// The best move shown is the first move of the PV, or "none" when the PV is empty.
void PrintIteration(const StrongIteration& it) {
  std::cout << "depth " << it.depth << " score " << it.score << " best "
            << MoveText(it.pv.empty() ? 0 : it.pv.front()) << " nodes " << it.nodes << " time "
            << it.timeMs << " pv" << PvText(it.pv) << std::endl;
}

}  // namespace

// Only the first "--level" is handled, and it is erased together with its value so callers see the
// remaining arguments. With no flag the level is Classic. A missing or unknown value prints a
// message and returns nullopt.
std::optional<SearchLevel> TakeLevelOption(Args& args) {
  SearchLevel level = SearchLevel::Classic;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--level") continue;
    const auto named = i + 1 < args.size() ? SearchLevelFromName(args[i + 1]) : std::nullopt;
    if (!named) {
      std::cerr << "--level takes classic or strong\n";
      return std::nullopt;
    }
    level = *named;
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    break;
  }
  return level;
}

// Exactly one of the two limits is set, depth or timeMs, according to byDepth.
int RunStrongSearch(const Position& pos, bool byDepth, int limit) {
  StrongLimits limits;
  if (byDepth)
    limits.depth = limit;
  else
    limits.timeMs = limit;
  StrongSearch search;
  // The empty braces pass an empty value as the second argument to Think.
  const StrongResult result = search.Think(pos, {}, limits, PrintIteration);
  std::cout << "bestmove " << MoveText(result.move) << std::endl;
  return 0;
}

// Works like the classic bench but uses each position's strongDepth, and takes the node count from
// the result instead of from a callback.
int RunStrongBench() {
  using Clock = std::chrono::steady_clock;
  std::uint64_t total = 0;
  const auto start = Clock::now();
  StrongSearch search;
  for (const BenchPosition& b : BenchPositions()) {
    const Position pos = *ParseFen(b.fen);
    // Clear is called before each position, so that position's search does not start from the
    // state the previous one left.
    search.Clear();
    StrongLimits limits;
    limits.depth = b.strongDepth;
    const auto t0 = Clock::now();
    const StrongResult r = search.Think(pos, {}, limits);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0);
    std::cout << b.fen << " depth " << b.strongDepth << " score " << r.score << " best "
              << MoveText(r.move) << " nodes " << r.nodes << " time " << ms.count() << std::endl;
    total += r.nodes;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::cout << "nodes " << total << " time " << static_cast<long long>(seconds * 1000) << " nps "
            << static_cast<long long>(seconds > 0 ? total / seconds : 0) << std::endl;
  return 0;
}

}  // namespace vixdida::cli
