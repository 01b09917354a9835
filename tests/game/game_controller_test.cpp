/*
 * Drives the game controller through the GameTest fixture's fakes. Presses on board pixels or
 * squares, glide ends, thinker answers and menu toggles go in, and each test reads back the board,
 * move list, labels, menu checks, sprites, sounds and dialog boxes. Each test walks a sequence the
 * controller must keep: a press picks up or moves a piece only when no glide or think is running,
 * a move's sound and the removal of a captured piece wait for the glide to end, and the computer's
 * think starts only after that. Cases cover finished positions, start options, speeds, flipping,
 * notation, and new games or shutdown cutting into a glide or think.
 */
#include "game/game_controller.h"

#include <gtest/gtest.h>

#include "engine/start_positions.h"
#include "fake_ports.h"

namespace vixdida::game {
namespace {

using testing::FakeDialogs;
using testing::FenBoard;
using testing::GameTest;
using testing::Mirrored;

using Box = FakeDialogs::Box;
using FirstMove = StartOptions::FirstMove;

// Header of every move list, trailing spaces included, since the tests compare whole strings. Each
// ply adds a CRLF line: Red's ply carries its number as in "1.", and Black's ply is indented by
// two spaces.
constexpr const char* StartText = "==开始==   ";

// Red to move; the chariot's step to 0x4B leaves Black's general without a
// move while not in check.
constexpr const char* StalemateInOne = "4k1P2/9/8R/9/9/9/9/9/9/3K5 w";
// The same position one ply later, with the rook one rank further on and Black to move. A game
// started here is already lost for Black.
constexpr const char* BlackStalemated = "4k1P2/8R/9/9/9/9/9/9/9/3K5 b";
// Only advisors and generals on each side, which the controller scores as a draw as soon as a game
// starts there.
constexpr const char* OnlyDefenders = "3aka3/9/9/9/9/9/9/9/9/3AKA3 w";

// Builds start options. The default Rabbit speed gives a 200 ms think, and the default board is
// the standard start.
StartOptions Options(FirstMove firstMove, SpeedLevel speedLevel = SpeedLevel::Rabbit,
                     Board start = StandardStart()) {
  StartOptions o;
  o.firstMove = firstMove;
  o.speedLevel = speedLevel;
  o.startPosition = start;
  return o;
}

// The accepted pixels run from x 11 to 510 and from y 11 to 566, so 10 and 511 across and 10 and
// 567 down must select nothing.
TEST_F(GameTest, PressBoundsOfTheBoardArea) {
  struct Case {
    int x, y;
    Side side;
    Square selected;  // 0 = the press is ignored
  };
  // Without the bounds every one of these pixels would name a corner cell
  // holding a piece of the side to move.
  const Case cases[] = {
      {10, 540, Side::Red, 0},     {11, 540, Side::Red, 0xC3}, {510, 540, Side::Red, 0xCB},
      {511, 540, Side::Red, 0},    {30, 10, Side::Black, 0},   {30, 11, Side::Black, 0x33},
      {30, 566, Side::Red, 0xC3},  {30, 567, Side::Red, 0},    {510, 566, Side::Red, 0xCB},
      {511, 567, Side::Red, 0},
  };
  for (const Case& c : cases) {
    // Each case starts a fresh two-player game, so no selection from an earlier case can carry
    // over.
    StartTwoPlayers(StandardStart(), c.side);
    game.OnBoardPress(c.x, c.y);
    EXPECT_EQ(game.SelectedSquare(), c.selected) << c.x << "," << c.y;
  }
}

TEST_F(GameTest, PickUpMovesWithEachOwnPieceAndIgnoresOthers) {
  StartTwoPlayers(StandardStart());
  Press(0x3A);  // Black's horse while Red is to move
  EXPECT_EQ(game.SelectedSquare(), 0);
  Press(0x98);  // empty square, nothing picked up
  EXPECT_EQ(game.SelectedSquare(), 0);
  // 0xAA is picked up first, then a press on another own piece at 0xCA moves the selection instead
  // of trying a move.
  Press(0xAA);
  Press(0xCA);
  EXPECT_EQ(game.SelectedSquare(), 0xCA);
  // Only one mark sprite exists, so the mark follows the selection rather than piling up.
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 1);
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(0xCA), MarkTemplate).size(), 1u);
  Press(0x3A);  // an opponent's piece the horse cannot reach: refused silently
  EXPECT_EQ(game.SelectedSquare(), 0xCA);
  EXPECT_FALSE(game.PieceMoving());
  // No sound is played either: an unreachable target is refused without the check sound.
  EXPECT_TRUE(sounds.played.empty());
}

