/*
 * Tests the command-line engine session under UCCI and UCI by sending it protocol lines through a
 * SessionDriver and checking what it writes back. The reference for every think is a fresh Search
 * run directly on the same position, so each `info depth` line is compared one to one with an
 * iteration of that search. ParseInfo and Infos turn the session's output into fields, and
 * Iterations, ExpectedLine and ExpectPlayable build the expected values. Each test makes its own
 * driver, so no state passes between tests. Inside a test the order matters: a position is sent
 * before go, and a think started without a limit needs a stop or ponderhit before its answer can
 * be read.
 */
#include "cli/engine_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <future>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/search.h"
#include "session_driver.h"

namespace vixdida::cli {
namespace {

using testing::SessionDriver;
using namespace std::chrono_literals;

// The fields of one `info depth` line.
struct Info {
  // Stays 0 when the line has no number after depth; a line without the word depth at all is
  // rejected, not given this default.
  int depth = 0;
  int score = 0;
  std::string scoreKind;  // "cp" or "mate" under UCI, empty under UCCI
  std::uint64_t nodes = 0;
  // -1 marks a line without a time field, so the `time >= 0` check fails when the session leaves
  // it out.
  std::int64_t time = -1;
  std::vector<std::string> pv;  // the line, each move as sent
};

// Reads the line word by word. The first word must be "info", then each known key reads the value
// after it and unknown words are skipped. "info string ..." lines come back empty because they
// carry no depth.
std::optional<Info> ParseInfo(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word != "info") return std::nullopt;
  Info info;
  bool depth = false;
  while (in >> word) {
    if (word == "depth") {
      in >> info.depth;
      depth = true;
    } else if (word == "score") {
      // After "score", skips blanks and peeks at the next character. If it is neither a digit nor
      // '-', a kind word is read first. So "score mate -1" gives kind "mate" and score -1, and
      // "score 35" gives an empty kind and 35.
      if (in >> std::ws && !std::isdigit(in.peek()) && in.peek() != '-') in >> info.scoreKind;
      in >> info.score;
    } else if (word == "nodes") {
      in >> info.nodes;
    } else if (word == "time") {
      in >> info.time;
    } else if (word == "pv") {
      // pv takes every word left on the line, so it must come last; any key after it would be read
      // as a move.
      for (std::string move; in >> move;) info.pv.push_back(move);
    }
  }
  if (!depth) return std::nullopt;
  return info;
}

// Keeps the depth lines in their order and drops everything else, such as bestmove and info string
// lines.
std::vector<Info> Infos(const std::vector<std::string>& lines) {
  std::vector<Info> out;
  for (const auto& l : lines)
    if (auto i = ParseInfo(l)) out.push_back(*i);
  return out;
}

// A FEN that fails to parse records a test failure but still returns a default Position, so the
// test goes on to fail its later checks instead of stopping here.
Position Fen(std::string_view fen) {
  auto p = ParseFen(fen);
  EXPECT_TRUE(p.has_value()) << fen;
  return p.value_or(Position{});
}

// Builds a new Search each call, so no earlier call's state carries over. The excluded moves are
// applied before the search starts, and every iteration report is collected in depth order.
std::vector<SearchIteration> Iterations(const Position& p, int depth,
                                        std::vector<Move> excluded = {}) {
  Search search;
  search.SetExcludedRootMoves(std::move(excluded));
  std::vector<SearchIteration> out;
  search.SearchToDepth(p.board, p.side, depth,
                       [&](const SearchIteration& it) { out.push_back(it); });
  return out;
}

// The line an info line shows for an iteration: the search's line, or its
// best move alone while the search reports none.
std::vector<std::string> ExpectedLine(const SearchIteration& it) {
  std::vector<std::string> line;
  for (Move m : it.pv) line.push_back(MoveToIccs(m));
  // With an empty pv and a best move m, the line is just {m}; a zero best move adds nothing,
  // leaving the line empty.
  if (line.empty() && it.bestMove) line.push_back(MoveToIccs(it.bestMove));
  return line;
}

// Each move of `line` is legal in turn from `fen`.
void ExpectPlayable(const char* fen, const std::vector<std::string>& line) {
  // Plays the line on a local copy, one move at a time. A failed ASSERT leaves only this helper,
  // not the calling test.
  Position p = Fen(fen);
  for (const std::string& text : line) {
    const Move m = IccsToMove(text);
    ASSERT_TRUE(IsLegal(p, m)) << text;
    Play(p, m);
  }
}

// The last line of a think is taken as its answer; the placeholder makes an empty think fail with
// a readable message.
std::string Answer(const std::vector<std::string>& think) {
  return think.empty() ? "(no answer)" : think.back();
}

constexpr const char* MiddleGame =
    "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1";
// Red to move leaves the lone black general without a move (a loss for it)
// with any quiet chariot move.
constexpr const char* RedMatesInOne = "3k5/4R4/4R4/9/9/9/9/9/9/4K4 w - - 0 1";
// Black to move, hemmed in by two chariots: a step aside, then mate.
constexpr const char* BlackMatedInOne = "4k4/4R4/4R4/9/9/9/9/9/9/4K4 b - - 0 1";
// Black to move without any legal move.
constexpr const char* BlackHasNoMove = "4k4/9/4R1N2/9/9/9/9/9/4K4/3R5 b - - 0 1";

// For each protocol, sends the handshake command and then isready, and reads up to readyok. Every
// line before readyok must match the expected reply exactly and in order.
TEST(EngineSessionTest, HandshakesOfBothProtocols) {
  struct Case {
    Protocol protocol;
    const char* command;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {Protocol::Ucci,
       "ucci",
       {"id name vixdida 1.1", "id author vixdida developers",
        "option usemillisec type check default true", "option newgame type button",
        "option level type combo default classic var classic var strong",
        "option hash type spin default 64 min 1 max 4096", "ucciok"}},
      {Protocol::Uci,
       "uci",
       {"id name vixdida 1.1", "id author vixdida developers",
        "option name UCI_Variant type combo default xiangqi var xiangqi",
        "option name Level type combo default classic var classic var strong",
        "option name Hash type spin default 64 min 1 max 4096", "uciok"}},
  };
  for (const Case& c : cases) {
    SessionDriver d(c.protocol);
    d.Send(c.command);
    d.Send("isready");
    auto lines = d.ReadUntil("readyok");
    ASSERT_FALSE(lines.empty()) << c.command;
    // Drops the readyok line so only the handshake's own reply is compared.
    lines.pop_back();
    EXPECT_EQ(lines, c.lines) << c.command;
  }
}

TEST(EngineSessionTest, QuitEndsTheSession) {
  SessionDriver ucci(Protocol::Ucci);
  // Handle returning false on quit is how the session says it is over; UCCI then writes "bye" and
  // UCI writes nothing.
  EXPECT_FALSE(ucci.Session().Handle("quit"));
  EXPECT_EQ(ucci.ReadArrived(), std::vector<std::string>{"bye"});
  SessionDriver uci(Protocol::Uci);
  EXPECT_FALSE(uci.Session().Handle("quit"));
  EXPECT_TRUE(uci.ReadArrived().empty());
}

// A fixed-depth think reports every iteration of the game's own search and
// answers its move.
TEST(EngineSessionTest, FixedDepthThinkIsTheSearchOfTheGame) {
  struct Case {
    Protocol protocol;
    const char* position;
    const char* fenAfter;  // the position the moves lead to
    int depth;
  };
  // The cases cover startpos with moves, a FEN without counters, a FEN with counters and moves,
  // and a line without the word position that names red as "r". Each must lead to the board and
  // side of fenAfter.
  const Case cases[] = {
      {Protocol::Ucci, "position startpos moves h2e2 h9g7",
       "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w", 5},
      {Protocol::Uci, "position fen r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
       MiddleGame, 5},
      {Protocol::Ucci,
       "position fen r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1 "
       "moves b6c8 e5e1",
       "r1ba1a3/2N1kn3/2n1b4/p1p1p1p1p/9/6P2/P1P2R2P/1CcC5/4c4/2BAKAB2 w", 4},
      {Protocol::Uci,
       "fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r moves h2e2",
       "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", 4},
      {Protocol::Uci, "position fen 3k5/4R4/4R4/9/9/9/9/9/9/4K4 w", RedMatesInOne, 5},
      {Protocol::Uci, "position fen 4k4/4R4/4R4/9/9/9/9/9/9/4K4 b", BlackMatedInOne, 5},
      {Protocol::Ucci, "position fen 4k4/4R4/4R4/9/9/9/9/9/9/4K4 b", BlackMatedInOne, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    SessionDriver d(c.protocol);
    d.Send(c.position);
    const Position p = Fen(c.fenAfter);
    // Reads the session's position back through its own FEN and compares only board and side, so
    // move counters play no part here.
    const Position session = Fen(d.Session().PositionFen());
    EXPECT_EQ(session.board, p.board);
    EXPECT_EQ(session.side, p.side);
    d.Send("go depth " + std::to_string(c.depth));
    const auto think = d.ReadThink();
    const auto infos = Infos(think);
    // The reference search runs on fenAfter, the position the session should have reached.
    const auto expected = Iterations(p, c.depth);
    ASSERT_EQ(infos.size(), expected.size());
    std::uint64_t nodes = 0;
    for (std::size_t i = 0; i < infos.size(); ++i) {
      const SearchIteration& it = expected[i];
      // The session reports nodes as a running total. Reference iterations of 100 and 250 nodes
      // must show up as 100, then 350.
      nodes += it.nodes;
      EXPECT_EQ(infos[i].depth, it.depth);
      EXPECT_EQ(infos[i].nodes, nodes) << "nodes are counted over the whole think";
      EXPECT_GE(infos[i].time, 0);
      EXPECT_EQ(infos[i].pv, ExpectedLine(it));
      ExpectPlayable(c.fenAfter, infos[i].pv);
      // UCCI always shows the raw score. UCI shows "cp" while the magnitude is within
      // MateStopThreshold and "mate" beyond it; these mate positions are one move from the end for
      // either side, hence ±1.
      if (c.protocol == Protocol::Ucci || std::abs(it.score) <= MateStopThreshold) {
        EXPECT_EQ(infos[i].score, it.score);
        EXPECT_EQ(infos[i].scoreKind, c.protocol == Protocol::Uci ? "cp" : "");
      } else {
        EXPECT_EQ(infos[i].scoreKind, "mate");
        EXPECT_EQ(infos[i].score, it.score > 0 ? 1 : -1) << "mate in one move, either way";
      }
    }
    // The answer is the best move of the reference's last iteration.
    EXPECT_EQ(Answer(think), "bestmove " + MoveToIccs(expected.back().bestMove));
  }
}

TEST(EngineSessionTest, NoLegalMoveIsAnsweredAsNoMove) {
  struct Case {
    Protocol protocol;
    const char* answer;
    const char* score;
  };
  // With no legal move, UCCI answers nobestmove after a score of -10000, and UCI answers "bestmove
  // (none)" after "score mate 0".
  for (const Case& c : {Case{Protocol::Ucci, "nobestmove", "score -10000 "},
                        Case{Protocol::Uci, "bestmove (none)", "score mate 0 "}}) {
    SessionDriver d(c.protocol);
    d.Send(std::string("position fen ") + BlackHasNoMove);
    d.Send("go depth 3");
    const auto think = d.ReadThink();
    EXPECT_EQ(Answer(think), c.answer);
    // Exactly one info line comes before the answer.
    ASSERT_EQ(think.size(), 2u);
    EXPECT_NE(think[0].find(c.score), std::string::npos) << think[0];
  }
}

TEST(EngineSessionTest, BannedMovesAreLeftOutUntilTheNextPosition) {
  SessionDriver d(Protocol::Ucci);
  const std::string position = std::string("position fen ") + MiddleGame;
  const Position p = Fen(MiddleGame);
  // The unbanned best move at depth 4, which the ban should take away.
  const Move best = Iterations(p, 4).back().bestMove;

  d.Send(position);
  d.Send("banmoves " + MoveToIccs(best));
  // The reference with the ban in place; the ASSERT makes sure the ban really changes the answer,
  // or the test would prove nothing.
  const Move second = Iterations(p, 4, {best}).back().bestMove;
  ASSERT_NE(second, best);
  for (int think = 0; think < 2; ++think) {  // the bans hold for every go on the position
    d.Send("go depth 4");
    EXPECT_EQ(Answer(d.ReadThink()), "bestmove " + MoveToIccs(second));
  }

  // A malformed ban changes nothing.
  d.Send("banmoves " + MoveToIccs(second) + " z9z9");
  // A list holding a bad move yields exactly one line, its complaint. The valid move in that list
  // is not banned either, as the next think still answers `second`.
  EXPECT_EQ(d.ReadArrived().size(), 1u);
  d.Send("go depth 4");
  EXPECT_EQ(Answer(d.ReadThink()), "bestmove " + MoveToIccs(second));

  // Sending the position again clears the bans, so the unbanned best move comes back.
  d.Send(position);
  d.Send("go depth 4");
  EXPECT_EQ(Answer(d.ReadThink()), "bestmove " + MoveToIccs(best));

  // Banning every legal move leaves none.
  d.Send(std::string("position fen ") + BlackMatedInOne);
  // These two moves are all that the position allows, so banning both leaves nothing to answer.
  d.Send("banmoves e9d9 e9f9");
  d.Send("go depth 3");
  EXPECT_EQ(Answer(d.ReadThink()), "nobestmove");
}

// The moves of `position` are the game the referee judges: the check that
// would let the opponent repeat the start a third time is left out.
TEST(EngineSessionTest, MovesLosingByPerpetualCheckAreLeftOut) {
  // The board reached after the moves below, with a halfmove counter of 6 but none of the game's
  // history.
  const std::string repeated = "7R1/4k4/9/9/9/9/9/9/9/3K5 w - - 6 1";
  for (Protocol protocol : {Protocol::Ucci, Protocol::Uci}) {
    SessionDriver d(protocol);
    d.Send("position fen " + repeated);  // the same board without its history
    d.Send("go depth 4");
    EXPECT_EQ(Answer(d.ReadThink()), "bestmove h9h8");
    // Six moves from another position reach the same board. The FEN check below shows that the
    // session's own position, counter included, equals `repeated`, so only the move history
    // differs from the first think.
    d.Send("position fen 4k4/7R1/9/9/9/9/9/9/9/3K5 w - - 0 1 moves h8h9 e9e8 h9h8 e8e9 h8h9 e9e8");
    ASSERT_EQ(d.Session().PositionFen(), repeated);
    d.Send("go depth 4");
    const std::string answer = Answer(d.ReadThink());
    EXPECT_NE(answer, "bestmove h9h8");
    // The substring after the nine characters of "bestmove " is the move.
    EXPECT_TRUE(IsLegal(Fen(repeated), IccsToMove(answer.substr(9)))) << answer;
  }
}

// searchmoves restricts the root to the listed legal moves; a list without
// any legal move is ignored, with a word, rather than leaving no move.
TEST(EngineSessionTest, SearchMovesRestrictTheRoot) {
  struct Case {
    const char* searchMoves;
    std::vector<const char*> allowed;  // empty: every legal move
    const char* says;                  // nullptr: nothing
  };
  // In the second case only a3a4 is legal at the start, so the other two listed moves are dropped.
  // In the third none is legal, so the list is ignored and the session says so.
  const Case cases[] = {
      {"a3a4 i3i4", {"a3a4", "i3i4"}, nullptr},
      {"a3a4 h0h5 e0e2", {"a3a4"}, nullptr},
      {"a0a5 h0h5 e0e2", {}, "info string go: searchmoves lists no legal move; searching all"},
  };
  const Position p = Fen(StartFen);
  const MoveList list = LegalMoves(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.searchMoves);
    SessionDriver d(Protocol::Uci);
    d.Send("position startpos");
    d.Send(std::string("go depth 3 searchmoves ") + c.searchMoves);
    // Collects the legal moves outside the allowed set, to pass as exclusions to the reference
    // search. An empty allowed list excludes nothing.
    std::vector<Move> others;
    for (Move m : list)
      if (!c.allowed.empty() && std::none_of(c.allowed.begin(), c.allowed.end(),
                                             [&](const char* a) { return IccsToMove(a) == m; }))
        others.push_back(m);
    const auto think = d.ReadThink();
    ASSERT_FALSE(think.empty());
    // When the first line is an info string it must be the expected one; when it is not, no
    // message was expected.
    EXPECT_EQ(think.front().rfind("info string", 0) == 0 ? think.front() : "",
              c.says ? c.says : "");
    EXPECT_EQ(Answer(think), "bestmove " + MoveToIccs(Iterations(p, 3, others).back().bestMove));
  }
}

// Numbers beyond what makes sense are taken as the nearest sensible value
// before any arithmetic: each of these thinks as without a limit, which on
// this position ends with the mate at iteration 2.
TEST(EngineSessionTest, HugeNumbersAreClampedBeforeUse) {
  struct Case {
    Protocol protocol;
    const char* go;
  };
  const Case cases[] = {
      {Protocol::Uci, "go mate 1073741824"},
      {Protocol::Uci, "go mate 2147483647"},
      {Protocol::Uci, "go mate 99999999999999999999"},
      {Protocol::Uci, "go depth 2147483648"},
      {Protocol::Ucci, "go depth 99999999999999999999"},
      {Protocol::Uci, "go nodes 99999999999999999999"},
      {Protocol::Uci, "go movetime 99999999999999999999"},
      {Protocol::Uci, "go wtime 9223372036854775807 winc 9223372036854775807 movestogo 1"},
      {Protocol::Ucci, "go time 99999999999999999999 movestogo 99999999999999999999"},
  };
  const Position p = Fen(RedMatesInOne);
  // The reference searches with no depth limit short of MaxSearchDepth; the mate ends it at
  // iteration 2.
  const auto expected = Iterations(p, MaxSearchDepth);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.go);
    SessionDriver d(c.protocol);
    d.Send(std::string("position fen ") + RedMatesInOne);
    d.Send(c.go);
    const auto think = d.ReadThink(5s);
    const auto infos = Infos(think);
    ASSERT_EQ(infos.size(), expected.size());
    EXPECT_EQ(infos.back().depth, expected.back().depth);
    // Only the info lines and the answer come back; a clamped value draws no warning.
    EXPECT_EQ(think.size(), infos.size() + 1) << "no info string";
    EXPECT_EQ(Answer(think), "bestmove " + MoveToIccs(expected.back().bestMove));
  }
}

