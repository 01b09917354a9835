// A self-play match of the strong search: one side with changed evaluation
// weights, the other with the defaults (or a given base set), each its own
// search and table, at a fixed node budget (or depth) per move, so a run is
// repeatable whatever the machine's load. Every opening (two plies from the
// start position without captures, picked by a seeded generator) is played
// twice, colours swapped. The rules referee judges the games (mate,
// stalemate, perpetual check or chase, repetition, the move limit); a game
// still going at the adjudication ply is a draw. Each side leaves out the
// moves the referee would lose by, as the window's computer does.
//
// With --positions, it also writes quiet positions met in the games (no
// check, no capture just made or about to be made), one "FEN result" line
// each, the result being Red's 1, 0.5 or 0: material for tuning the
// evaluation against another judge (bench/strong_texel.cpp).
//
// Prints wins, draws and losses from the changed side's view, its score with
// a two-sigma range (from the spread of the pairs' scores, which also catches
// the openings' bias) and the matching Elo difference.
//
// usage: strong_selfplay [options] Name=value...
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/fen.h"
#include "engine/game_record.h"
#include "engine/legal_moves.h"
#include "engine/rules.h"
#include "engine/strong_search.h"
#include "game/referee.h"
#include "piece_square_file.h"

namespace {

using namespace vixdida;
using Clock = std::chrono::steady_clock;

constexpr std::size_t HashMb = 16;  // two tables per game being played
constexpr int OpeningPlies = 2;

constexpr char UsageText[] =
    "usage: strong_selfplay [options] Name=value...\n"
    "  Name=value         a weight of the tried side (names below; others keep the default)\n"
    "  --base Name=value  a weight of the reference side (which otherwise has the defaults)\n"
    "  --games N          pairs of games, one opening each, colours swapped (default 60)\n"
    "  --nodes N          nodes a move (default 10000; 0 = no node limit)\n"
    "  --depth D          deepest iteration a move (default none)\n"
    "  --plies N          a game still going after N plies is a draw (default 300)\n"
    "  --threads 1|2      games played at once, one thread each (default 1)\n"
    "  --seed S           picks the openings (default 1)\n"
    "  --tables FILE      piece-square tables of the tried side (bench/piece_square_file.h)\n"
    "  --base-tables FILE likewise for the reference side\n"
    "  --positions FILE   writes quiet positions of the games, with each game's result\n"
    "  --sample N         writes one in N of them, at random (default 1)\n"
    "  --help             this text\n"
    "default weights:";

struct Options {
  EvalWeights base;
  EvalWeights changed;
  std::string baseText;
  std::string changedText;
  int pairs = 60;
  std::uint64_t nodes = 10000;
  int depth = 0;
  int maxPlies = 300;
  int threads = 1;
  std::uint64_t seed = 1;
  std::string positionsPath;
  int sample = 1;
};

// The usage and the default weights, on stderr after a mistake (exit 2), else on stdout.
int Usage(bool mistake = true) {
  std::FILE* out = mistake ? stderr : stdout;
  std::fprintf(out, "%s", UsageText);
  const EvalWeights defaults;
  for (const EvalWeightName& w : EvalWeightNames())
    std::fprintf(out, " %.*s=%d", static_cast<int>(w.name.size()), w.name.data(),
                 defaults.*w.weight);
  std::fprintf(out, "\n");
  return mistake ? 2 : 0;
}

template <typename Int>
std::optional<Int> ParseNumber(std::string_view text, Int low, Int high) {
  Int value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// Sets one "Name=value" weight; false (with a message) when it is not one.
bool SetWeight(std::string_view arg, EvalWeights& weights, std::string& text) {
  const auto equals = arg.find('=');
  if (equals == std::string_view::npos) {
    std::fprintf(stderr, "strong_selfplay: '%.*s' is not Name=value\n",
                 static_cast<int>(arg.size()), arg.data());
    return false;
  }
  const std::string_view name = arg.substr(0, equals);
  const auto named = std::find_if(EvalWeightNames().begin(), EvalWeightNames().end(),
                                  [&](const EvalWeightName& w) { return w.name == name; });
  if (named == EvalWeightNames().end()) {
    std::fprintf(stderr, "strong_selfplay: unknown weight '%.*s'\n", static_cast<int>(name.size()),
                 name.data());
    return false;
  }
  const std::string_view valueText = arg.substr(equals + 1);
  const auto value = ParseNumber<int>(valueText, -MaxEvalWeight, MaxEvalWeight);
  if (!value) {
    std::fprintf(stderr, "strong_selfplay: %.*s takes an integer %d..%d, not '%.*s'\n",
                 static_cast<int>(name.size()), name.data(), -MaxEvalWeight, MaxEvalWeight,
                 static_cast<int>(valueText.size()), valueText.data());
    return false;
  }
  weights.*named->weight = *value;
  if (!text.empty()) text += ' ';
  text += arg;
  return true;
}

// The options, or nothing after a message.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--")) {
      if (!SetWeight(arg, o.changed, o.changedText)) return std::nullopt;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "strong_selfplay: %s needs a value\n", argv[i]);
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    bool ok = true;
    if (arg == "--base") {
      if (!SetWeight(value, o.base, o.baseText)) return std::nullopt;
    } else if (arg == "--games") {
      const auto v = ParseNumber<int>(value, 1, 100000);
      ok = v.has_value();
      o.pairs = v.value_or(0);
    } else if (arg == "--nodes") {
      const auto v = ParseNumber<std::uint64_t>(value, 0, 1'000'000'000'000);
      ok = v.has_value();
      o.nodes = v.value_or(0);
    } else if (arg == "--depth") {
      const auto v = ParseNumber<int>(value, 1, StrongMaxDepth);
      ok = v.has_value();
      o.depth = v.value_or(0);
    } else if (arg == "--plies") {
      const auto v = ParseNumber<int>(value, 1, 100000);
      ok = v.has_value();
      o.maxPlies = v.value_or(0);
    } else if (arg == "--threads") {
      const auto v = ParseNumber<int>(value, 1, 2);
      ok = v.has_value();
      o.threads = v.value_or(0);
    } else if (arg == "--tables" || arg == "--base-tables") {
      EvalWeights& w = arg == "--tables" ? o.changed : o.base;
      const auto tables = ReadPieceSquareFile(std::string(value), w.pieceSquare);
      if (!tables) return std::nullopt;
      w.pieceSquare = *tables;
      std::string& text = arg == "--tables" ? o.changedText : o.baseText;
      text += (text.empty() ? "tables " : " tables ") + std::string(value);
    } else if (arg == "--positions") {
      o.positionsPath = value;
    } else if (arg == "--sample") {
      const auto v = ParseNumber<int>(value, 1, 1000);
      ok = v.has_value();
      o.sample = v.value_or(0);
    } else if (arg == "--seed") {
      const auto v = ParseNumber<std::uint64_t>(value, 0, UINT64_MAX);
      ok = v.has_value();
      o.seed = v.value_or(0);
    } else {
      std::fprintf(stderr, "strong_selfplay: unknown option %s\n", argv[i - 1]);
      return std::nullopt;
    }
    if (!ok) {
      std::fprintf(stderr, "strong_selfplay: bad value '%s' for %s\n", argv[i], argv[i - 1]);
      return std::nullopt;
    }
  }
  if (o.nodes == 0 && o.depth == 0) {
    std::fprintf(stderr, "strong_selfplay: --nodes 0 needs a --depth\n");
    return std::nullopt;
  }
  return o;
}

