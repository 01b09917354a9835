// Fakes of the window's ports that record what the game asks of them, and a
// fixture that wires them to a GameController.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/piece.h"
#include "game/board_view.h"
#include "game/game_controller.h"
#include "game/ports.h"

namespace vixdida::game::testing {

// One sprite as the fake keeps it: the template it was made from, its top-left position and its
// drawing layer.
struct FakeSprite {
  int spriteTemplate = 0;
  Point position;
  int layer = 0;
};

// Glides do not move anything until FinishGlide lands them. Any call on an
// id that is not (or no longer) on the surface is a fault of the caller.
class FakeSurface : public SpriteSurface {
 public:
  // The arguments of one StartGlide call, kept until FinishGlide lands it.
  struct Glide {
    int id, dx, dy, stepPixels, minIntervalMs;
  };

  int CreateSprite(int spriteTemplate, int x, int y) override {
    // Ids start at 1 and are never reused, so 0 is free to mean no sprite, as FinishGlide and the
    // tests use it.
    const int id = nextId_++;
    sprites[id] = {spriteTemplate, {x, y}, 0};
    return id;
  }
  void DeleteSprite(int id) override {
    if (Known(id, "DeleteSprite")) sprites.erase(id);
    // Pending glides of the sprite are dropped too, so FinishGlide never lands a deleted sprite.
    std::erase_if(glides, [id](const Glide& g) { return g.id == id; });
  }
  void DeleteAllSprites() override {
    sprites.clear();
    glides.clear();
  }
  void SetLayer(int id, int layer) override {
    if (Known(id, "SetLayer")) sprites[id].layer = layer;
  }
  void PlaceSprite(int id, int x, int y) override {
    if (Known(id, "PlaceSprite")) sprites[id].position = {x, y};
  }
  // Reports an unknown id as a test failure and returns a default point instead of throwing.
  Point SpritePosition(int id) const override {
    auto it = sprites.find(id);
    if (it == sprites.end()) {
      ADD_FAILURE() << "SpritePosition of unknown sprite " << id;
      return {};
    }
    return it->second.position;
  }
  void StartGlide(int id, int dx, int dy, int stepPixels, int minIntervalMs) override {
    // The glide is only recorded; the position changes when FinishGlide lands it.
    if (Known(id, "StartGlide")) glides.push_back({id, dx, dy, stepPixels, minIntervalMs});
  }

  // Lands the oldest running glide and returns its sprite id; 0 when none.
  int FinishGlide() {
    if (glides.empty()) return 0;
    const Glide g = glides.front();
    glides.erase(glides.begin());
    FakeSprite& s = sprites.at(g.id);
    // The whole dx and dy are added in one step, with no intermediate positions.
    s.position = {s.position.x + g.dx, s.position.y + g.dy};
    return g.id;
  }

  // Returns the ids of sprites of one template at exactly that position, in ascending id order
  // since sprites is a map.
  std::vector<int> SpritesAt(Point p, int spriteTemplate) const {
    std::vector<int> ids;
    for (const auto& [id, s] : sprites)
      if (s.position == p && s.spriteTemplate == spriteTemplate) ids.push_back(id);
    return ids;
  }
  int CountTemplate(int spriteTemplate) const {
    int n = 0;
    // Counts sprites of a template wherever they are, for example how many marks are shown.
    for (const auto& [id, s] : sprites) n += s.spriteTemplate == spriteTemplate;
    return n;
  }

  std::map<int, FakeSprite> sprites;
  std::vector<Glide> glides;

 private:
  // Records a non-fatal failure for an unknown id and returns false, so the caller skips the
  // change and the test goes on.
  bool Known(int id, const char* what) const {
    if (sprites.count(id)) return true;
    ADD_FAILURE() << what << " on unknown sprite " << id;
    return false;
  }
  int nextId_ = 1;
};

class FakeMenu : public MenuSettings {
 public:
  bool ComputerPlaysRed() const override { return computerRed; }
  void SetComputerPlaysRed(bool on) override { computerRed = on; }
  bool ComputerPlaysBlack() const override { return computerBlack; }
  void SetComputerPlaysBlack(bool on) override { computerBlack = on; }
  bool BoardFlipped() const override { return flipped; }
  void SetBoardFlipped(bool on) override { flipped = on; }
  game::SpeedLevel SpeedLevel() const override { return speedLevel; }
  void SetSpeedLevel(game::SpeedLevel level) override { speedLevel = level; }
  void SetTakeBackEnabled(bool on) override { takeBackEnabled = on; }
  void SetHintEnabled(bool on) override { hintEnabled = on; }
  bool RefereeOn() const override { return refereeOn; }
  void SetRefereeOn(bool on) override { refereeOn = on; }
  bool StrongEngineOn() const override { return strongEngineOn; }
  void SetStrongEngineOn(bool on) override { strongEngineOn = on; }
  void SetBrowsingEnabled(bool on) override { browsingEnabled = on; }

