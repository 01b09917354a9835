// The computer against itself, as the window plays it (the timed search of
// one speed level), with the rules referee on or off: how and when the game
// ends. Manual use; times make each run differ.
//
// usage: referee_self_play [--time MS] [--plies N] [--off] [--fen FEN]
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/fen.h"
#include "engine/search.h"
#include "game/referee.h"

namespace {

using namespace vixdida;

int Usage() {
  std::cerr << "usage: referee_self_play [--time MS] [--plies N] [--off] [--fen FEN]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int timeMs = 20;  // the fastest speed level
  int maxPlies = 2000;
  bool refereeOn = true;
  std::string fen(StartFen);
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--time") == 0 && hasValue) {
      timeMs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--plies") == 0 && hasValue) {
      maxPlies = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--fen") == 0 && hasValue) {
      fen = argv[++i];
    } else if (std::strcmp(argv[i], "--off") == 0) {
      refereeOn = false;
    } else {
      return Usage();
    }
  }
  std::string error;
  const auto start = ParseFen(fen, &error);
  if (!start || timeMs < 1 || maxPlies < 1) {
    std::cerr << (start ? "bad number" : "bad FEN: " + error) << "\n";
    return Usage();
  }

  game::Referee referee(*start);
  int thinksWithExclusions = 0;
  int firstEnd = -1;  // the ply at which the referee would first have ended the game
  std::string firstVerdict;
  while (referee.Plies() < maxPlies) {
    const Position& now = referee.Current();
    Search search;
    if (refereeOn) {
      std::vector<Move> excluded = referee.LosingMoves();
      if (!excluded.empty()) ++thinksWithExclusions;
      search.SetExcludedRootMoves(std::move(excluded));
    }
    const Move move = search.SearchDriver(now.side, timeMs, now.board).move;
    if (move == 0 || !referee.AddMove(move)) break;
    const game::Verdict verdict = referee.Judgement();
    if (verdict.Ended() && firstEnd < 0) {
      firstEnd = referee.Plies();
      firstVerdict = game::VerdictText(verdict);
    }
    // Mate, stalemate and no attackers end the game either way.
    const bool alwaysEnds = verdict.reason == game::EndReason::Mate ||
                            verdict.reason == game::EndReason::Stalemate ||
                            verdict.reason == game::EndReason::NoAttackers;
    if (verdict.Ended() && (refereeOn || alwaysEnds)) break;
  }

  std::cout << "referee " << (refereeOn ? "on" : "off") << ", " << timeMs
            << " ms a move: " << referee.Plies() << " plies, "
            << (referee.Judgement().Ended() ? game::VerdictText(referee.Judgement())
                                            : std::string("no end"))
            << "\n";
  if (firstEnd >= 0 && !refereeOn)
    std::cout << "the referee would have ended it at ply " << firstEnd << ": " << firstVerdict
              << "\n";
  std::cout << "thinks with moves left out: " << thinksWithExclusions << "\n";
  std::cout << "last moves:";
  const auto moves = referee.Moves();
  for (std::size_t i = moves.size() > 12 ? moves.size() - 12 : 0; i < moves.size(); ++i)
    std::cout << " " << MoveToIccs(moves[i]);
  std::cout << "\nfinal position: " << ToFen(referee.Current()) << "\n";
  return 0;
}