// A negative time is said to be one and taken as no time left.
TEST(EngineSessionTest, NegativeTimesCountAsZero) {
  struct Case {
    Protocol protocol;
    const char* go;
    const char* says;
  };
  const Case cases[] = {
      {Protocol::Uci, "go movetime -5", "info string go: movetime -5 is negative; taken as 0"},
      {Protocol::Uci, "go wtime -100 btime 5000",
       "info string go: wtime -100 is negative; taken as 0"},
      {Protocol::Uci, "go wtime 5000 btime -1", "info string go: btime -1 is negative; taken as 0"},
      {Protocol::Ucci, "go time -300", "info string go: time -300 is negative; taken as 0"},
      {Protocol::Ucci, "go time 1000 increment -99999999999999999999",
       "info string go: increment -99999999999999999999 is negative; taken as 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.go);
    SessionDriver d(c.protocol);
    d.Send("position startpos");
    d.Send(c.go);
    const auto think = d.ReadThink(5s);
    ASSERT_GE(think.size(), 2u);
    // The warning is written before anything of the think, and the think still answers with a
    // move.
    EXPECT_EQ(think.front(), c.says);
    EXPECT_EQ(Answer(think).rfind("bestmove ", 0), 0u) << Answer(think);
  }
}

// Input quoted back in a message is cut to 80 characters, with its control
// bytes escaped, however long or raw the line.
TEST(EngineSessionTest, QuotedInputIsShortAndPrintable) {
  // Four MiB of one character (1 << 22 bytes). Quoted back, it must be cut to 80 characters
  // followed by "...".
  const std::string huge(std::size_t{1} << 22, 'x');
  const std::string cut = "'" + std::string(80, 'x') + "...'";
  std::string cannons;
  // Each cannon is three UTF-8 bytes. The cut keeps 80 of them (240 bytes), so it counts
  // characters, not bytes, and never splits one.
  for (int i = 0; i < 100; ++i) cannons += "\xe7\x82\xae";  // 炮
  std::string cannonsCut;
  for (int i = 0; i < 80; ++i) cannonsCut += "\xe7\x82\xae";
  struct Case {
    Protocol protocol;
    std::string line;
    std::string says;
  };
  const Case cases[] = {
      {Protocol::Ucci, huge, "info string unknown command " + cut},
      {Protocol::Uci,
       "\x01\x1b[2J\x7f\x07"
       "beep",
       "info string unknown command '\\x01\\x1b[2J\\x7f\\x07beep'"},
      {Protocol::Uci, cannons, "info string unknown command '" + cannonsCut + "...'"},
      {Protocol::Ucci, "setoption " + huge, "info string unknown option " + cut},
      {Protocol::Uci, "setoption name UCI_Variant value " + huge,
       "info string only xiangqi is played, not " + cut},
      {Protocol::Ucci, "setoption usemillisec " + huge,
       "info string usemillisec takes true or false, not " + cut},
      {Protocol::Ucci, "position startpos moves " + huge,
       "info string illegal move 1 " + cut + ": is not a move; position unchanged"},
      {Protocol::Ucci, "position startpos " + huge,
       "info string position: 'moves' expected, not " + cut + "; position unchanged"},
      {Protocol::Ucci, "banmoves " + huge,
       "info string banmoves: " + cut + " is not a move; bans unchanged"},
      {Protocol::Uci, "go depth " + huge, "info string go: depth needs a number >= 1, not " + cut},
      {Protocol::Uci,
       "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR \x1b" + huge, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 60));
    SessionDriver d(c.protocol);
    d.Send(c.line);
    const auto lines = d.ReadArrived();
    ASSERT_FALSE(lines.empty());
    if (!c.says.empty()) {
      EXPECT_EQ(lines.front(), c.says);
    }
    for (const auto& l : lines) {
      // Every line, whatever the input, stays within 400 bytes.
      EXPECT_LE(l.size(), 400u);
      EXPECT_TRUE(std::none_of(l.begin(), l.end(), [](char ch) {
        // The cast to unsigned char lets the UTF-8 bytes of quoted characters (0x80 and up) pass,
        // while the C0 controls and DEL fail.
        return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
      })) << l;
    }
  }
}

