/*
 * Builds the main window's widgets and menus, connects every menu item and board signal to the
 * game controller, and fixes the window's size when it is first activated. The constructor builds
 * the widgets first, then the adapters that wrap them, then the controller that uses the adapters,
 * so every handler can count on the controller existing. Checkable items leave their check marks
 * to the controller. Each caption keeps its untranslated text, so a language change can translate
 * all of them again. The destructor and both exit paths shut the controller down and cancel the
 * worker before anything is torn down.
 */
#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <cmath>

#include "app/about_window.h"
#include "app/action_menu_settings.h"
#include "app/app_fonts.h"
#include "app/app_language.h"
#include "app/board_pictures.h"
#include "app/file_number_label.h"
#include "app/help_window.h"
#include "app/message_dialogs.h"
#include "app/score_graph_window.h"
#include "app/sound_effects.h"
#include "app/sprite_board.h"
#include "app/start_options_dialog.h"
#include "app/system_clipboard.h"
#include "app/widget_analysis_display.h"
#include "app/widget_game_labels.h"
#include "app/window_placement.h"
#include "app/worker_thinker.h"
#include "game/game_texts.h"
#include "game/move_list.h"

namespace vixdida::app {

namespace {

// The outer frame until the first activation fixes the client size.
constexpr QSize OuterSize(667, 699);

// Creates a named child with geometry and font in one call; Label must take (text, parent), as
// QLabel does and as FileNumberLabel does through its inherited constructors.
template <typename Label = QLabel>
Label* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                const QFont& font) {
  auto* label = new Label(text, parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(geometry);
  label->setFont(font);
  return label;
}

}  // namespace

// Delegates with the engine's own search.
MainWindow::MainWindow(QWidget* parent) : MainWindow(EngineSearch(), parent) {}

MainWindow::MainWindow(WorkerThinker::SearchFunction search, QWidget* parent)
    : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("vix_didaV1.1"));
  setWindowIcon(WindowIcon());
  // Widgets and menus come first, because the adapters below take pointers to them.
  BuildComponents();
  BuildMenus();

  // Outer frame 667x699 at 50,50 (or moved onto a smaller screen) until the
  // first activation fixes the client size; the frame is not known yet, so
  // size the window itself.
  resize(OuterSize);
  PlaceOnScreen(OuterSize);

  // Each adapter wraps widgets or actions created above, so this must follow BuildComponents and
  // BuildMenus.
  menuSettings_ = std::make_unique<ActionMenuSettings>(computerRed_, computerBlack_, flip_, speed_,
                                                       takeBack_, referee_, hint_);
  labels_ = std::make_unique<WidgetGameLabels>(status_, moveList_, topLabel_, bottomLabel_);
  labels_->SetStatusText(std::string(game::ThinkingText));
  // The dialogs open the start options through this window, so a request from the controller and
  // the new-game item take the same path.
  dialogs_ = std::make_unique<MessageDialogs>(this, [this] { OpenStartOptions(); });
  sounds_ = std::make_unique<SoundEffects>();
  thinker_ = std::make_unique<WorkerThinker>(std::move(search));
  clipboard_ = std::make_unique<SystemClipboard>();
  analysis_ = std::make_unique<WidgetAnalysisDisplay>(analysisLine_, scoreGraph_);
  menuSettings_->SetBrowseActions({browse_.begin(), browse_.end()});
  menuSettings_->SetStrongEngineAction(strongEngine_);
  // The controller is handed the ports as references, so it is built only after all of them.
  controller_ = std::make_unique<game::GameController>(
      *board_, *menuSettings_, *labels_, *dialogs_, *sounds_, *thinker_, *clipboard_, *analysis_);

  // Board presses and ended glides are handed straight to the controller.
  connect(board_, &SpriteBoard::pressed, this,
          [this](int x, int y) { controller_->OnBoardPress(x, y); });
  connect(board_, &SpriteBoard::glideEnded, this, [this](int id) { controller_->OnGlideEnd(id); });
  // Called last, because Retranslate uses labels_ and controller_; it also sets the move notation
  // for the saved language.
  Retranslate();
}