  // By default the computer plays neither side, the board is unturned and the referee is on.
  bool computerRed = false, computerBlack = false, flipped = false, refereeOn = true;
  bool strongEngineOn = false;
  game::SpeedLevel speedLevel = game::SpeedLevel::None;
  // Enable flags are only recorded; tests read them to see what the game turned on or off.
  bool takeBackEnabled = true;
  bool hintEnabled = false;
  bool browsingEnabled = true;
};

class FakeLabels : public GameLabels {
 public:
  // Texts are stored as ChineseText renders them, so tests compare plain strings.
  void SetStatusText(const TranslatableText& text) override { statusText = ChineseText(text); }
  void SetStatusVisible(bool visible) override { statusVisible = visible; }
  void SetMoveListText(const std::string& text) override { moveList = text; }
  void AppendMoveListText(const std::string& text) override { moveList += text; }
  void SetCoordinateTexts(const std::string& t, const std::string& b) override {
    top = t;
    bottom = b;
  }
  void SelectMoveListLine(int line) override { selectedLine = line; }

  std::string statusText, moveList, top, bottom;
  // Stays -1 until the game selects a move-list line.
  int selectedLine = -1;
  bool statusVisible = false;
};

class FakeDialogs : public Dialogs {
 public:
  struct Box {
    std::string caption, text;
    bool question;
    bool operator==(const Box&) const = default;
  };

  void ShowMessage(const std::string& caption, const TranslatableText& text) override {
    // Messages are recorded with question false; AskYesNo records question true.
    boxes.push_back({caption, ChineseText(text), false});
  }
  bool AskYesNo(const std::string& caption, const std::string& text) override {
    boxes.push_back({caption, text, true});
    // Queued answers are used in order. Once the queue is empty, every question gets
    // defaultAnswer, which starts as No.
    if (answers.empty()) return defaultAnswer;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void OpenStartOptions() override {
    ++startOptionsOpened;
    // Lets a test act while the start options are open, for example by starting a game.
    if (onStartOptions) onStartOptions();
  }
  void ActivateMainWindow() override { ++activations; }
  std::optional<std::string> AskSaveFileName(const std::string& title) override {
    // All four file dialogs share the fileNames queue and record their title in fileTitles.
    return NextName(title);
  }
  std::optional<std::string> AskOpenFileName(const std::string& title) override {
    return NextName(title);
  }
  std::optional<std::string> AskSaveRecordFileName(const std::string& title) override {
    return NextName(title);
  }
  std::optional<std::string> AskOpenRecordFileName(const std::string& title) override {
    return NextName(title);
  }

  std::vector<Box> boxes;
  std::deque<bool> answers;  // Yes/No, then defaultAnswer
  bool defaultAnswer = false;
  std::deque<std::optional<std::string>> fileNames;
  std::vector<std::string> fileTitles;
  std::function<void()> onStartOptions;
  int startOptionsOpened = 0;
  int activations = 0;

 private:
  std::optional<std::string> NextName(const std::string& title) {
    fileTitles.push_back(title);
    // With no queued name, the dialog yields no name.
    if (fileNames.empty()) return std::nullopt;
    auto name = fileNames.front();
    fileNames.pop_front();
    return name;
  }
};

class FakeClipboard : public Clipboard {
 public:
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  std::string text;
};

class FakeSounds : public Sounds {
 public:
  // Sounds are kept in the order they were played.
  void Play(Sound sound) override { played.push_back(sound); }
  std::vector<Sound> played;
};

class FakeAnalysis : public AnalysisDisplay {
 public:
  // analysisText keeps the rendered text, and scores keeps the last history passed in.
  void SetAnalysisText(const TranslatableText& text) override { analysisText = ChineseText(text); }
  void SetScoreHistory(const std::vector<ScorePoint>& points) override { scores = points; }