// Stop cancels a long think at once, answering the move of the last completed
// iteration; the session thinks normally afterwards.
TEST(EngineSessionTest, StopAnswersTheLastCompletedIteration) {
  struct Case {
    Protocol protocol;
    const char* go;
  };
  for (const Case& c : {Case{Protocol::Ucci, "go depth infinite"}, Case{Protocol::Ucci, "go"},
                        Case{Protocol::Uci, "go infinite"}, Case{Protocol::Uci, "go depth 51"}}) {
    SCOPED_TRACE(c.go);
    SessionDriver d(c.protocol);
    d.Send("position startpos");
    d.Send(c.go);
    // Waits until the fifth iteration is reported, so the think is well under way when stop
    // arrives.
    const auto before = d.ReadUntil("info depth 5");
    ASSERT_FALSE(before.empty());
    // A liveness bound, generous for any machine; the latency itself is
    // measured over a pipe, outside the unit tests.
    auto stopped = std::async(std::launch::async, [&] { d.Send("stop"); });
    ASSERT_EQ(stopped.wait_for(2s), std::future_status::ready);
    // Stop returns only after the answer was written.
    auto rest = d.ReadArrived();
    ASSERT_FALSE(rest.empty());
    // Exactly one answer for the stopped think.
    EXPECT_EQ(std::count_if(rest.begin(), rest.end(),
                            [](const std::string& l) { return l.rfind("bestmove", 0) == 0; }),
              1);
    std::string lastPv;
    // The first move of the last reported line, across everything read before and after stop, must
    // be the move answered.
    for (const auto& lines : {before, rest})
      for (const auto& l : lines)
        if (auto i = ParseInfo(l); i && !i->pv.empty()) lastPv = i->pv.front();
    EXPECT_EQ(rest.back(), "bestmove " + lastPv);

    d.Send("stop");  // nothing to stop: no second answer
    d.Send("position startpos moves h2e2");
    d.Send("go depth 3");
    // The position after h2e2, with black to move, where the next think must match a plain depth-3
    // search.
    const Position p = Fen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
    EXPECT_EQ(Answer(d.ReadThink()), "bestmove " + MoveToIccs(Iterations(p, 3).back().bestMove));
  }
}

