// Saving and loading through the controller, on real temporary files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/start_positions.h"
#include "fake_ports.h"
#include "files/xq_file.h"
#include "game/game_controller.h"

namespace vixdida::game {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::FenBoard;
using testing::GameTest;
using testing::Mirrored;

using Box = FakeDialogs::Box;

// Titles the controller passes to the save and open file dialogs; the fake records them in
// fileTitles.
constexpr const char* SaveTitle = "保存象棋局面文件";
constexpr const char* OpenTitle = "打开象棋局面文件";

// Adds a per-test temporary folder so that loads and saves run on real files.
class GameFileTest : public GameTest {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name plus the process id keeps the folders of different tests and of concurrent
    // runs apart.
    dir_ = fs::temp_directory_path() /
           (std::string("vixdida_game_") + info->name() + "_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  // Removes the folder together with every file the test wrote.
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Writes raw bytes, so tests can hand the loader damaged, short or empty files.
  std::string WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Writes a well-formed file through the real encoder with any side value, even ones a game never
  // produces.
  std::string WriteXq(const std::string& name, const Board& board, std::int32_t side) {
    const auto bytes = files::EncodeXq(board, side);
    return WriteBytes(name, {bytes.begin(), bytes.end()});
  }
  static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Queues the path as the file dialog's answer, then loads. With no path queued, the dialog
  // counts as cancelled, as CancelledDialogsDoNothing relies on.
  void Load(const std::string& path) {
    dialogs.fileNames.push_back(path);
    game.LoadGame();
  }
  void Save(const std::string& path) {
    dialogs.fileNames.push_back(path);
    game.SaveGame();
  }

  // Everything a refused load or save must leave alone.
  struct Snapshot {
    Board board;
    int side, plies;
    std::vector<Board> history;
    std::string list;
    Square selected;
    bool gameOver;
    // The defaulted comparison lets one EXPECT_EQ check every field.
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    return {game.GameBoard(),    game.SideToMove(),     game.PlyCount(), game.PositionHistory(),
            game.MoveListText(), game.SelectedSquare(), game.GameOver()};
  }

 private:
  fs::path dir_;
};

TEST_F(GameFileTest, SaveAndLoadRoundTrip) {
  StartTwoPlayers(StandardStart());
  PlayerMove(0xAA, 0xA7);
  PlayerMove(0x3A, 0x59);
  // The position after two plies, with Red to move.
  const Board saved = game.GameBoard();
  const std::string path = PathOf("game.xq");
  Save(path);
  EXPECT_EQ(dialogs.fileTitles, std::vector<std::string>{SaveTitle});
  // A saved file is 272 bytes, here and in the later tests.
  EXPECT_EQ(fs::file_size(path), 272u);
  EXPECT_TRUE(dialogs.boxes.empty());

  PlayerMove(0xCA, 0xA9);
  // A piece is picked up before the load, which must clear the selection.
  Press(0x59);
  Load(path);
  EXPECT_EQ(dialogs.fileTitles.back(), OpenTitle);
  EXPECT_EQ(game.GameBoard(), saved);
  EXPECT_EQ(game.SideToMove(), 1);
  EXPECT_EQ(game.PlyCount(), 0);
  // The loaded position becomes the new start: no history, no plies, only the header.
  EXPECT_TRUE(game.PositionHistory().empty());
  EXPECT_EQ(game.MoveListText(), "==开始==   ");
  EXPECT_EQ(labels.moveList, "==开始==   ");
  EXPECT_EQ(game.SelectedSquare(), 0);
  EXPECT_EQ(game.PieceSpriteCount(), 32);
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 0);
  EXPECT_FALSE(game.GameOver());

