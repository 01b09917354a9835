// The game record menu driven through the controller: browsing, playing from
// an earlier ply, PGN files, and FEN and PGN on the clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/fen.h"
#include "engine/start_positions.h"
#include "fake_ports.h"
#include "game/game_controller.h"
#include "game/game_texts.h"

namespace vixdida::game {
namespace {

using testing::GameTest;

// A full six-field FEN with Black to move, used to start a set-up game from the clipboard.
constexpr const char* BlackToMove = "4k4/9/9/9/9/9/9/9/4A4/3K1C3 b - - 0 1";

class RecordCommandsTest : public GameTest {
 protected:
  // Plays an ICCS move through the player path, gliding included.
  void Player(const char* iccs) {
    const Move m = IccsToMove(iccs);
    PlayerMove(MoveFrom(m), MoveTo(m));
  }
  // Four plies: both sides bring out pieces, and Black's last move is the chariot shift dropped in
  // the ply-rewind test.
  void TwoPlayersOpening() {
    StartTwoPlayers(StandardStart());
    for (const char* m : {"h2e2", "h9g7", "h0g2", "i9h9"}) Player(m);
  }
  // Everything a refused command must leave as it was.
  struct Snapshot {
    // The board, the side to move, the record and the move-list text together form everything a
    // refused command must leave as it was.
    Board board;
    int side;
    GameRecord record;
    std::string moveList;
    // Default comparison, so one equality check covers all four parts.
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    return {game.GameBoard(), game.SideToMove(), game.Record(), labels.moveList};
  }
  // The directory is named after the process id, so separate test processes write separate files.
  // It is created on demand, and the full path is returned.
  std::string TempFile(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vixdida_record_commands_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
};

// Browsing changes the shown board, the highlighted move-list line and the last-move marks. At ply
// 0 there is no mark; at any later ply two marks show that ply's move.
TEST_F(RecordCommandsTest, BrowsingShowsEachPlyAndMarksItsMove) {
  TwoPlayersOpening();
  const Board afterTwo = game.Record().PositionAt(2).board;
  game.BrowseFirst();
  EXPECT_EQ(game.GameBoard(), StandardStart());
  EXPECT_EQ(labels.selectedLine, 0);
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 0);
  game.BrowseNext();
  game.BrowseNext();
  EXPECT_EQ(game.ShownPly(), 2);
  EXPECT_EQ(game.GameBoard(), afterTwo);
  // After two plies SideToMove reads 1, and after three it reads 0; the pasted Black-to-move
  // position also reads 0.
  EXPECT_EQ(game.SideToMove(), 1);
  EXPECT_EQ(labels.selectedLine, 2);
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 2);
  // A ply past the end is clamped to the last ply, 4.
  game.BrowseTo(99);
  EXPECT_EQ(game.ShownPly(), 4);
  game.BrowsePrevious();
  EXPECT_EQ(game.ShownPly(), 3);
  EXPECT_EQ(game.SideToMove(), 0);
  game.BrowseLast();
  EXPECT_EQ(game.GameBoard(), game.Record().PositionAt(4).board);
  EXPECT_EQ(game.PlyCount(), 4);
  EXPECT_EQ(dialogs.boxes.size(), 0u);
}

// Playing while an earlier ply is shown first asks whether to drop the later moves; the fake's
// queued answer decides.
TEST_F(RecordCommandsTest, PlayingFromAnEarlierPlyAsksToDropTheLaterMoves) {
  TwoPlayersOpening();
  game.BrowseTo(2);
  const Board shown = game.GameBoard();
  // No: nothing happens.
  dialogs.answers = {false};
  // PressMove only presses, so on "no" there is no glide to finish and the board stays on ply 2.
  PressMove(MoveFrom(IccsToMove("b0c2")), MoveTo(IccsToMove("b0c2")));
  EXPECT_FALSE(game.PieceMoving());
  EXPECT_EQ(game.PlyCount(), 4);
  EXPECT_EQ(game.GameBoard(), shown);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, DiscardLaterMovesQuestion);
  // Yes: the game goes on from there.
  dialogs.answers = {true};
  Player("b0c2");
  EXPECT_EQ(game.PlyCount(), 3);
  EXPECT_EQ(game.ShownPly(), 3);
  EXPECT_EQ(game.Record().Moves().back(), IccsToMove("b0c2"));
  // Each appended line starts with a CRLF, so three plies leave three newlines. The dropped Black
  // chariot move no longer appears.
  EXPECT_EQ(std::count(labels.moveList.begin(), labels.moveList.end(), '\n'), 3);
  EXPECT_NE(labels.moveList.find("马八进七"), std::string::npos);
  EXPECT_EQ(labels.moveList.find("车９平８"), std::string::npos);
}

// Browsing is off while the computer thinks and while the answer glides, and BrowseFirst is
// ignored in both states. Once the glide ends, browsing works again and the computer does not
// start while an earlier ply is shown.
TEST_F(RecordCommandsTest, BrowsingWaitsWhileTheComputerThinksOrAPieceGlides) {
  menu.computerBlack = true;
  game.StartGame({false, false, true}, Side::Red, StandardStart());
  Player("h2e2");
  ASSERT_TRUE(thinker.running);
  EXPECT_FALSE(menu.browsingEnabled);
  game.BrowseFirst();
  EXPECT_EQ(game.ShownPly(), 1);
  thinker.Answer(IccsToMove("h9g7"));
  ASSERT_TRUE(game.PieceMoving());
  EXPECT_FALSE(menu.browsingEnabled);
  game.BrowseFirst();
  EXPECT_EQ(game.ShownPly(), 2);
  FinishGlide();
  EXPECT_TRUE(menu.browsingEnabled);
  // Looking back, the computer waits; back at the end it is Red's turn.
  game.BrowseFirst();
  EXPECT_EQ(game.ShownPly(), 0);
  EXPECT_FALSE(thinker.running);
  EXPECT_EQ(game.Record().tags.red, PersonName);
  EXPECT_EQ(game.Record().tags.black, ComputerName);
}