TEST_F(GameTest, MoveThatLeavesTheGeneralsFacingIsRefusedWithTheCheckSound) {
  StartTwoPlayers(FenBoard("4k4/9/9/9/9/4R4/9/9/9/4K4 w"));
  // The rook leaves the file between the two generals. The move is refused with the check sound,
  // the rook stays picked up and no ply is counted.
  PressMove(0x87, 0x86);
  EXPECT_EQ(sounds.played, std::vector<Sound>{Sound::Check});
  EXPECT_EQ(game.SelectedSquare(), 0x87);
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_FALSE(game.PieceMoving());
  PressMove(0x87, 0x57);  // along the file is fine
  EXPECT_TRUE(game.PieceMoving());
}

TEST_F(GameTest, RoadOfOneMoveAgainstTheComputer) {
  // With Player first, the computer takes Black, Rabbit gives 200 ms, and nothing thinks until Red
  // has moved.
  game.ApplyStartOptions(Options(FirstMove::Player));
  EXPECT_TRUE(menu.computerBlack);
  EXPECT_FALSE(menu.computerRed);
  EXPECT_EQ(game.ThinkTimeLimit(), 200);
  EXPECT_EQ(labels.moveList, StartText);
  EXPECT_FALSE(labels.statusVisible);
  EXPECT_EQ(dialogs.activations, 1);
  EXPECT_EQ(thinker.starts, 0);

  // The board, history and move list change at once, before the glide ends.
  PressMove(0xAA, 0xA7);
  const Board start = StandardStart();
  // History holds the position before each ply, so after one ply it holds only the start.
  ASSERT_EQ(game.PositionHistory().size(), 1u);
  EXPECT_EQ(game.PositionHistory()[0], start);
  EXPECT_EQ(game.PlyCount(), 1);
  EXPECT_EQ(game.MoveListText(), std::string(StartText) + "\r\n1.炮二平五 ");
  EXPECT_EQ(labels.moveList, game.MoveListText());
  // The start has side 1 with Red to move, and one ply turns it to 0 with Black to move.
  EXPECT_EQ(game.SideToMove(), 0);
  EXPECT_EQ(game.GameBoard()[0xA7], 13);
  EXPECT_EQ(game.GameBoard()[0xAA], 0);
  EXPECT_TRUE(game.PieceMoving());
  EXPECT_EQ(game.SelectedSquare(), 0);
  // Both the from and the to square carry a mark while the piece glides.
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(0xAA), MarkTemplate).size(), 1u);
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(0xA7), MarkTemplate).size(), 1u);
  ASSERT_EQ(surface.glides.size(), 1u);
  // This move glides -171 pixels across; after a flip the same move glides +171.
  EXPECT_EQ(surface.glides[0].dx, -171);

  Press(0x3A);  // presses wait for the glide
  EXPECT_EQ(game.SelectedSquare(), 0);
  EXPECT_EQ(thinker.starts, 0);

  // Only the glide end plays the move sound and starts the computer's think on the board as it now
  // stands.
  FinishGlide();
  EXPECT_FALSE(game.PieceMoving());
  EXPECT_EQ(sounds.played, std::vector<Sound>{Sound::Move});
  ASSERT_TRUE(thinker.running);
  EXPECT_EQ(thinker.running->side, Side::Black);
  EXPECT_EQ(thinker.running->board, game.GameBoard());
  EXPECT_EQ(thinker.running->timeLimitMs, 200);
  EXPECT_TRUE(game.Thinking());
  EXPECT_TRUE(labels.statusVisible);
  EXPECT_EQ(labels.statusText, ThinkingText);
  // Take-back stays disabled while the computer thinks and comes back after its move's glide.
  EXPECT_FALSE(menu.takeBackEnabled);
  Press(0xCA);  // ignored while the computer thinks
  EXPECT_EQ(game.SelectedSquare(), 0);

  // The answer is applied at once, so Black's line is in the move list before its glide ends.
  thinker.Answer(MakeMoveCode(0x3A, 0x59));
  EXPECT_FALSE(game.Thinking());
  EXPECT_FALSE(labels.statusVisible);
  EXPECT_EQ(game.MoveListText(), std::string(StartText) + "\r\n1.炮二平五 \r\n  马８进７ ");
  FinishGlide();
  EXPECT_TRUE(menu.takeBackEnabled);
  EXPECT_EQ(game.SideToMove(), 1);
  // Still one think: Red is to move now, and the computer plays only Black.
  EXPECT_EQ(thinker.starts, 1);
  // No capture happened on either ply, so all 32 piece sprites remain.
  EXPECT_EQ(game.PieceSpriteCount(), 32);
}