  // Taking back reaches only back to the loaded position.
  PlayerMove(0xCA, 0xA9);
  // Take-back stops at the loaded board.
  game.TakeBack();
  EXPECT_EQ(game.GameBoard(), saved);
}

TEST_F(GameFileTest, CancelledDialogsDoNothing) {
  StartTwoPlayers(StandardStart());
  const Snapshot before = Take();
  // No path is queued, so both file dialogs open and count as cancelled.
  game.SaveGame();
  game.LoadGame();
  EXPECT_EQ(dialogs.fileTitles, (std::vector<std::string>{SaveTitle, OpenTitle}));
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(Take(), before);
}

TEST_F(GameFileTest, RefusedLoadLeavesTheGameUntouched) {
  auto good = files::EncodeXq(StandardStart(), 1);
  std::vector<std::uint8_t> badTag(good.begin(), good.end());
  badTag[4] = 0;
  // Four ways to fail: byte 4 zeroed, only 11 bytes, no bytes at all, and a path that does not
  // exist.
  const std::string paths[] = {
      WriteBytes("tag.xq", badTag),
      WriteBytes("short.xq", {good.begin(), good.begin() + 11}),
      WriteBytes("empty.xq", {}),
      PathOf("missing.xq"),
  };
  StartTwoPlayers(StandardStart());
  PlayerMove(0xAA, 0xA7);
  // A piece stays picked up to show that a refused load keeps the selection.
  Press(0x3A);
  const Snapshot before = Take();
  for (const std::string& path : paths) {
    dialogs.boxes.clear();
    Load(path);
    EXPECT_EQ(dialogs.boxes,
              (std::vector<Box>{Box{"信息：", "不是dida局面文件或文件已损坏！", false}}))
        << path;
    EXPECT_EQ(Take(), before) << path;
  }
  PressMove(0x3A, 0x59);  // the picked-up horse still moves
  EXPECT_TRUE(game.PieceMoving());
}

TEST_F(GameFileTest, FailedSaveIsReported) {
  StartTwoPlayers(StandardStart());
  PlayerMove(0xAA, 0xA7);
  const Snapshot before = Take();
  // The parent folder does not exist, so the write fails.
  Save(PathOf("no-such-folder/game.xq"));
  EXPECT_EQ(dialogs.boxes, (std::vector<Box>{Box{"信息：", "保存失败，文件没有写入！", false}}));
  EXPECT_EQ(Take(), before);
}

// Before the first game (the first start dialog cancelled) the board is
// empty: the status label says how to begin and a save is refused unasked.
TEST_F(GameFileTest, NothingToSaveBeforeAGameBegins) {
  game.OnStartOptionsCancelled();
  EXPECT_EQ(labels.statusText, HowToBeginText);
  EXPECT_TRUE(labels.statusVisible);
  game.SaveGame();
  // The save is refused before any file dialog opens.
  EXPECT_TRUE(dialogs.fileTitles.empty());
  EXPECT_EQ(dialogs.boxes,
            (std::vector<Box>{Box{"信息：", std::string(NothingToSaveMessage), false}}));

  // Once a game has begun, cancelling changes nothing and saving works.
  StartTwoPlayers(StandardStart());
  EXPECT_FALSE(labels.statusVisible);
  game.OnStartOptionsCancelled();
  EXPECT_FALSE(labels.statusVisible);
  dialogs.boxes.clear();
  Save(PathOf("game.xq"));
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(fs::file_size(PathOf("game.xq")), 272u);
}

TEST_F(GameFileTest, StoredSideValueIsKeptUntilTheFirstMove) {
  // 5 is neither 0 nor 1, yet it is kept as loaded and saved back unchanged.
  Load(WriteXq("five.xq", StandardStart(), 5));
  EXPECT_EQ(game.SideToMove(), 5);
  const std::string again = PathOf("again.xq");
  Save(again);
  const auto bytes = ReadBytes(again);
  ASSERT_EQ(bytes.size(), 272u);
  // The side sits in bytes 12 to 15, least significant byte first.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 12, bytes.begin() + 16)),
            (std::vector<std::uint8_t>{5, 0, 0, 0}));

  PlayerMove(0xAA, 0xA7);  // 5 plays as Red
  EXPECT_EQ(game.SideToMove(), 0);
  EXPECT_EQ(game.MoveListText(), "==开始==   \r\n1.炮二平五 ");
}