TEST(EngineSessionTest, StopBeforeAnyIterationStillAnswersALegalMove) {
  SessionDriver d(Protocol::Uci);
  d.Send("position startpos");
  // Twenty go and stop pairs sent back to back, so some stops may land before any iteration is
  // done; the answer must still be a legal move.
  for (int i = 0; i < 20; ++i) {
    d.Send("go infinite");
    d.Send("stop");
    const std::string answer = Answer(d.ReadThink());
    const Move m = IccsToMove(answer.substr(std::string("bestmove ").size()));
    EXPECT_TRUE(IsLegal(Fen(StartFen), m)) << answer;
  }
}

// UCI wants no answer to an infinite or ponder think before stop or
// ponderhit, even when the search ends on its own; UCCI answers when done.
TEST(EngineSessionTest, InfiniteAndPonderThinksHoldTheirAnswer) {
  struct Case {
    Protocol protocol;
    const char* go;
    const char* release;  // nullptr: answered without one
  };
  const Case cases[] = {
      {Protocol::Uci, "go infinite", "stop"},
      {Protocol::Uci, "go ponder depth 3", "ponderhit"},
      {Protocol::Uci, "go ponder wtime 100000 btime 100000", "stop"},
      {Protocol::Ucci, "go ponder time 100000", "ponderhit"},
      {Protocol::Ucci, "go depth infinite", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.go);
    SessionDriver d(c.protocol);
    d.Send(std::string("position fen ") + RedMatesInOne);
    d.Send(c.go);
    // The mate ends the search at iteration 2.
    auto lines = d.ReadUntil("info depth 2");
    ASSERT_FALSE(lines.empty());
    // A depth-3 reference is enough, as the mate ends the search at iteration 2.
    const std::string expected =
        "bestmove " + MoveToIccs(Iterations(Fen(RedMatesInOne), 3).back().bestMove);
    if (!c.release) {
      EXPECT_EQ(Answer(d.ReadThink()), expected);
      continue;
    }
    // The isready and readyok round trip shows the session has handled everything before it, so a
    // held answer would already be among these lines.
    d.Send("isready");
    lines = d.ReadUntil("readyok");
    for (const auto& l : lines) EXPECT_NE(l.rfind("bestmove", 0), 0u) << l;
    // Only the release command lets the held answer out.
    d.Send(c.release);
    EXPECT_EQ(Answer(d.ReadThink()), expected);
  }
}