TEST_F(GameTest, SoundAfterTheGlide) {
  struct Case {
    const char* fen;
    Square from, to;
    Sound sound;
    int sprites;
  };
  const Case cases[] = {
      {"4k4/9/9/9/4p3R/9/9/9/9/3K5 w", 0x7B, 0x77, Sound::Check, 3},    // capture with check
      {"4k4/9/9/9/2p5R/9/9/9/9/3K5 w", 0x7B, 0x75, Sound::Capture, 3},  // capture
      {"4k4/9/9/9/2p5R/9/9/9/9/3K5 w", 0x7B, 0x7A, Sound::Move, 4},
      {"4k4/9/9/9/2p5R/9/9/9/9/3K5 w", 0x7B, 0x4B, Sound::Move, 4},
  };
  for (const Case& c : cases) {
    sounds.played.clear();
    StartTwoPlayers(FenBoard(c.fen));
    PressMove(c.from, c.to);
    // The captured piece stays on the board until the glide has ended.
    EXPECT_EQ(game.PieceSpriteCount(), 4) << c.fen;
    FinishGlide();
    EXPECT_EQ(sounds.played, std::vector<Sound>{c.sound}) << c.fen;
    EXPECT_EQ(game.PieceSpriteCount(), c.sprites) << c.fen;
    EXPECT_EQ(surface.sprites.size(), static_cast<std::size_t>(c.sprites + 2));  // two marks
    EXPECT_FALSE(game.GameOver());
  }
}

TEST_F(GameTest, CaptureOfTheLastAttackerIsADraw) {
  // Each case runs once declining and once accepting the restart question.
  for (bool yes : {false, true}) {
    dialogs = {};
    // The fake dialog answers the yes/no box with this value.
    dialogs.answers = {yes};
    int newGames = 0;
    // Accepting opens the start options dialog; the fake then applies a no-computer game as if the
    // user had confirmed it.
    dialogs.onStartOptions = [&] {
      ++newGames;
      game.ApplyStartOptions(Options(FirstMove::NoComputer));
    };
    // Red's general takes the soldier that checks it.
    StartTwoPlayers(FenBoard("3k5/9/9/9/9/9/9/9/4p4/4K4 w"));
    // After the capture only the two generals remain, so the game ends as a draw and asks to
    // restart.
    PlayerMove(0xC7, 0xB7);
    EXPECT_EQ(dialogs.boxes, (std::vector<Box>{Box{"和棋", "和棋，重新开始吗？", true}}));
    EXPECT_EQ(newGames, yes ? 1 : 0);
    if (yes) {
      EXPECT_FALSE(game.GameOver());
      EXPECT_EQ(game.GameBoard(), StandardStart());
      continue;
    }
    EXPECT_TRUE(game.GameOver());
    EXPECT_EQ(labels.statusText, "和棋");
    EXPECT_TRUE(labels.statusVisible);
    // A finished game ignores presses, even on Red's own general.
    Press(0xB7);
    EXPECT_EQ(game.SelectedSquare(), 0);
  }
}