// A saved record reopened after a reset restores the moves, the tags, the last position, the
// move-list text and the marks. Because Red is to move and the computer now plays Red, the thinker
// starts on that position.
TEST_F(RecordCommandsTest, SavedRecordOpensAtItsLastPositionAndTheComputerGoesOn) {
  TwoPlayersOpening();
  const std::string path = TempFile("opening.pgn");
  dialogs.fileNames = {path};
  game.SaveRecord();
  ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text;
  const GameRecord saved = game.Record();
  const std::string list = labels.moveList;

  game.StartGame({false, false, false}, Side::Red, StandardStart());
  menu.computerRed = true;
  dialogs.fileNames = {path};
  game.OpenRecord();
  EXPECT_EQ(dialogs.fileTitles.back(), OpenRecordTitle);
  EXPECT_EQ(game.Record().Moves(), saved.Moves());
  EXPECT_EQ(game.Record().tags.red, PersonName);
  EXPECT_EQ(game.GameBoard(), saved.PositionAt(4).board);
  EXPECT_EQ(labels.moveList, list);
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 2);
  ASSERT_TRUE(thinker.running);  // Red to move, and the computer plays Red
  EXPECT_EQ(thinker.running->board, saved.PositionAt(4).board);
}

// Each bad text is tried both as a file and from the clipboard, so the four texts give eight
// message boxes. The game must be unchanged after all of them.
TEST_F(RecordCommandsTest, RefusedRecordsLeaveTheGameUntouched) {
  TwoPlayersOpening();
  const Snapshot before = Take();
  const char* texts[] = {"1. h2e2 h9g7 2. h2h9", "[FEN \"9/9/9 w\"]", "1. C2.5 马二退一",
                         "[Event \"x\"]\n1. zz"};
  for (const char* text : texts) {
    const std::string path = TempFile("refused.pgn");
    std::ofstream(path) << text;
    dialogs.fileNames = {path};
    game.OpenRecord();
    clipboard.text = text;
    game.Paste();
  }
  EXPECT_EQ(Take(), before);
  ASSERT_EQ(dialogs.boxes.size(), 8u);
  // The first message names the ply and text of the illegal move; the last names the unreadable
  // move text.
  EXPECT_EQ(dialogs.boxes[0].text, "棋谱第 3 步「h2h9」不是合法的着法！");
  EXPECT_EQ(dialogs.boxes[7].text, "棋谱第 1 步「zz」无法识别！");

  // Arbitrary words, an empty clipboard and a truncated FEN are all rejected as neither a FEN nor
  // a record.
  for (const char* text : {"hello there", "", "rnbakabnr/9 w"}) {
    clipboard.text = text;
    game.Paste();
    EXPECT_EQ(dialogs.boxes.back().text, NeitherFenNorRecordMessage) << text;
  }
  // A FEN that parses but has no Black general gets its own message, distinct from unreadable
  // text.
  clipboard.text = "9/9/9/9/9/9/9/9/9/3K5 w";  // no Black general
  game.Paste();
  EXPECT_EQ(dialogs.boxes.back().text, BadFenPositionMessage);
  EXPECT_EQ(Take(), before);
}

// CopyFen writes the current position's FEN. Paste accepts a FEN with surrounding blanks and
// newlines, or a PGN text with tags.
TEST_F(RecordCommandsTest, ClipboardCarriesFenAndPgn) {
  TwoPlayersOpening();
  game.CopyFen();
  EXPECT_EQ(clipboard.text, ToFen(game.Record().PositionAt(4)));

  // A set-up position with Black to move starts a game; Black's computer answers.
  menu.computerBlack = true;
  // The leading spaces and trailing newline check that the pasted text is trimmed before it is
  // parsed.
  clipboard.text = std::string("  ") + BlackToMove + "\n";
  game.Paste();
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_EQ(game.SideToMove(), 0);
  EXPECT_EQ(game.Record().Start(), *ParseFen(BlackToMove));
  ASSERT_TRUE(thinker.running);
  thinker.Answer(IccsToMove("e9e8"));
  FinishGlide();
  EXPECT_EQ(game.Record().Moves(), std::vector<Move>{IccsToMove("e9e8")});
  // Black's first line is indented, not numbered, in the move list.
  EXPECT_NE(labels.moveList.find("  将５进１"), std::string::npos) << labels.moveList;

  menu.computerBlack = false;
  // Pasting PGN replaces the game with its moves and tags; after three plies Black is to move.
  clipboard.text = "[Event \"粘贴\"]\n1. 炮二平五 马８进７ 2. 马二进三 *";
  game.Paste();
  EXPECT_EQ(game.PlyCount(), 3);
  EXPECT_EQ(game.Record().tags.event, "粘贴");
  EXPECT_EQ(game.SideToMove(), 0);
}

// Mate sets the result tag to a Red win; taking the mating move back resets it to unfinished.
TEST_F(RecordCommandsTest, TheEndOfAGameWritesTheResult) {
  // Red's chariot mates on the back rank.
  StartTwoPlayers(testing::FenBoard("3k5/9/3P5/9/9/9/9/9/R8/4K4 w"));
  Player("a1a9");
  EXPECT_TRUE(game.GameOver());
  EXPECT_EQ(game.Record().tags.result, GameResult::RedWins);
  game.TakeBack();
  EXPECT_EQ(game.Record().tags.result, GameResult::Unfinished);
}

}  // namespace
}  // namespace vixdida::game