TEST(EngineSessionTest, LimitsEndTheThinkWithoutStop) {
  // Remaining time in milliseconds, then in seconds once usemillisec is off,
  // a fixed time per move, a node budget.
  const std::pair<Protocol, std::vector<const char*>> cases[] = {
      {Protocol::Ucci, {"go time 300 increment 0"}},
      {Protocol::Ucci, {"setoption usemillisec false", "go time 1 movestogo 5"}},
      {Protocol::Uci, {"go wtime 300 btime 100000000"}},
      {Protocol::Uci, {"go movetime 100"}},
      {Protocol::Uci, {"go nodes 1"}},
  };
  // The last command of each case is its go; any before it sets an option.
  for (const auto& [protocol, commands] : cases) {
    SCOPED_TRACE(commands.back());
    SessionDriver d(protocol);
    d.Send("position startpos");
    for (const char* c : commands) d.Send(c);
    const auto think = d.ReadThink(5s);
    ASSERT_FALSE(think.empty());
    EXPECT_EQ(think.back().rfind("bestmove ", 0), 0u);
  }
}

// The think that crosses the node budget is still reported, but no iteration after it starts. So
// the last total is at least 2000 and the one before it is below 2000.
TEST(EngineSessionTest, NodeLimitStartsNoIterationOnceReached) {
  SessionDriver d(Protocol::Uci);
  d.Send("position startpos");
  d.Send("go nodes 2000");
  const auto infos = Infos(d.ReadThink());
  ASSERT_GE(infos.size(), 2u);
  EXPECT_GE(infos.back().nodes, 2000u);
  EXPECT_LT(infos[infos.size() - 2].nodes, 2000u);
}