// Stalemate loses like mate, for either colour; the computer of the losing
// side does not start.
TEST_F(GameTest, SideWithoutLegalMoveLoses) {
  struct Case {
    Board board;
    Side side;
    Square from, to;
    const char* label;
    const char* question;
  };
  const Board redToPlay = FenBoard(StalemateInOne);
  // The Black case plays the same stalemate on the mirrored board, each square being 254 minus the
  // Red one.
  const Case cases[] = {
      {redToPlay, Side::Red, 0x5B, 0x4B, "红胜", "红胜，重新开始吗？"},
      {Mirrored(redToPlay), Side::Black, 254 - 0x5B, 254 - 0x4B, "黑胜", "黑胜，重新开始吗？"},
  };
  for (const Case& c : cases) {
    dialogs = {};
    // The computer flag goes to the opponent of the mover, which is the side left without a move.
    // Since the end is detected first, thinker.starts stays 0.
    game.StartGame({false, c.side == Side::Black, c.side == Side::Red}, c.side, c.board);
    PlayerMove(c.from, c.to);
    EXPECT_TRUE(game.GameOver()) << c.label;
    EXPECT_EQ(labels.statusText, c.label);
    EXPECT_TRUE(labels.statusVisible);
    EXPECT_EQ(dialogs.boxes, (std::vector<Box>{Box{c.label, c.question, true}}));
    // No start options dialog opens, and the last sound is the plain move sound, not check.
    EXPECT_EQ(dialogs.startOptionsOpened, 0);
    EXPECT_EQ(thinker.starts, 0);
    EXPECT_EQ(sounds.played.back(), Sound::Move);
  }
}

TEST_F(GameTest, StartGameOnAFinishedPositionShowsOnlyTheLabel) {
  struct Case {
    Board board;
    Side side;
    const char* label;
  };
  const Board stalemated = FenBoard(BlackStalemated);
  const Case cases[] = {
      {stalemated, Side::Black, "红胜"},
      {Mirrored(stalemated), Side::Red, "黑胜"},
      {FenBoard(OnlyDefenders), Side::Red, "和棋"},
  };
  for (const Case& c : cases) {
    // The computer owns both colours, yet no think starts and no box appears: a position that is
    // already finished only sets the status label.
    game.StartGame({false, true, true}, c.side, c.board);
    EXPECT_TRUE(game.GameOver()) << c.label;
    EXPECT_EQ(labels.statusText, c.label);
    EXPECT_TRUE(labels.statusVisible);
  }
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(thinker.starts, 0);
}

TEST_F(GameTest, ApplyStartOptionsSetsMenuAndSpeed) {
  struct Case {
    FirstMove firstMove;
    bool flipped, computerRed, computerBlack;
  };
  const Case cases[] = {
      {FirstMove::Computer, true, true, false},
      {FirstMove::Player, false, false, true},
      {FirstMove::ComputerVsComputer, false, true, true},
      {FirstMove::NoComputer, false, false, false},
  };
  for (const Case& c : cases) {
    // The flag is first set to the opposite value, so each case proves that ApplyStartOptions
    // writes it.
    menu.flipped = !c.flipped;
    game.ApplyStartOptions(Options(c.firstMove));
    EXPECT_EQ(menu.flipped, c.flipped);
    EXPECT_EQ(menu.computerRed, c.computerRed);
    EXPECT_EQ(menu.computerBlack, c.computerBlack);
    // Every new game starts with side 1, Red, to move. So only options where Red is the computer
    // think at once.
    EXPECT_EQ(game.SideToMove(), 1);
    EXPECT_EQ(game.Thinking(), c.computerRed);
    EXPECT_EQ(labels.top, CoordinateTextsFor(c.flipped).top);
    // Red's general sits at the top of a turned board.
    EXPECT_EQ(surface.SpritesAt({231, c.flipped ? 3 : 516}, 8).size(), 1u);
  }

  const std::pair<SpeedLevel, int> speeds[] = {{SpeedLevel::Cheetah, 20},
                                               {SpeedLevel::Rabbit, 200},
                                               {SpeedLevel::Snail, 800},
                                               {SpeedLevel::Tortoise, 2000}};
  // Each speed level maps to its think time in ms, and the chosen level is checked in the menu.
  for (auto [level, ms] : speeds) {
    game.ApplyStartOptions(Options(FirstMove::NoComputer, level));
    EXPECT_EQ(menu.speedLevel, level);
    EXPECT_EQ(game.ThinkTimeLimit(), ms);
  }
  game.ApplyStartOptions(Options(FirstMove::NoComputer, SpeedLevel::None));  // the slowest
  EXPECT_EQ(game.ThinkTimeLimit(), 2000);
}

