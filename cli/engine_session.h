// The engine as other programs drive it: one line-based session of the
// xiangqi engine protocol (UCCI) or of UCI with xiangqi moves.
//
// Commands are handled on the caller's thread, one line at a time; a `go`
// runs the search on a thread of its own, so `stop`, `isready` and the rest
// are answered while it thinks. Every output line is written whole under a
// mutex and flushed.
//
// Decisions shared by both protocols:
// - A `position` with a bad FEN or an illegal move is refused as a whole
//   with an `info string`; the last good position stays.
// - `banmoves` (UCCI) and `searchmoves` (UCI) hold for the next `go` on the
//   current position; a new position clears them.
// - `nodes` is a soft limit: no iteration starts once that many nodes were
//   searched, the running one completes.
// - Numbers of `go` beyond their sensible range are taken as its end (depth
//   and mate at the depth cap); a negative time is said and taken as 0.
// - A `searchmoves` list without any legal move is said and ignored.
// - Root moves that would lose by perpetual check or chase, judged by the
//   rules referee on the start position and moves of `position`, are left
//   out as well, unless no legal move would remain.
// - Input quoted back in an info string is cut after 80 characters, with its
//   control bytes written as \xNN.
// - After each completed iteration: `info depth D score S time T nodes N pv
//   ...`, the score from the side to move's view in the evaluation's points
//   (UCI: `score cp S`, or `score mate n` in moves, negative when mated), the
//   time in milliseconds, the nodes of the whole think.
// - UCCI times are milliseconds while `usemillisec` is on, which is the
//   default; `setoption usemillisec false` switches to seconds.
// - On `stop` the move of the last completed iteration is answered.
// - Under UCI a line may also start with `fen` or `startpos`, meaning
//   `position fen` or `position startpos`.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/think_plan.h"
#include "engine/fen.h"
#include "engine/game_record.h"
#include "engine/search.h"
#include "engine/search_level.h"
#include "engine/strong_search.h"

namespace vixdida::cli {

enum class Protocol { Ucci, Uci };

// The options a client can set (the handshake declares them per protocol).
enum class SessionOption { UseMillisec, NewGame, Variant, Level, Hash };

// A `go` command as read: its limits and the root moves it names.
struct GoCommand {
  GoRequest request;
  std::vector<Move> searchMoves;  // well-formed moves, legality not yet checked
};

class EngineSession {
 public:
  EngineSession(Protocol protocol, std::ostream& out);
  // Cancels a running think and waits for its answer.
  ~EngineSession();

  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  // Handles one input line; false once `quit` was handled.
  bool Handle(std::string_view line);
  // What end of input and `quit` do: cancels a running think, which still
  // answers its move, and waits for it.
  void Shutdown();

  // The position the next `go` thinks on.
  std::string PositionFen() const { return ToFen(position_); }

 private:
  using Clock = std::chrono::steady_clock;
  using Tokens = std::vector<std::string_view>;

  // A think as `go` starts it.
  struct ThinkOrder {
    Position position;
    std::vector<Move> excluded;
    ThinkPlan plan;
    bool ponder = false;
    bool untilStopped = false;  // the answer waits for stop (or ponderhit)
    SearchLevel level = SearchLevel::Classic;
    StrongLimits strongLimits;        // the strong level's own limits
    std::vector<RecordedPly> record;  // the game up to `position`, for repetitions
  };

  void Send(std::string_view line);
  void SendInfoString(std::string_view text);

  void Handshake();
  void SetOption(const Tokens& t);
  void SetOption(SessionOption option, const std::string& value);
  void SetPosition(const Tokens& t);
  void BanMoves(const Tokens& t);
  void Go(const Tokens& t);
  void PonderHit();
  void Stop();

  std::optional<GoCommand> ParseGo(const Tokens& t);
  // The root moves a think leaves out: the bans, and what searchmoves does
  // not list (a list without any legal move is ignored).
  std::vector<Move> RootExclusions(const std::vector<Move>& searchMoves);
  void NewGame();
  void JoinThink();

  void Think(ThinkOrder order);
  // The strong level's think; its move, or one of the last iteration when stopped.
  Move ThinkStrong(const ThinkOrder& order);
  // The one place that chooses the search a think runs.
  static SearchResult RunSearch(const ThinkOrder& order, int depth, const std::atomic<bool>* stop,
                                const IterationCallback& onIteration);
  void Watch(std::int64_t hardMs);
  std::int64_t ClockMs();
  std::string ScoreText(int score) const;
  std::string InfoLine(const SearchIteration& it, std::uint64_t totalNodes) const;
  std::string BestMoveLine(Move m) const;

  const Protocol protocol_;
  std::ostream& out_;
  std::mutex outMutex_;

  // Reader thread only.
  Position position_;
  // The game `position` gave: where it started and its moves, for the referee.
  Position gameStart_;
  std::vector<Move> gameMoves_;
  std::vector<Move> banned_;
  bool useMillisec_ = true;
  std::vector<RecordedPly> record_;  // the positions that led to position_
  SearchLevel level_ = SearchLevel::Classic;
  std::size_t hashMb_ = DefaultHashMb;
  EvalWeights evalWeights_;
  bool forgetStrong_ = false;  // a new game began: the strong search clears its table
  std::thread thinker_;
  std::unique_ptr<StrongSearch> strong_;  // kept between thinks for its table; used by the think

  // Shared with the think.
  std::atomic<bool> thinking_ = false;
  std::atomic<bool> stop_ = false;
  std::mutex thinkMutex_;
  std::condition_variable thinkChanged_;
  bool stopRequested_ = false;  // stop, quit or end of input
  bool pondering_ = false;      // time limits wait for ponderhit
  bool searchDone_ = false;
  Clock::time_point clockStart_;
};

}  // namespace vixdida::cli