// Every malformed line is answered with an info string and changes nothing.
TEST(EngineSessionTest, MalformedLinesKeepTheLastGoodPosition) {
  struct Case {
    Protocol protocol;
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {Protocol::Ucci, "position fen rnbakabnr/9/1c5c1 w", "bad FEN"},
      {Protocol::Uci, "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKXBNR w",
       "bad FEN"},
      {Protocol::Ucci, "position fen", "bad FEN"},
      {Protocol::Ucci, "position startpos moves h2e2 h2e2", "illegal move 2 'h2e2'"},
      {Protocol::Uci, "position startpos moves h0h5", "illegal move 1 'h0h5'"},
      {Protocol::Uci, "position startpos moves e0e1 e9e8 e1e3", "illegal move 3 'e1e3'"},
      {Protocol::Uci, "position startpos moves h2", "is not a move"},
      {Protocol::Ucci, "position fen 3k5/9/9/9/9/9/9/9/9/4K4 w moves e0d0", "general in check"},
      {Protocol::Ucci, "position startpos h2e2", "'moves' expected"},
      {Protocol::Uci, "position", "startpos or fen"},
      {Protocol::Ucci, "frobnicate now", "unknown command 'frobnicate'"},
      {Protocol::Uci, "banmoves h2e2", "unknown command 'banmoves'"},
      {Protocol::Ucci, "go depth abc", "depth needs a number"},
      {Protocol::Uci, "go depth 0", "depth needs a number >= 1"},
      {Protocol::Uci, "go wtime", "wtime needs a number"},
      {Protocol::Ucci, "go nodes -5", "nodes needs a number"},
      {Protocol::Ucci, "setoption usemillisec maybe", "true or false"},
      {Protocol::Uci, "setoption name UCI_Variant value chess", "only xiangqi"},
      {Protocol::Uci, "setoption", "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SessionDriver d(c.protocol);
    // The last good position, which the malformed line must leave as it is.
    d.Send("position startpos moves h2e2");
    const std::string before = d.Session().PositionFen();
    d.Send(c.line);
    const auto lines = d.ReadArrived();
    ASSERT_FALSE(lines.empty());
    // Every line written in reply is an info string; none is a move or a handshake.
    for (const auto& l : lines) EXPECT_EQ(l.rfind("info string ", 0), 0u) << l;
    EXPECT_NE(lines.front().find(c.says), std::string::npos) << lines.front();
    EXPECT_EQ(d.Session().PositionFen(), before);
    // A think after the bad line must match a search of the position from before it.
    d.Send("go depth 2");
    EXPECT_EQ(Answer(d.ReadThink()),
              "bestmove " + MoveToIccs(Iterations(Fen(before), 2).back().bestMove))
        << "thinks on the last good position";
  }
}

TEST(EngineSessionTest, GoWhileThinkingIsRefused) {
  SessionDriver d(Protocol::Uci);
  d.Send("position startpos");
  d.Send("go infinite");
  // A second go during the infinite think. The isready after it makes sure its refusal has been
  // written before the lines are checked.
  d.Send("go depth 1");
  d.Send("isready");
  const auto lines = d.ReadUntil("readyok");
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "info string go: already thinking; send stop first"),
      lines.end());
  d.Send("stop");
  auto rest = d.ReadArrived();
  // The refused go adds no answer of its own, so stop brings exactly one.
  EXPECT_EQ(std::count_if(rest.begin(), rest.end(),
                          [](const std::string& l) { return l.rfind("bestmove", 0) == 0; }),
            1);
}