// Shuts the controller down, then destroys it before the worker it drives; the remaining members
// are then destroyed in reverse order of declaration.
MainWindow::~MainWindow() {
  if (controller_) controller_->Shutdown();
  controller_.reset();
  thinker_.reset();
}

void MainWindow::BuildComponents() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);

  // Every child has fixed absolute geometry inside the 660x635 client area that FixClientSize
  // guarantees.
  heading_ = AddLabel(client, "标签1", QString(), QRect(536, 142, 128, 25), SongFont(19));

  moveList_ = new QPlainTextEdit(client);
  moveList_->setObjectName(QStringLiteral("编辑框1"));
  moveList_->setGeometry(536, 169, 120, 302);
  moveList_->setFont(SongFont(14));
  moveList_->setReadOnly(true);
  moveList_->setLineWrapMode(QPlainTextEdit::NoWrap);
  moveList_->setPlainText(DisplayText(std::string(game::MoveListText::StartText)));

  // The runs of blanks in these texts place each number over its file, so editing them moves the
  // numbers.
  topLabel_ = AddLabel<FileNumberLabel>(
      client, "上标签",
      QStringLiteral(" 1      2      3      4       5      6      7      8      9"),
      QRect(32, 1, 500, 23), SongFont(16));
  bottomLabel_ = AddLabel<FileNumberLabel>(
      client, "下标签",
      QStringLiteral("九     八     七     六      五     四     三     二     一"),
      QRect(30, 609, 500, 23), SongFont(16));

  // Placed between the two rows of file numbers, at y 27, just under the top label.
  board_ = new SpriteBoard(client);
  board_->setObjectName(QStringLiteral("动画框1"));
  board_->setGeometry(9, 27, BoardWidth, BoardHeight);

  status_ = AddLabel(client, "透明标签1", QString(), QRect(525, 77, 139, 55), HeiFont(21));
  // These three settings together stop the status label from painting any background of its own.
  status_->setAutoFillBackground(false);
  status_->setAttribute(Qt::WA_TranslucentBackground);
  status_->setStyleSheet(QStringLiteral("background: transparent;"));
  status_->setWordWrap(true);
  status_->hide();

  // The free space below the move list, clear of the board and the file
  // numbers (which end at x = 530).
  analysisLine_ = AddLabel(client, "分析标签", QString(), QRect(536, 476, 120, 154), SongFont(12));
  analysisLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  analysisLine_->setWordWrap(true);
  analysisLine_->setTextInteractionFlags(Qt::NoTextInteraction);

  // Created now so that the analysis adapter can feed it; it is shown only through OpenScoreGraph.
  scoreGraph_ = new ScoreGraphWindow(this);
}

// A null parent puts the menu on the menu bar; the untranslated caption is kept so that
// Retranslate can set it again.
QMenu* MainWindow::AddMenu(QMenu* parent, const char* caption) {
  QMenu* menu = parent != nullptr ? parent->addMenu(tr(caption)) : menuBar()->addMenu(tr(caption));
  captions_.emplace_back(menu->menuAction(), caption);
  return menu;
}