TEST_F(GameTest, SpeedItemsAreReadFromTheMenu) {
  // Before any game, no speed item is checked and the limit is 0.
  EXPECT_EQ(game.ThinkTimeLimit(), 0);
  game.ChooseSpeed(SpeedLevel::Cheetah);
  EXPECT_EQ(menu.speedLevel, SpeedLevel::Cheetah);
  // ChooseSpeed only checks the menu item. The limit is computed from whichever item the menu
  // shows, as the direct write below proves.
  game.ChooseSpeed(SpeedLevel::Cheetah);
  EXPECT_EQ(game.ThinkTimeLimit(), 20);
  // None leaves the checked item as it was.
  game.ChooseSpeed(SpeedLevel::None);
  EXPECT_EQ(menu.speedLevel, SpeedLevel::Cheetah);
  menu.speedLevel = SpeedLevel::Snail;
  EXPECT_EQ(game.ThinkTimeLimit(), 800);
}

TEST_F(GameTest, ToggleComputerColours) {
  StartTwoPlayers(StandardStart());
  game.ToggleComputerRed();  // Red to move: the computer takes over at once
  EXPECT_TRUE(menu.computerRed);
  EXPECT_TRUE(game.Thinking());
  ComputerMove(0xAA, 0xA7);

  // Black is checked straight in the fake menu, not through the controller, to show that turning
  // Red off clears both colours.
  menu.computerBlack = true;
  game.ToggleComputerRed();  // off again; unchecks Black as well
  EXPECT_FALSE(menu.computerRed);
  EXPECT_FALSE(menu.computerBlack);
  EXPECT_FALSE(game.Thinking());

  game.ToggleComputerRed();  // on while Black is to move: nothing starts
  EXPECT_TRUE(menu.computerRed);
  EXPECT_FALSE(game.Thinking());

  game.ToggleComputerBlack();
  EXPECT_TRUE(menu.computerBlack);
  EXPECT_FALSE(menu.computerRed);
  EXPECT_TRUE(game.Thinking());
  EXPECT_EQ(thinker.running->side, Side::Black);

  // Off and on again during the think: still one think, and its move is played.
  game.ToggleComputerBlack();
  // Turning Black on again while its think still runs starts no second think, so starts stays 2:
  // one for Red and one for Black.
  game.ToggleComputerBlack();
  EXPECT_EQ(thinker.starts, 2);
  // Black goes off a third time, yet the running think's answer is still played as the second ply.
  game.ToggleComputerBlack();
  ComputerMove(0x3A, 0x59);
  EXPECT_EQ(game.PlyCount(), 2);
}

TEST_F(GameTest, StrongEngineThinksAtTheSpeedsTimeOverTheGameSoFar) {
  game.ApplyStartOptions(Options(FirstMove::Player));
  EXPECT_FALSE(menu.strongEngineOn);
  // Classic is used while the strong-engine item is off.
  PlayerMove(0xAA, 0xA7);
  ASSERT_TRUE(thinker.running);
  EXPECT_EQ(thinker.running->level, SearchLevel::Classic);
  ComputerMove(0x3A, 0x59);

  game.ToggleStrongEngine();  // the next think is the strong one
  EXPECT_TRUE(menu.strongEngineOn);
  game.ChooseSpeed(SpeedLevel::Tortoise);
  PlayerMove(0xCA, 0xAB);
  ASSERT_TRUE(thinker.running);
  EXPECT_EQ(thinker.running->level, SearchLevel::Strong);
  EXPECT_EQ(thinker.running->timeLimitMs, 2000);
  // The strong think gets the whole game from its start board with every ply so far, besides the
  // current board.
  EXPECT_EQ(thinker.running->game.start.board, StandardStart());
  const std::vector<Move> played = {MakeMoveCode(0xAA, 0xA7), MakeMoveCode(0x3A, 0x59),
                                    MakeMoveCode(0xCA, 0xAB)};
  EXPECT_EQ(thinker.running->game.moves, played);
  EXPECT_EQ(thinker.running->board, game.GameBoard());

  game.ToggleStrongEngine();  // off: the running think goes on; the next is classic
  EXPECT_FALSE(menu.strongEngineOn);
  ComputerMove(0x3B, 0x4B);
  PlayerMove(0xC3, 0xB3);
  ASSERT_TRUE(thinker.running);
  EXPECT_EQ(thinker.running->level, SearchLevel::Classic);
}