TEST_F(GameFileTest, LoadedFinishedPositionEndsTheGame) {
  struct Case {
    Board board;
    int side;
    const char* label;
    const char* question;
  };
  // With side 0, Black is to move on this board and has no move, so Red has won.
  const Board blackStalemated = FenBoard("4k1P2/8R/9/9/9/9/9/9/9/3K5 b");
  // A loaded finished position asks its own questions, worded differently from those after a
  // played move.
  const Case cases[] = {
      {FenBoard("3aka3/9/9/9/9/9/9/9/9/3AKA3 w"), 1, "和棋", "和棋，差一点点呢!"},
      {Mirrored(blackStalemated), 1, "黑胜", "黑胜，再来一局吗？"},
      {blackStalemated, 0, "红胜", "红胜，再来一局吗？"},
  };
  // Both colours belong to the computer, so a think is running before the first load.
  game.ApplyStartOptions({StartOptions::FirstMove::ComputerVsComputer, SpeedLevel::Cheetah, StandardStart()});
  int i = 0;
  for (const Case& c : cases) {
    for (bool yes : {false, true}) {
      dialogs.boxes.clear();
      dialogs.answers = {yes};
      const int opened = dialogs.startOptionsOpened;
      // Each run writes a fresh file, so no case reads another case's bytes.
      Load(WriteXq("end" + std::to_string(i++) + ".xq", c.board, c.side));
      EXPECT_TRUE(game.GameOver()) << c.label;
      EXPECT_EQ(labels.statusText, c.label);
      EXPECT_TRUE(labels.statusVisible);
      EXPECT_EQ(dialogs.boxes, (std::vector<Box>{Box{c.label, c.question, true}}));
      // Only a yes opens the start options dialog.
      EXPECT_EQ(dialogs.startOptionsOpened - opened, yes ? 1 : 0);
      EXPECT_FALSE(game.Thinking());
    }
  }
  EXPECT_EQ(thinker.cancels, 1);  // only the think of the first game
}

TEST_F(GameFileTest, ComputerToMoveAnswersTheLoadedPosition) {
  // The standard start with the piece at 0xAA moved to 0xA7, saved with side 0 so that Black is to
  // move.
  Board afterRedMove = StandardStart();
  afterRedMove[0xA7] = afterRedMove[0xAA];
  afterRedMove[0xAA] = 0;
  const std::string path = WriteXq("black.xq", afterRedMove, 0);
  game.ApplyStartOptions({StartOptions::FirstMove::Player, SpeedLevel::Rabbit, StandardStart()});
  // Black belongs to the computer, so the load itself starts the think.
  Load(path);
  ASSERT_TRUE(game.Thinking());
  EXPECT_EQ(thinker.running->side, Side::Black);
  EXPECT_EQ(thinker.running->board, afterRedMove);
  ComputerMove(0x3A, 0x59);
  // Black's move opens the list with the two-space indent and no number.
  EXPECT_EQ(game.MoveListText(), "==开始==   \r\n  马８进７ ");
}

TEST_F(GameFileTest, LoadingAfterAFinishedGameMakesTheBoardPlayable) {
  // The computer plays Black; Red's move stalemates it and ends the game.
  game.StartGame({false, false, true}, Side::Red, FenBoard("4k1P2/9/8R/9/9/9/9/9/9/3K5 w"));
  PlayerMove(0x5B, 0x4B);
  ASSERT_TRUE(game.GameOver());
  Load(WriteXq("start.xq", StandardStart(), 1));
  EXPECT_FALSE(game.GameOver());
  EXPECT_FALSE(labels.statusVisible);
  PlayerMove(0xAA, 0xA7);
  EXPECT_TRUE(game.Thinking());  // the computer still plays Black
}

TEST_F(GameFileTest, LoadingDuringAGlideOrAThink) {
  const std::string path = WriteXq("start.xq", StandardStart(), 1);
  StartTwoPlayers(StandardStart());
  PressMove(0xAA, 0xA7);
  const int gliding = surface.glides.at(0).id;
  // The load cancels the glide, so its late end plays no sound.
  Load(path);
  EXPECT_FALSE(game.PieceMoving());
  game.OnGlideEnd(gliding);
  EXPECT_TRUE(sounds.played.empty());
  PlayerMove(0xAA, 0xA7);

  game.ToggleComputerBlack();
  ASSERT_TRUE(game.Thinking());
  // A load during a think cancels it and resets the game to the file's position with no plies.
  Load(path);
  EXPECT_EQ(thinker.cancels, 1);
  EXPECT_FALSE(game.Thinking());
  EXPECT_FALSE(thinker.running);
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_EQ(game.GameBoard(), StandardStart());
}

}  // namespace
}  // namespace vixdida::game