TEST(EngineSessionTest, NewGameReturnsToTheStart) {
  for (auto [protocol, command] :
       {std::pair{Protocol::Ucci, "setoption newgame"}, std::pair{Protocol::Uci, "ucinewgame"}}) {
    SessionDriver d(protocol);
    d.Send("position startpos moves h2e2 h9g7");
    d.Send(command);
    // Both the UCCI newgame option and ucinewgame put the position back to the start and write
    // nothing.
    EXPECT_EQ(d.Session().PositionFen(), ToFen(Fen(StartFen)));
    EXPECT_TRUE(d.ReadArrived().empty());
  }
}

// Random lines from the protocols' words, thinks started and stopped in any
// order: nothing breaks, at most one answer comes per go, and the session
// still thinks right afterwards.
// The strong level: a legal move after a game's moves, bad option values refused.
TEST(EngineSessionTest, StrongLevelAnswersAndRefusesBadOptions) {
  SessionDriver d(Protocol::Uci);
  d.Send("setoption name Level value strong");
  // Hash 0 and Level grand are refused with an info string each; Level strong and Hash 2 are taken
  // without a word.
  d.Send("setoption name Hash value 0");
  d.Send("setoption name Level value grand");
  d.Send("setoption name Hash value 2");
  d.Send("position startpos moves h2e2 h9g7");
  d.Send("go depth 4");
  const auto lines = d.ReadThink();
  ASSERT_FALSE(lines.empty());
  // Exactly the two refusals appear as info strings among the lines read back.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("info string", 0) == 0; }),
            2);
  Position p = Fen(StartFen);
  for (const char* m : {"h2e2", "h9g7"}) Play(p, IccsToMove(m));
  const std::string answer = Answer(lines);
  ASSERT_EQ(answer.rfind("bestmove ", 0), 0u);
  EXPECT_TRUE(IsLegal(p, IccsToMove(answer.substr(9)))) << answer;
}