TEST_F(GameTest, WithoutASpeedTheComputerStillGetsAMoment) {
  // The start dialog was cancelled: no speed item is checked and the think
  // time is 0, which would let no iteration run and the computer never move.
  StartTwoPlayers(StandardStart());
  ASSERT_EQ(menu.speedLevel, SpeedLevel::None);
  EXPECT_EQ(game.ThinkTimeLimit(), 0);
  game.ToggleComputerRed();
  ASSERT_TRUE(game.Thinking());
  // The think gets at least 1 ms without any change to the menu's speed item.
  EXPECT_GE(thinker.running->timeLimitMs, 1);
  EXPECT_EQ(menu.speedLevel, SpeedLevel::None);
}

TEST_F(GameTest, ComputerColourCheckedDuringAGlideStartsAfterIt) {
  StartTwoPlayers(StandardStart());
  PressMove(0xAA, 0xA7);
  // Checking a colour during a glide defers the think until the glide ends.
  game.ToggleComputerBlack();
  EXPECT_FALSE(game.Thinking());
  FinishGlide();
  EXPECT_TRUE(game.Thinking());
}

TEST_F(GameTest, BothColoursCheckedIgnorePresses) {
  game.ApplyStartOptions(Options(FirstMove::ComputerVsComputer));
  ComputerMove(0xAA, 0xA7);
  ASSERT_TRUE(game.Thinking());
  EXPECT_EQ(thinker.running->side, Side::Black);
  // An answer of 0 is not a move. With both colours owned by the computer, the game then sits idle
  // and presses still do nothing.
  thinker.Answer(0);  // leaves the game idle
  Press(0x3A);
  EXPECT_EQ(game.SelectedSquare(), 0);
}

TEST_F(GameTest, ThinkWithoutAPlayableMoveLeavesTheGameIdle) {
  const Move answers[] = {
      0, MakeMoveCode(0x3A, 0x59),  // Black's horse while Red is to move
      MakeMoveCode(0xC3, 0x33),     // the chariot cannot jump
      MakeMoveCode(0x02, 0x03),     // off the playing area
  };
  // Each rejected answer leaves the standard start with no ply, no status label and take-back
  // enabled.
  for (Move answer : answers) {
    game.ApplyStartOptions(Options(FirstMove::Computer));
    ASSERT_TRUE(game.Thinking());
    thinker.Answer(answer);
    EXPECT_FALSE(game.Thinking()) << answer;
    EXPECT_FALSE(game.PieceMoving());
    EXPECT_FALSE(labels.statusVisible);
    EXPECT_TRUE(menu.takeBackEnabled);
    EXPECT_EQ(game.PlyCount(), 0);
    EXPECT_EQ(game.GameBoard(), StandardStart());
  }
}

TEST_F(GameTest, NewGameDuringAGlide) {
  StartTwoPlayers(StandardStart());
  PressMove(0xAA, 0xA7);
  // The id is kept so that a late glide end can be replayed after the sprite is gone.
  const int glidingSprite = surface.glides.at(0).id;
  game.ApplyStartOptions(Options(FirstMove::NoComputer));
  EXPECT_FALSE(game.PieceMoving());
  EXPECT_TRUE(surface.glides.empty());
  // 32 sprites: the new start's pieces, with neither the glide nor the marks left over.
  EXPECT_EQ(surface.sprites.size(), 32u);
  // An end reported late for the deleted sprite changes nothing.
  game.OnGlideEnd(glidingSprite);
  EXPECT_TRUE(sounds.played.empty());
  EXPECT_EQ(game.PieceSpriteCount(), 32);
  // The move list starts again from the header with move 1.
  PlayerMove(0xCA, 0xA9);
  EXPECT_EQ(game.MoveListText(), std::string(StartText) + "\r\n1.马二进三 ");
}

TEST_F(GameTest, NewGameDuringAThinkNeverPlaysItsMove) {
  game.ApplyStartOptions(Options(FirstMove::Computer));
  ASSERT_TRUE(game.Thinking());
  game.ApplyStartOptions(Options(FirstMove::Computer));  // cancels, then thinks anew
  // The thinker drops the old think's answer once it is cancelled.
  EXPECT_EQ(thinker.cancels, 1);
  ASSERT_TRUE(thinker.running);
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_FALSE(game.PieceMoving());
  EXPECT_TRUE(game.Thinking());

  // Only the new think's answer is played, so it becomes ply 1.
  ComputerMove(0xCA, 0xA9);
  EXPECT_EQ(game.PlyCount(), 1);

  game.ApplyStartOptions(Options(FirstMove::NoComputer));
  EXPECT_FALSE(game.Thinking());
  game.Shutdown();
  EXPECT_EQ(thinker.cancels, 1);  // nothing was running
}

