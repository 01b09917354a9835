// Fits the strong evaluation to another judge's scores of quiet positions:
// its piece-square tables (middlegame and endgame) and its scalar weights.
//
// Reads "FEN result score" lines (bench/label_positions.py writes them: the
// judge's score in centipawns from Red's view). Positions where the side to
// move has a capture that wins material are left out: a static evaluation
// cannot see what the judge's search does there. Both scores become win
// expectancies, 1 / (1 + 10^(-score / 400)); the judge's after a scale fitted
// first, so the fit keeps the evaluation's own units. The fit minimises the
// squared difference of the expectancies, with a small pull of every weight
// towards its starting value, by gradient descent (Adam) on a linear model
// of the evaluation around the starting weights; the real evaluation then
// checks the rounded result on the training and on held-out positions.
//
// usage: strong_texel <labelled positions> <tables out> [--iterations N]
//        [--result-weight W] [--pull P] [--tables FILE] [--scalars fit|keep|Name,Name...]
//        [--weight Name=value]... [--source FILE]
// Prints the error before and after and the changed scalar weights as
// Name=value; writes the tables in bench/piece_square_file.h's format, and
// with --source FILE also as the C++ source of the evaluation's defaults
// (engine/strong_piece_square.cpp).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/piece.h"
#include "engine/static_exchange.h"
#include "engine/strong_evaluation.h"
#include "piece_square_file.h"