// The caption pointer is stored as is, so it must stay valid for the window's whole life, as
// string literals do.
QAction* MainWindow::AddAction(QMenu* menu, const char* caption, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(tr(caption));
  captions_.emplace_back(action, caption);
  // An empty sequence, the default, leaves the item without a shortcut.
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

QAction* MainWindow::AddCheckAction(QMenu* menu, const char* caption,
                                    const QKeySequence& shortcut) {
  QAction* action = AddAction(menu, caption, shortcut);
  action->setCheckable(true);
  return action;
}

void MainWindow::BuildMenus() {
  QMenu* file = AddMenu(nullptr, QT_TR_NOOP("先点我..(&F)"));
  newGame_ = AddAction(file, QT_TR_NOOP("再来一局"), QKeySequence(Qt::Key_F2));
  file->addSeparator();
  exit_ = AddAction(file, QT_TR_NOOP("Zzz..退出(&X)"));

  QMenu* edit = AddMenu(nullptr, QT_TR_NOOP("亲,要干嘛呢..(&E)"));
  takeBack_ = AddAction(edit, QT_TR_NOOP("哼哼..(悔棋)"), QKeySequence(Qt::Key_F5));
  flip_ = AddCheckAction(edit, QT_TR_NOOP("哈哈..(翻转棋盘)"), QKeySequence(Qt::Key_F6));
  edit->addSeparator();
  save_ = AddAction(edit, QT_TR_NOOP("上个厕所(保存棋局)"), QKeySequence(Qt::CTRL | Qt::Key_S));
  load_ = AddAction(edit, QT_TR_NOOP("我回来了(读入棋局)"), QKeySequence(Qt::CTRL | Qt::Key_F));

  QMenu* computer = AddMenu(nullptr, QT_TR_NOOP("电脑(&V)"));
  computerRed_ = AddCheckAction(computer, QT_TR_NOOP("棋颜色(红)"));
  computerBlack_ = AddCheckAction(computer, QT_TR_NOOP("棋颜色(黑)"));
  computer->addSeparator();
  QMenu* speed = AddMenu(computer, QT_TR_NOOP("速度"));
  // One checkable item per speed level, in SpeedLevels order; a later loop connects each item by
  // the same index, so the two arrays must line up.
  for (std::size_t i = 0; i < speed_.size(); ++i)
    speed_[i] = AddCheckAction(speed, game::SpeedCaption(game::SpeedLevels[i]).data());
  computer->addSeparator();
  referee_ = AddCheckAction(computer, QT_TR_NOOP("棋规裁判"));
  referee_->setChecked(true);
  strongEngine_ = AddCheckAction(computer, QT_TR_NOOP("强力引擎"));
  hint_ = AddAction(computer, QT_TR_NOOP("提示"), QKeySequence(Qt::Key_F3));
  hint_->setEnabled(false);

  QMenu* help = AddMenu(nullptr, QT_TR_NOOP("帮助(&H)"));
  help_ = AddAction(help, QT_TR_NOOP("使用说明"), QKeySequence(Qt::Key_F1));
  about_ = AddAction(help, QT_TR_NOOP("关于"));
  BuildLanguageMenu(help);
  // The record menu is added last, so it sits after Help on the menu bar.
  BuildRecordMenu();

  // The handlers reach controller_ only when an item is triggered, which happens after the
  // constructor has made the controller.
  connect(newGame_, &QAction::triggered, this, &MainWindow::OpenStartOptions);
  connect(exit_, &QAction::triggered, this, &MainWindow::ExitProgram);
  connect(takeBack_, &QAction::triggered, this, [this] { controller_->TakeBack(); });
  connect(save_, &QAction::triggered, this, [this] { controller_->SaveGame(); });
  connect(load_, &QAction::triggered, this, [this] { controller_->LoadGame(); });
  connect(help_, &QAction::triggered, this, &MainWindow::OpenHelpWindow);
  connect(about_, &QAction::triggered, this, &MainWindow::OpenAboutWindow);
  connect(hint_, &QAction::triggered, this, [this] { controller_->RequestHint(); });
  connect(scoreGraphAction_, &QAction::triggered, this, &MainWindow::OpenScoreGraph);

  // A click toggles a checkable item by itself; the controller owns the
  // check marks, so the click's own toggle is undone before it acts.
  connect(flip_, &QAction::triggered, this, [this](bool checked) {
    // A click on an unchecked item arrives with checked true; this sets the mark back to
    // unchecked, and FlipBoard decides the final state.
    flip_->setChecked(!checked);
    controller_->FlipBoard();
  });
  connect(computerRed_, &QAction::triggered, this, [this](bool checked) {
    computerRed_->setChecked(!checked);
    controller_->ToggleComputerRed();
  });
  connect(computerBlack_, &QAction::triggered, this, [this](bool checked) {
    computerBlack_->setChecked(!checked);
    controller_->ToggleComputerBlack();
  });
  connect(referee_, &QAction::triggered, this, [this](bool checked) {
    referee_->setChecked(!checked);
    controller_->ToggleReferee();
  });
  connect(strongEngine_, &QAction::triggered, this, [this](bool checked) {
    strongEngine_->setChecked(!checked);
    controller_->ToggleStrongEngine();
  });
  for (std::size_t i = 0; i < speed_.size(); ++i) {
    QAction* action = speed_[i];
    const game::SpeedLevel level = game::SpeedLevels[i];
    // The action and its level are captured by value, so each handler keeps its own speed after
    // the loop ends.
    connect(action, &QAction::triggered, this, [this, action, level](bool checked) {
      action->setChecked(!checked);
      controller_->ChooseSpeed(level);
    });
  }
}

void MainWindow::BuildLanguageMenu(QMenu* help) {
  // Written in both languages, so that a player who reads only one of them
  // finds it; each language by its own name.
  help->addSeparator();
  QMenu* menu = help->addMenu(QStringLiteral("语言 / Language"));
  // The group makes the two language items exclusive.
  auto* group = new QActionGroup(menu);
  languages_ = {std::pair{Language::Chinese, menu->addAction(QStringLiteral("中文"))},
                std::pair{Language::English, menu->addAction(QStringLiteral("English"))}};
  for (const auto& [language, action] : languages_) {
    action->setCheckable(true);
    group->addAction(action);
    // The init-capture copies the binding, because a structured binding cannot be captured
    // directly before C++20. The choice is always saved but is applied only when it differs from
    // the current language.
    connect(action, &QAction::triggered, this, [language = language] {
      SaveLanguage(language);
      if (language != CurrentLanguage()) ApplyLanguage(language);
    });
  }
}

void MainWindow::Retranslate() {
  for (const auto& [action, caption] : captions_) action->setText(tr(caption));
  // The speeds are named by the game logic.
  for (std::size_t i = 0; i < speed_.size(); ++i)
    speed_[i]->setText(GameText(game::SpeedCaption(game::SpeedLevels[i])));
  // The check marks follow the language actually in use, even when it was set somewhere else.
  for (const auto& [language, action] : languages_) {
    action->setChecked(language == CurrentLanguage());
  }
  heading_->setText(tr("着法列表"));
  labels_->Retranslate();
  controller_->SetMoveNotation(NotationFor(CurrentLanguage()));
}

void MainWindow::changeEvent(QEvent* event) {
  // Ignored until the controller exists, because Retranslate uses it; the constructor calls
  // Retranslate itself.
  if (event->type() == QEvent::LanguageChange && controller_) Retranslate();
  QMainWindow::changeEvent(event);
}

void MainWindow::BuildRecordMenu() {
  QMenu* record = AddMenu(nullptr, QT_TR_NOOP("棋谱(&G)"));
  saveRecord_ =
      AddAction(record, QT_TR_NOOP("保存棋谱…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  openRecord_ = AddAction(record, QT_TR_NOOP("打开棋谱…"), QKeySequence(Qt::CTRL | Qt::Key_O));
  record->addSeparator();
  copyFen_ = AddAction(record, QT_TR_NOOP("复制局面 FEN"), QKeySequence(Qt::CTRL | Qt::Key_C));
  paste_ = AddAction(record, QT_TR_NOOP("粘贴局面/棋谱"), QKeySequence(Qt::CTRL | Qt::Key_V));
  record->addSeparator();
  // The order first, previous, next, last matters: the handlers below and SetBrowseActions depend
  // on these indexes.
  browse_ = {AddAction(record, QT_TR_NOOP("第一步"), QKeySequence(Qt::Key_Home)),
             AddAction(record, QT_TR_NOOP("上一步"), QKeySequence(Qt::Key_Left)),
             AddAction(record, QT_TR_NOOP("下一步"), QKeySequence(Qt::Key_Right)),
             AddAction(record, QT_TR_NOOP("最后一步"), QKeySequence(Qt::Key_End))};
  record->addSeparator();
  scoreGraphAction_ = AddAction(record, QT_TR_NOOP("局势图"));

  connect(saveRecord_, &QAction::triggered, this, [this] { controller_->SaveRecord(); });
  connect(openRecord_, &QAction::triggered, this, [this] { controller_->OpenRecord(); });
  connect(copyFen_, &QAction::triggered, this, [this] { controller_->CopyFen(); });
  connect(paste_, &QAction::triggered, this, [this] { controller_->Paste(); });
  connect(browse_[0], &QAction::triggered, this, [this] { controller_->BrowseFirst(); });
  connect(browse_[1], &QAction::triggered, this, [this] { controller_->BrowsePrevious(); });
  connect(browse_[2], &QAction::triggered, this, [this] { controller_->BrowseNext(); });
  connect(browse_[3], &QAction::triggered, this, [this] { controller_->BrowseLast(); });

  // The move list takes no keys, so the arrows and Ctrl+C reach the menu;
  // a click on a line browses to it.
  moveList_->setFocusPolicy(Qt::NoFocus);
  moveList_->viewport()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only left-button releases on the list's viewport count; the event is then passed on to the
  // base filter rather than swallowed here.
  if (watched == moveList_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() == Qt::LeftButton) {
      // The block under the click is its line number, counted from 0, and the controller takes it
      // as the browse target.
      controller_->BrowseTo(
          moveList_->cursorForPosition(click->position().toPoint()).blockNumber());
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::OpenStartOptions() {
  // The first callback applies the options chosen in the dialog; the second lets the dialog bring
  // the main window back to the front.
  StartOptionsDialog dialog(
      [this](const game::StartOptions& options) { controller_->ApplyStartOptions(options); },
      [this] { dialogs_->ActivateMainWindow(); }, this);
  // Any close other than accept, including Escape, tells the controller that the new game was
  // cancelled.
  if (dialog.exec() != QDialog::Accepted) controller_->OnStartOptionsCancelled();
}

void MainWindow::ExitProgram() {
  // The worker must be gone before the process winds down.
  controller_->Shutdown();
  // Shutdown comes before Cancel, the same order as in closeEvent.
  thinker_->Cancel();
  QCoreApplication::exit(0);
}

void MainWindow::OpenHelpWindow() {
  HelpWindow help;
  help.exec();
}

void MainWindow::OpenAboutWindow() {
  AboutWindow about;
  about.exec();
}

void MainWindow::OpenScoreGraph() {
  // Show, raise and activate together bring a hidden or buried graph window to the front.
  scoreGraph_->show();
  scoreGraph_->raise();
  scoreGraph_->activateWindow();
}

void MainWindow::FixClientSize() {
  // The client area below the menu bar is exactly 660x635, whatever the
  // decoration and the skin make of the frame and the menu bar.
  const QWidget* client = centralWidget();
  // The decoration's share is the window size minus the client size; for example, a 667x699 window
  // with a 652x610 client is fixed at 675x724.
  const int height = int(std::lround(double(this->height()) + ClientHeight - client->height()));
  const int width = int(std::lround(double(this->width()) + ClientWidth - client->width()));
  setFixedSize(width, height);
  clientSizeFixed_ = true;
  // Now the frame around the fixed size is known.
  PlaceOnScreen(QSize(width, height) + (frameGeometry().size() - geometry().size()));
}

void MainWindow::PlaceOnScreen(const QSize& frame) {
  if (const QScreen* room = screen()) {
    move(FitInside(QPoint(50, 50), frame, room->availableGeometry()));
  } else {
    // Without a screen, the frame goes to 50,50 without being fitted.
    move(50, 50);
  }
}

void MainWindow::OnFirstActivation() {
  // Runs once, triggered by whichever comes first: the first WindowActivate or the timer set in
  // showEvent.
  if (activatedOnce_) return;
  activatedOnce_ = true;
  FixClientSize();
  // Opened from the event loop, so the window is drawn before the modal
  // dialog takes over.
  if (startOptionsOnActivation_) {
    QTimer::singleShot(0, this, &MainWindow::OpenStartOptions);
  }
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) OnFirstActivation();
  return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A spontaneous show comes from the desktop, as when the window is restored from minimised; only
  // a show made by the program asks for activation.
  if (activatedOnce_ || event->spontaneous()) return;
  activateWindow();
  // A desktop that keeps new windows from taking the focus would otherwise
  // leave the game without its start dialog.
  QTimer::singleShot(1000, this, &MainWindow::OnFirstActivation);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing from the title bar takes the same steps as the exit item, then lets the window close.
  controller_->Shutdown();
  thinker_->Cancel();
  event->accept();
}

}  // namespace vixdida::app