// Every line of `OpeningPlies` non-capturing moves from the start position,
// shuffled by `seed`; `count` of them, or nothing when there are fewer.
std::optional<std::vector<std::vector<Move>>> PickOpenings(std::uint64_t seed, int count) {
  const Position start = *ParseFen(StartFen);
  std::vector<std::vector<Move>> lines{{}};
  for (int ply = 0; ply < OpeningPlies; ++ply) {
    std::vector<std::vector<Move>> longer;
    for (const auto& line : lines) {
      Position p = start;
      for (Move m : line) Play(p, m);
      for (Move m : LegalMoves(p)) {
        if (p.board[MoveTo(m)] != 0) continue;
        longer.push_back(line);
        longer.back().push_back(m);
      }
    }
    lines = std::move(longer);
  }
  if (static_cast<int>(lines.size()) < count) {
    std::fprintf(stderr, "strong_selfplay: at most %zu pairs (one a distinct opening)\n",
                 lines.size());
    return std::nullopt;
  }
  // Fisher-Yates with the generator's raw output: the same on every library.
  std::mt19937_64 random(seed);
  for (std::size_t i = lines.size() - 1; i > 0; --i) std::swap(lines[i], lines[random() % (i + 1)]);
  lines.resize(count);
  return lines;
}

struct PlayedGame {
  double score = 0;  // the changed side's: 1, 0.5 or 0
  int plies = 0;
  std::string ending;              // the referee's reason, or "adjudicated"
  std::vector<std::string> quiet;  // FENs of sampled quiet positions
};

