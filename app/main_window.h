// MainWindow: the board, the move list, the labels and the menus. It owns the
// game controller and the Qt side of every port the controller talks to.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/app_language.h"
#include "app/worker_thinker.h"
#include "game/game_controller.h"

namespace vixdida::app {

class ActionMenuSettings;
class MessageDialogs;
class ScoreGraphWindow;
class SoundEffects;
class WidgetAnalysisDisplay;
class SpriteBoard;
class SystemClipboard;
class WidgetGameLabels;

inline constexpr int ClientWidth = 660;
inline constexpr int ClientHeight = 635;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  // The same window whose computer thinks with `search` (tests).
  explicit MainWindow(WorkerThinker::SearchFunction search, QWidget* parent = nullptr);
  ~MainWindow() override;

  game::GameController& Controller() { return *controller_; }
  SpriteBoard& Board() { return *board_; }
  WorkerThinker& Thinker() { return *thinker_; }
  ScoreGraphWindow& ScoreGraph() { return *scoreGraph_; }
  SoundEffects& Sounds() { return *sounds_; }
  // Whether the first activation has fixed the client size.
  bool ClientSizeFixed() const { return clientSizeFixed_; }
  // The start dialog opens by itself on the first activation unless turned
  // off before the window is shown.
  void SetStartOptionsOnFirstActivation(bool on) { startOptionsOnActivation_ = on; }

 public slots:
  void OpenStartOptions();  // "再来一局"
  void ExitProgram();       // "Zzz..退出(&X)"
  // HelpWindow ("vixdida使用说明") and AboutWindow ("关于vixdida"), modal and
  // without owner.
  void OpenHelpWindow();
  void OpenAboutWindow();
  void OpenScoreGraph();  // "局势图"

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A new language: every text of the window is put anew.
  void changeEvent(QEvent* event) override;

 private:
  void BuildComponents();
  void BuildMenus();
  // Menus and items by their untranslated captions (marked with QT_TR_NOOP).
  QMenu* AddMenu(QMenu* parent, const char* caption);
  // "棋谱(G)": the game record, the clipboard and browsing.
  void BuildRecordMenu();
  bool eventFilter(QObject* watched, QEvent* event) override;
  QAction* AddAction(QMenu* menu, const char* caption, const QKeySequence& shortcut = {});
  QAction* AddCheckAction(QMenu* menu, const char* caption, const QKeySequence& shortcut = {});
  void BuildLanguageMenu(QMenu* help);
  // Puts every text in the current language; the move list and the file
  // numbers in its notation.
  void Retranslate();
  void FixClientSize();
  // Puts a frame of this size at 50,50, or where it fits on the screen.
  void PlaceOnScreen(const QSize& frame);
  void OnFirstActivation();

  // Components, owned by the widget tree.
  SpriteBoard* board_ = nullptr;
  QPlainTextEdit* moveList_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* topLabel_ = nullptr;
  QLabel* bottomLabel_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* analysisLine_ = nullptr;  // below the move list
  ScoreGraphWindow* scoreGraph_ = nullptr;
  QAction* newGame_ = nullptr;
  QAction* exit_ = nullptr;
  QAction* takeBack_ = nullptr;
  QAction* flip_ = nullptr;
  QAction* save_ = nullptr;
  QAction* load_ = nullptr;
  QAction* computerRed_ = nullptr;
  QAction* computerBlack_ = nullptr;
  std::array<QAction*, 4> speed_{};
  QAction* hint_ = nullptr;
  QAction* scoreGraphAction_ = nullptr;
  QAction* referee_ = nullptr;
  QAction* strongEngine_ = nullptr;  // "强力引擎"
  QAction* help_ = nullptr;
  QAction* about_ = nullptr;
  std::array<std::pair<Language, QAction*>, 2> languages_{};
  // Every menu and item with the caption it is translated from.
  std::vector<std::pair<QAction*, const char*>> captions_;
  QAction* saveRecord_ = nullptr;
  QAction* openRecord_ = nullptr;
  QAction* copyFen_ = nullptr;
  QAction* paste_ = nullptr;
  std::array<QAction*, 4> browse_{};  // first, previous, next, last

  // The ports, then the controller that uses them, so that the controller
  // goes first and cancels its think while they still exist.
  std::unique_ptr<ActionMenuSettings> menuSettings_;
  std::unique_ptr<WidgetGameLabels> labels_;
  std::unique_ptr<MessageDialogs> dialogs_;
  std::unique_ptr<SoundEffects> sounds_;
  std::unique_ptr<WorkerThinker> thinker_;
  std::unique_ptr<WidgetAnalysisDisplay> analysis_;
  std::unique_ptr<SystemClipboard> clipboard_;
  std::unique_ptr<game::GameController> controller_;

  bool activatedOnce_ = false;
  bool clientSizeFixed_ = false;
  bool startOptionsOnActivation_ = true;
};

}  // namespace vixdida::app