  std::string analysisText;
  std::vector<ScorePoint> scores;
};

// Reports and answers only when the test says so. Like every thinker it
// forgets a think once it is cancelled.
class FakeThinker : public Thinker {
 public:
  struct Request {
    Board board;
    Side side;
    int timeLimitMs;
    SearchLevel level;
    GameSoFar game;
    std::vector<Move> excluded;
    Progress progress;
    Done done;
  };

  void Start(const Board& board, Side side, int timeLimitMs, SearchLevel level, GameSoFar game,
             std::vector<Move> excluded, Progress progress, Done done) override {
    // Only one think may run at a time; starting another without Cancel or Answer fails the test.
    EXPECT_FALSE(running) << "a think started while another runs";
    running = Request{board,
                      side,
                      timeLimitMs,
                      level,
                      std::move(game),
                      std::move(excluded),
                      std::move(progress),
                      std::move(done)};
    // starts and cancels count calls, so tests can check how often the game thought or gave up.
    ++starts;
  }
  void Cancel() override {
    ++cancels;
    // Report and Answer after this fail the test, since nothing is running.
    running.reset();
  }

  // One completed iteration of the running think.
  void Report(const SearchIteration& iteration) {
    ASSERT_TRUE(running) << "no think to report";
    // The callback is copied before the call because it may cancel or start a think. Either would
    // replace running and destroy the stored function while it runs.
    const Progress progress = running->progress;
    progress(iteration);
  }
  void Answer(Move move) {
    ASSERT_TRUE(running) << "no think to answer";
    // done is moved out and running cleared before the call, so the game may start its next think
    // from inside done without tripping the check in Start.
    Done done = std::move(running->done);
    running.reset();
    done(move);
  }

  std::optional<Request> running;
  int starts = 0;
  int cancels = 0;
};

inline Board FenBoard(const char* fen) {
  auto position = ParseFen(fen);
  // A bad FEN fails the test and yields an empty board.
  EXPECT_TRUE(position) << fen;
  return position ? position->board : Board{};
}

// The board turned half round with the colours swapped: the same position
// with the other side in Red's place.
inline Board Mirrored(const Board& board) {
  Board m{};
  // Square s goes to 254 - s, so 0x33 maps to 0xCB and back. XOR 24 turns each code into the other
  // side's code.
  for (Square s = 0; s < 255; ++s)
    if (board[s] != 0) m[254 - s] = static_cast<PieceCode>(board[s] ^ 24);
  return m;
}

class GameTest : public ::testing::Test {
 protected:
  // The centre pixel of the cell of a board square, in the current orientation.
  Point CellCentre(Square s) const {
    // The square is turned first when the view is flipped, so presses hit the cell where the piece
    // is shown.
    const Point origin = SpriteOrigin(ViewSquare(s, menu.flipped));
    return {origin.x + CellSize / 2, origin.y + CellSize / 2};
  }
  void Press(Square s) {
    const Point p = CellCentre(s);
    game.OnBoardPress(p.x, p.y);
  }
  // The two presses of a player's move.
  void PressMove(Square from, Square to) {
    Press(from);
    Press(to);
  }
  // Lands the running glide and reports its end.
  void FinishGlide() {
    const int id = surface.FinishGlide();
    ASSERT_NE(id, 0) << "no glide running";
    game.OnGlideEnd(id);
  }
  void PlayerMove(Square from, Square to) {
    PressMove(from, to);
    // A legal move starts a glide at once; the assertion fails early when the move was not taken.
    ASSERT_TRUE(game.PieceMoving()) << std::hex << from << "->" << to;
    FinishGlide();
  }
  void ComputerMove(Square from, Square to) {
    // Answers the running think, and the game is expected to glide the move at once.
    thinker.Answer(MakeMoveCode(from, to));
    ASSERT_TRUE(game.PieceMoving()) << std::hex << from << "->" << to;
    FinishGlide();
  }
  // Two people on one board, Red to move unless told otherwise.
  void StartTwoPlayers(const Board& board, Side side = Side::Red) {
    game.StartGame({false, false, false}, side, board);
  }

  FakeSurface surface;
  FakeMenu menu;
  FakeLabels labels;
  FakeDialogs dialogs;
  FakeSounds sounds;
  FakeThinker thinker;
  FakeClipboard clipboard;
  FakeAnalysis analysis;
  // Each fake is declared before game, so it exists when the controller is built with them.
  GameController game{surface, menu, labels, dialogs, sounds, thinker, clipboard, analysis};
};

}  // namespace vixdida::game::testing