// One game; `searches` are the base and the changed side's.
PlayedGame PlayGame(const std::vector<Move>& opening, bool changedIsRed, StrongSearch* searches[2],
                    const Options& o) {
  for (int i = 0; i < 2; ++i) searches[i]->Clear();
  game::Referee referee(*ParseFen(StartFen));
  for (Move m : opening) referee.AddMove(m);
  StrongLimits limits;
  limits.nodes = o.nodes;
  if (o.depth) limits.depth = o.depth;
  std::vector<std::string> quiet;
  std::uint64_t seed = changedIsRed;
  for (Move m : opening) seed = seed * 0x9E3779B97F4A7C15ULL + m;
  std::mt19937_64 sampler(seed);
  bool captured = true;  // by the move that led to the current position
  while (!referee.Judgement().Ended() && referee.Plies() < o.maxPlies) {
    const Position& now = referee.Current();
    StrongSearch& search = *searches[(now.side == Side::Red) == changedIsRed ? 1 : 0];
    search.SetExcludedRootMoves(referee.LosingMoves());
    const Move move = search.Think(now, RecordGame(referee.Start(), referee.Moves()), limits).move;
    if (!o.positionsPath.empty() && !captured && now.board[MoveTo(move)] == 0 &&
        !IsInCheck(now.side, now.board) && sampler() % o.sample == 0)
      quiet.push_back(ToFen(now));
    captured = now.board[MoveTo(move)] != 0;
    if (!referee.AddMove(move)) {
      std::fprintf(stderr, "strong_selfplay: no legal move from the search at %s\n",
                   ToFen(now).c_str());
      std::exit(1);
    }
  }
  const game::Verdict verdict = referee.Judgement();
  PlayedGame r;
  r.plies = referee.Plies();
  r.quiet = std::move(quiet);
  if (!verdict.Ended()) {
    r.score = 0.5;
    r.ending = "adjudicated";
    return r;
  }
  const std::string text = game::VerdictText(verdict);
  r.ending = text.substr(text.find(' ') + 1);
  if (verdict.result == game::GameResult::Draw)
    r.score = 0.5;
  else
    r.score = (verdict.result == game::GameResult::RedWins) == changedIsRed ? 1 : 0;
  return r;
}

double Elo(double score) {
  score = std::clamp(score, 0.001, 0.999);
  return -400 * std::log10(1 / score - 1);
}