TEST_F(GameTest, ShutdownCancelsTheThink) {
  game.ApplyStartOptions(Options(FirstMove::Computer));
  game.Shutdown();
  EXPECT_EQ(thinker.cancels, 1);
  EXPECT_FALSE(game.Thinking());
  EXPECT_FALSE(thinker.running);
  EXPECT_EQ(game.PlyCount(), 0);
}

TEST_F(GameTest, FlipWithAPieceUpKeepsTheSelectionWithoutAMark) {
  StartTwoPlayers(StandardStart());
  Press(0xAA);
  // The flip removes the mark sprite but keeps the selected square.
  game.FlipBoard();
  EXPECT_TRUE(menu.flipped);
  EXPECT_EQ(game.SelectedSquare(), 0xAA);
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 0);
  EXPECT_EQ(labels.bottom, CoordinateTextsFor(true).bottom);
  Press(0xA7);  // pixels of the turned board
  ASSERT_TRUE(game.PieceMoving());
  // The same move now glides the opposite way, +171 instead of -171.
  EXPECT_EQ(surface.glides.at(0).dx, 171);
  FinishGlide();
  // On a turned board, sprites sit at the FlipSquare of the board square.
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(FlipSquare(0xA7)), 13).size(), 1u);
}

TEST_F(GameTest, FlipIsRefusedDuringAGlideButAllowedDuringAThink) {
  game.ApplyStartOptions(Options(FirstMove::Player));
  PressMove(0xAA, 0xA7);
  // Refused with an information box because a piece is still gliding.
  game.FlipBoard();
  EXPECT_FALSE(menu.flipped);
  EXPECT_EQ(dialogs.boxes, (std::vector<Box>{Box{"信息：", "正在走子，无法翻转！", false}}));
  FinishGlide();
  ASSERT_TRUE(game.Thinking());
  game.FlipBoard();
  EXPECT_TRUE(menu.flipped);
  ComputerMove(0x3A, 0x59);
  // The computer's horse lands on its cell of the turned board.
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(FlipSquare(0x59)), 19).size(), 1u);
}

// Switching the notation rewrites the whole move list, also while the last
// move's piece still glides, and the file numbers with it; switching back
// gives the very text the game had.
TEST_F(GameTest, MoveNotationRewritesTheMoveListAndTheFileNumbers) {
  StartTwoPlayers(StandardStart());
  PlayerMove(0xAA, 0xA7);  // 炮二平五
  PlayerMove(0x3A, 0x59);  // 马８进７
  PlayerMove(0xA7, 0x67);  // 炮五进四, taking the soldier
  PressMove(0x34, 0x55);   // 马２进３, still gliding
  const std::string chinese = game.MoveListText();
  ASSERT_EQ(chinese, std::string(StartText) +
                         "\r\n1.炮二平五 \r\n  马８进７ \r\n2.炮五进四 \r\n  马２进３ ");

  // Wxf rewrites every line, the still-gliding move included.
  game.SetMoveNotation(MoveNotation::Wxf);
  EXPECT_EQ(game.MoveListText(),
            std::string(StartText) + "\r\n1.C2.5 \r\n  H8+7 \r\n2.C5+4 \r\n  H2+3 ");
  EXPECT_EQ(labels.moveList, game.MoveListText());
  EXPECT_EQ(labels.bottom, CoordinateTextsFor(false, MoveNotation::Wxf).bottom);
  // Under Wxf the first bottom file label is ９.
  EXPECT_EQ(labels.bottom.substr(0, 3), "９");
  FinishGlide();
  PlayerMove(0xCA, 0xA9);
  // The new move is written in Wxf at once. The last 9 bytes are the CRLF plus "3.H2+3 ".
  EXPECT_EQ(game.MoveListText().substr(game.MoveListText().size() - 9), "\r\n3.H2+3 ");

  // Take-back removes two plies here, Red's third move and Black's second. The Chinese text
  // therefore equals the earlier one without its last line.
  game.TakeBack();
  game.SetMoveNotation(MoveNotation::Chinese);
  EXPECT_EQ(game.MoveListText(), chinese.substr(0, chinese.rfind("\r\n")));
  EXPECT_EQ(labels.bottom, CoordinateTextsFor(false).bottom);
}

}  // namespace
}  // namespace vixdida::game