namespace {

using namespace vixdida;

constexpr int TableEntries = 7 * 10 * 5;  // per phase
constexpr double Log10 = 2.302585092994046;

struct Sample {
  Board board;
  bool redToMove;
  double target;   // the judge's win expectancy for Red
  double baseRed;  // the evaluation at the starting weights, Red's view
  std::vector<std::pair<int, float>> features;  // parameter, coefficient
};

double Expectancy(double score) { return 1 / (1 + std::pow(10.0, -score / 400)); }

// The parameters: table entries (middlegame, then endgame), then the scalars.
struct Parameters {
  std::vector<int*> at;
  std::vector<std::string> names;
};

Parameters ParametersOf(EvalWeights& w) {
  Parameters p;
  for (int phase = 0; phase < 2; ++phase)
    for (int type = 0; type < 7; ++type)
      for (int row = 0; row < 10; ++row)
        for (int file = 0; file < 5; ++file) {
          p.at.push_back(nullptr);  // tables hold int16; set through SetTable
          p.names.push_back("");
        }
  for (const EvalWeightName& n : EvalWeightNames()) {
    if (n.name == "PieceSquarePercent") continue;
    p.at.push_back(&(w.*n.weight));
    p.names.emplace_back(n.name);
  }
  return p;
}

std::int16_t& TableEntry(EvalWeights& w, int index) {
  auto& tables = index < TableEntries ? w.pieceSquare.middlegame : w.pieceSquare.endgame;
  const int i = index % TableEntries;
  return tables[i / 50][(i / 5) % 10][i % 5];
}

double Get(EvalWeights& w, const Parameters& p, int i) {
  return i < 2 * TableEntries ? TableEntry(w, i) : *p.at[i];
}

void Set(EvalWeights& w, const Parameters& p, int i, int v) {
  if (i < 2 * TableEntries)
    TableEntry(w, i) = static_cast<std::int16_t>(v);
  else
    *p.at[i] = v;
}

double EvaluateRed(const StrongEvaluator& e, const Board& b, bool redToMove) {
  const int v = e.Evaluate(b, e.PieceSquareSum(b), redToMove);
  return redToMove ? v : -v;
}

int Phase(const Board& b) {
  int units = 0;
  for (int s = 0; s < 256; ++s) {
    if (!OnPlayingArea(static_cast<Square>(s)) || b[s] == 0) continue;
    units += PhaseUnits[b[s] & 7];
  }
  return std::min(units, FullPhase);
}

bool HasWinningCapture(const Position& p) {
  for (Move m : LegalMoves(p))
    if (p.board[MoveTo(m)] != 0 && StaticExchange(p.board, m) > 0) return true;
  return false;
}

// The linear model's coefficients of one position around the weights `w`.
void Describe(Sample& s, EvalWeights& w, const Parameters& params) {
  const Board& b = s.board;
  const int phase = Phase(b);
  std::vector<float> coef(params.at.size(), 0);
  for (int sq = 0; sq < 256; ++sq) {
    if (!OnPlayingArea(static_cast<Square>(sq)) || b[sq] == 0) continue;
    const bool red = IsRed(b[sq]);
    const Square own = red ? static_cast<Square>(sq) : FlipSquare(static_cast<Square>(sq));
    const int file = (own & 0x0F) - 3;
    const int index = ((b[sq] & 7) * 10 + (own >> 4) - 3) * 5 + (file <= 4 ? file : 8 - file);
    const float sign = red ? 1.0f : -1.0f;
    coef[index] += sign * phase / FullPhase;
    coef[TableEntries + index] += sign * (FullPhase - phase) / FullPhase;
  }
  for (std::size_t i = 2 * TableEntries; i < params.at.size(); ++i) {
    constexpr int Step = 20;
    *params.at[i] += Step;
    const StrongEvaluator stepped(w);
    coef[i] = static_cast<float>((EvaluateRed(stepped, b, s.redToMove) - s.baseRed) / Step);
    *params.at[i] -= Step;
  }
  for (std::size_t i = 0; i < coef.size(); ++i)
    if (coef[i] != 0) s.features.emplace_back(static_cast<int>(i), coef[i]);
}

double Error(const std::vector<Sample>& samples, const StrongEvaluator& e) {
  double sum = 0;
  for (const Sample& s : samples) {
    const double d = Expectancy(EvaluateRed(e, s.board, s.redToMove)) - s.target;
    sum += d * d;
  }
  return sum / samples.size();
}

constexpr const char* TypeNames[7] = {"general", "advisor", "elephant", "horse",
                                      "chariot", "cannon",  "soldier"};

bool WriteSource(const std::string& path, const PieceSquareTables& t) {
  std::ofstream out(path);
  out << "// The strong evaluation's piece-square tables: values fitted by\n"
         "// bench/strong_texel to fairy-stockfish's scores of quiet positions (see\n"
         "// bench/strong_texel.sh). Regenerate them rather than edit by hand.\n"
         "#include \"engine/strong_evaluation.h\"\n\n"
         "namespace vixdida {\n\n"
         "PieceSquareTables DefaultPieceSquareTables() {\n"
         "  // clang-format off\n"
         "  return {\n";
  for (int phase = 0; phase < 2; ++phase) {
    out << "    {{  // " << (phase == 0 ? "middlegame" : "endgame") << "\n";
    for (int type = 0; type < 7; ++type) {
      out << "      HalfBoardTable{{  // " << TypeNames[type] << "\n";
      for (int row = 0; row < 10; ++row) {
        out << "        {";
        const auto& r = (phase == 0 ? t.middlegame : t.endgame)[type][row];
        for (int f = 0; f < 5; ++f) out << (f ? ", " : "") << r[f];
        out << "},\n";
      }
      out << "      }},\n";
    }
    out << "    }},\n";
  }
  out << "  };\n  // clang-format on\n}\n\n}  // namespace vixdida\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: strong_texel <labelled positions> <tables out> [--iterations N] "
                 "[--result-weight W] [--pull P] [--tables FILE] [--scalars fit|keep|Name,Name...] "
                 "[--weight Name=value]... [--source FILE]\n");
    return 2;
  }
  int iterations = 2000;
  double resultWeight = 0, pull = 1e-7;
  std::string sourcePath;
  std::string fitScalars = "fit";  // "fit" all, "keep" all, or the names to fit
  int worst = 0;
  EvalWeights weights;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--iterations")
      iterations = std::stoi(value);
    else if (arg == "--result-weight")
      resultWeight = std::stod(value);
    else if (arg == "--pull")
      pull = std::stod(value);
    else if (arg == "--scalars")
      fitScalars = value;
    else if (arg == "--weight") {
      const auto equals = value.find('=');
      const auto named =
          std::find_if(EvalWeightNames().begin(), EvalWeightNames().end(),
                       [&](const EvalWeightName& w) { return w.name == value.substr(0, equals); });
      if (equals == std::string::npos || named == EvalWeightNames().end()) {
        std::fprintf(stderr, "strong_texel: '%s' is not a weight's Name=value\n", value.c_str());
        return 2;
      }
      weights.*named->weight = std::stoi(value.substr(equals + 1));
    } else if (arg == "--worst")
      worst = std::stoi(value);
    else if (arg == "--source")
      sourcePath = value;
    else if (arg == "--tables") {
      const auto t = ReadPieceSquareFile(value, weights.pieceSquare);
      if (!t) return 2;
      weights.pieceSquare = *t;
    } else {
      std::fprintf(stderr, "strong_texel: unknown option %s\n", arg.c_str());
      return 2;
    }
  }

  const StrongEvaluator start(weights);
  std::vector<Sample> samples;
  std::vector<double> judged;  // the judge's raw scores, Red's view
  std::vector<double> results;
  {
    std::ifstream in(argv[1]);
    if (!in) {
      std::fprintf(stderr, "strong_texel: cannot read %s\n", argv[1]);
      return 2;
    }
    std::string line;
    int skipped = 0;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::vector<std::string> words;
      for (std::string w; fields >> w;) words.push_back(w);
      if (words.size() < 8) continue;
      const double score = std::stod(words.back());
      const double result = std::stod(words[words.size() - 2]);
      std::string fen;
      for (std::size_t i = 0; i + 2 < words.size(); ++i) fen += (i ? " " : "") + words[i];
      const auto position = ParseFen(fen);
      if (!position || std::abs(score) >= 1500 || HasWinningCapture(*position)) {
        ++skipped;
        continue;
      }
      Sample s;
      s.board = position->board;
      s.redToMove = position->side == Side::Red;
      s.baseRed = EvaluateRed(start, s.board, s.redToMove);
      samples.push_back(std::move(s));
      judged.push_back(score);
      results.push_back(result);
    }
    std::printf("%zu positions, %d left out\n", samples.size(), skipped);
  }

  // The judge's scale: the one the starting evaluation agrees with best.
  double bestScale = 1, bestError = 1e9;
  for (double scale = 0.3; scale <= 2.0; scale += 0.05) {
    double sum = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double d = Expectancy(samples[i].baseRed) - Expectancy(scale * judged[i]);
      sum += d * d;
    }
    if (sum < bestError) bestError = sum, bestScale = scale;
  }
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i].target =
        (1 - resultWeight) * Expectancy(bestScale * judged[i]) + resultWeight * results[i];
  std::printf("judge's scale %.2f\n", bestScale);

  // Every tenth position is held out.
  std::vector<Sample> held;
  {
    std::vector<Sample> train;
    for (std::size_t i = 0; i < samples.size(); ++i)
      (i % 10 == 9 ? held : train).push_back(std::move(samples[i]));
    samples = std::move(train);
  }
  std::printf("error at the start: training %.6f, held out %.6f\n", Error(samples, start),
              Error(held, start));

  Parameters params = ParametersOf(weights);
  for (Sample& s : samples) Describe(s, weights, params);
  const std::size_t n = params.at.size();
  std::vector<double> origin(n), value(n), m(n, 0), v(n, 0);
  for (std::size_t i = 0; i < n; ++i) origin[i] = value[i] = Get(weights, params, i);

  std::vector<bool> fitted(n, true);
  for (std::size_t i = 2 * TableEntries; i < n; ++i)
    fitted[i] = fitScalars == "fit" ||
                ("," + fitScalars + ",").find("," + params.names[i] + ",") != std::string::npos;
  const double rate = 1.0, beta1 = 0.9, beta2 = 0.999;
  for (int it = 1; it <= iterations; ++it) {
    std::vector<double> gradient(n, 0);
    double error = 0;
    for (const Sample& s : samples) {
      double e = s.baseRed;
      for (const auto& [i, c] : s.features) e += c * (value[i] - origin[i]);
      const double p = Expectancy(e);
      const double d = p - s.target;
      error += d * d;
      const double g = 2 * d * p * (1 - p) * Log10 / 400;
      for (const auto& [i, c] : s.features) gradient[i] += g * c;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (!fitted[i]) continue;
      const double g = gradient[i] / samples.size() + 2 * pull * (value[i] - origin[i]);
      m[i] = beta1 * m[i] + (1 - beta1) * g;
      v[i] = beta2 * v[i] + (1 - beta2) * g * g;
      const double mh = m[i] / (1 - std::pow(beta1, it)), vh = v[i] / (1 - std::pow(beta2, it));
      value[i] -= rate * mh / (std::sqrt(vh) + 1e-12);
    }
    if (it % 200 == 0 || it == 1)
      std::printf("  iteration %d: model error %.6f\n", it, error / samples.size());
    std::fflush(stdout);
  }

  EvalWeights tuned = weights;
  Parameters tunedParams = ParametersOf(tuned);
  for (std::size_t i = 0; i < n; ++i)
    Set(tuned, tunedParams, i, static_cast<int>(std::lround(value[i])));
  const StrongEvaluator after(tuned);
  std::printf("error after: training %.6f, held out %.6f\n", Error(samples, after),
              Error(held, after));
  std::printf("scalars:");
  for (std::size_t i = 2 * TableEntries; i < n; ++i)
    std::printf(" %s=%d", params.names[i].c_str(), *tunedParams.at[i]);
  std::printf("\n");
  if (worst > 0) {
    // The held-out positions the fitted evaluation misjudges most.
    std::vector<std::pair<double, const Sample*>> misses;
    for (const Sample& s : held)
      misses.emplace_back(std::abs(Expectancy(EvaluateRed(after, s.board, s.redToMove)) - s.target),
                          &s);
    std::sort(misses.begin(), misses.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (int i = 0; i < worst && i < static_cast<int>(misses.size()); ++i) {
      const Sample& s = *misses[i].second;
      Position p;
      p.board = s.board;
      p.side = s.redToMove ? Side::Red : Side::Black;
      std::printf("%s judge %.0f%% ours %.0f (Red)\n", ToFen(p).c_str(), 100 * s.target,
                  EvaluateRed(after, s.board, s.redToMove));
    }
  }
  if (!WritePieceSquareFile(argv[2], tuned.pieceSquare)) {
    std::fprintf(stderr, "strong_texel: cannot write %s\n", argv[2]);
    return 1;
  }
  if (!sourcePath.empty() && !WriteSource(sourcePath, tuned.pieceSquare)) {
    std::fprintf(stderr, "strong_texel: cannot write %s\n", sourcePath.c_str());
    return 1;
  }
  return 0;
}