void PrintSummary(const std::vector<PlayedGame>& results, double seconds) {
  int wins = 0, draws = 0, losses = 0;
  long plies = 0;
  std::map<std::string, int> endings;
  for (const PlayedGame& r : results) {
    (r.score == 1 ? wins : r.score == 0 ? losses : draws)++;
    plies += r.plies;
    ++endings[r.ending];
  }
  const int games = static_cast<int>(results.size());
  const double score = (wins + draws / 2.0) / games;
  // The pairs' scores are independent samples; the two games of a pair are not.
  const int pairs = games / 2;
  double spread = 0;
  for (int p = 0; p < pairs; ++p) {
    const double pairScore = (results[2 * p].score + results[2 * p + 1].score) / 2;
    spread += (pairScore - score) * (pairScore - score);
  }
  // One pair tells nothing of the spread.
  const double sigma = pairs > 1 ? std::sqrt(spread / (pairs - 1) / pairs) : 1;
  const double low = std::max(0.0, score - 2 * sigma), high = std::min(1.0, score + 2 * sigma);
  std::printf("games %d: +%d =%d -%d (wins, draws, losses of the changed side)\n", games, wins,
              draws, losses);
  std::printf("score %.2f%% (2-sigma %.2f%% .. %.2f%%)\n", 100 * score, 100 * low, 100 * high);
  std::printf("elo %+.1f +- %.1f\n", Elo(score) + 0.0, (Elo(high) - Elo(low)) / 2);
  std::printf("ended:");
  for (const auto& [ending, count] : endings) std::printf(" %s %d", ending.c_str(), count);
  std::printf("\ntime %.1f s: %.2f s and %.0f plies a game\n", seconds, seconds / games,
              static_cast<double>(plies) / games);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") return Usage(false);
  const std::optional<Options> parsed = ParseOptions(argc, argv);
  if (!parsed) return Usage();
  const Options& o = *parsed;
  const auto openings = PickOpenings(o.seed, o.pairs);
  if (!openings) return 2;

  std::printf(
      "strong_selfplay: [%s] against [%s], %d pairs of games from %d-ply openings (seed %llu)",
      o.changedText.empty() ? "defaults" : o.changedText.c_str(),
      o.baseText.empty() ? "defaults" : o.baseText.c_str(), o.pairs, OpeningPlies,
      static_cast<unsigned long long>(o.seed));
  if (o.nodes) std::printf(", %llu nodes", static_cast<unsigned long long>(o.nodes));
  if (o.depth) std::printf(", depth %d", o.depth);
  std::printf(" a move, a draw at ply %d, %d thread%s\n", o.maxPlies, o.threads,
              o.threads > 1 ? "s" : "");
  std::fflush(stdout);

  const int games = 2 * o.pairs;
  std::vector<PlayedGame> results(games);
  std::FILE* positions = nullptr;
  if (!o.positionsPath.empty() && !(positions = std::fopen(o.positionsPath.c_str(), "w"))) {
    std::fprintf(stderr, "strong_selfplay: cannot write %s\n", o.positionsPath.c_str());
    return 2;
  }
  std::atomic<int> next = 0;
  std::mutex progress;
  int done = 0;
  double points = 0;
  const int reportEvery = std::max(10, games / 10);
  const auto begin = Clock::now();
  const auto elapsed = [&begin] {
    return std::chrono::duration<double>(Clock::now() - begin).count();
  };

  const auto worker = [&] {
    StrongSearch base(nullptr, HashMb), changed(nullptr, HashMb);
    base.SetEvalWeights(o.base);
    changed.SetEvalWeights(o.changed);
    StrongSearch* searches[2] = {&base, &changed};
    for (int g; (g = next++) < games;) {
      results[g] = PlayGame((*openings)[g / 2], g % 2 == 0, searches, o);
      const std::lock_guard lock(progress);
      ++done;
      points += results[g].score;
      if (positions) {
        // Red's result from the changed side's score.
        const double red = g % 2 == 0 ? results[g].score : 1 - results[g].score;
        for (const std::string& fen : results[g].quiet)
          std::fprintf(positions, "%s %g\n", fen.c_str(), red);
        results[g].quiet.clear();
      }
      if (done % reportEvery == 0 && done < games)
        std::printf("  %d/%d games, %.1f%%, %.0f s\n", done, games, 100 * points / done, elapsed());
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 1; t < o.threads; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();

  if (positions && std::fclose(positions) != 0) {
    std::fprintf(stderr, "strong_selfplay: could not finish writing %s\n", o.positionsPath.c_str());
    return 1;
  }
  PrintSummary(results, elapsed());
  return 0;
}