// Builds 3000 random lines from a fixed vocabulary for each protocol and sends them all in order,
// with a stop after some of them.
TEST(EngineSessionTest, RandomLinesNeverBreakTheSession) {
  std::vector<std::string> words;
  // Protocol words, moves legal and not, numbers in and out of range, and the fields of two FENs.
  std::istringstream vocabulary(
      "position fen startpos moves go depth nodes time movetime wtime btime infinite ponder "
      "ponderhit stop banmoves searchmoves isready setoption name value usemillisec false true "
      "UCI_Variant xiangqi ucinewgame h2e2 h9g7 b0c2 e0e1 z9z9 3 1 0 -7 99999999999999999999 "
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w b "
      "3k5/4R4/4R4/9/9/9/9/9/9/4K4");
  for (std::string w; vocabulary >> w;) words.push_back(w);
  // A fixed seed, so every run sends the same lines.
  std::mt19937 rng(20261212);
  for (Protocol protocol : {Protocol::Ucci, Protocol::Uci}) {
    SessionDriver d(protocol);
    int goes = 0;
    for (int i = 0; i < 3000; ++i) {
      // One line in four starts with go; the others start with whatever word is drawn.
      std::string line = rng() % 4 ? "" : "go ";
      const int n = 1 + static_cast<int>(rng() % 6);
      // Words are joined by a space or a tab, chosen at random.
      for (int k = 0; k < n; ++k) line += words[rng() % words.size()] + (rng() % 2 ? " " : "\t");
      std::string first;
      std::istringstream(line) >> first;
      // Any line whose first word is go counts as one, including lines whose first drawn word is
      // go.
      if (first == "go") {
        ++goes;
        line += " depth 3";  // keeps every think short
      }
      d.Send(line);
      // One line in eight, on average, is followed by a stop.
      if (rng() % 8 == 0) d.Send("stop");
    }
    d.Send("stop");  // returns once any think has answered
    const auto lines = d.ReadArrived();
    const auto answers = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("bestmove", 0) == 0 || l.rfind("nobestmove", 0) == 0;
    });
    EXPECT_GT(answers, 0);
    // A go that is refused or malformed answers nothing, so the count of go lines is only an upper
    // bound.
    EXPECT_LE(answers, goes);
    d.Send("position startpos");
    d.Send("go depth 2");
    const Position p = Fen(StartFen);
    // After all that, a plain think on the start must still match a fresh depth-2 search.
    EXPECT_EQ(Answer(d.ReadThink()), "bestmove " + MoveToIccs(Iterations(p, 2).back().bestMove));
  }
}

// End of input during a think: the think is cancelled, answers, and the
// session ends without waiting for the search.
TEST(EngineSessionTest, ShutdownDuringAThinkCancelsIt) {
  SessionDriver d(Protocol::Ucci);
  d.Send("position startpos");
  // A depth that will not be reached quickly, so the think is still running when Shutdown is
  // called.
  d.Send("go depth 51");
  ASSERT_FALSE(d.ReadUntil("info depth 4").empty());
  // Shutdown is called from another thread, so the two-second wait bounds how long it may take to
  // return.
  auto done = std::async(std::launch::async, [&] { d.Session().Shutdown(); });
  ASSERT_EQ(done.wait_for(2s), std::future_status::ready);
  const auto rest = d.ReadArrived();
  ASSERT_FALSE(rest.empty());
  // The cancelled think's answer is the last line written.
  EXPECT_EQ(rest.back().rfind("bestmove ", 0), 0u);
}

}  // namespace
}  // namespace vixdida::cli
