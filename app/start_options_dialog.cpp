/*
 * Builds the start dialog from three radio groups and two buttons at fixed pixel positions, and
 * Options turns the checked buttons into game::StartOptions. The handicap group also keeps
 * startPosition_, set by its buttons' clicks or by the set-up window's callback. It also keeps
 * handicapChoice_, the button whose position is in force, which is checked again when the set-up
 * window ends without acceptance. Confirm passes the options to apply_ and closes, done dismisses
 * a visible set-up window along with the dialog, and the destructor calls activateOwner_.
 */
#include "app/start_options_dialog.h"

#include <QShowEvent>
#include <QTimer>
#include <QToolTip>

#include "app/app_language.h"
#include "app/outer_frame.h"
#include "app/setup_window.h"
#include "engine/start_positions.h"

namespace vixdida::app {

namespace {

constexpr int OuterWidth = 336;
constexpr int OuterHeight = 222;

QGroupBox* AddGroup(QWidget* parent, const char* name, const char* title, int x, int y, int width,
                    int height) {
  // The title is translated here, so callers mark theirs with QT_TR_NOOP only so it can be found
  // for translation.
  auto* group = new QGroupBox(StartOptionsDialog::tr(title), parent);
  group->setObjectName(QString::fromUtf8(name));
  group->setGeometry(x, y, width, height);
  return group;
}

}  // namespace

StartOptionsDialog::StartOptionsDialog(Apply apply, std::function<void()> activateOwner,
                                       QWidget* parent)
    : QDialog(parent),
      apply_(std::move(apply)),
      activateOwner_(std::move(activateOwner)),
      startPosition_(StandardStart()) {
  setWindowTitle(tr("开始参数"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  QGroupBox* who = AddGroup(this, "分组框1", QT_TR_NOOP("谁先走"), 16, 16, 120, 120);
  playerFirst_ = AddRadio(who, "我先走", tr("我先走"), 9, 18, 97, 24);
  computerFirst_ = AddRadio(who, "电脑先走", tr("电脑先走"), 9, 41, 97, 24);
  noComputer_ = AddRadio(who, "不用电脑", tr("自己VS自己"), 9, 65, 97, 24);
  computerMatch_ = AddRadio(who, "电脑对局", tr("电脑VS电脑"), 9, 90, 97, 24);

  QGroupBox* handicap = AddGroup(this, "分组框2", QT_TR_NOOP("先走让子"), 143, 16, 91, 120);
  noHandicap_ = AddRadio(handicap, "不让子", tr("不让子"), 15, 20, 72, 22);
  oneHorse_ = AddRadio(handicap, "让单马", tr("让单马"), 15, 46, 72, 22);
  twoHorses_ = AddRadio(handicap, "让双马", tr("让双马"), 15, 69, 72, 22);
  custom_ = AddRadio(handicap, "自定义", tr("自定义"), 15, 90, 72, 22);

  QGroupBox* speed = AddGroup(this, "分组框3", QT_TR_NOOP("走棋速度"), 243, 16, 80, 120);
  using game::SpeedCaption, game::SpeedLevel;
  fastest_ = AddRadio(speed, "闪电", GameText(SpeedCaption(SpeedLevel::Cheetah)), 5, 23, 72, 22);
  fast_ = AddRadio(speed, "傻瓜", GameText(SpeedCaption(SpeedLevel::Rabbit)), 5, 48, 72, 22);
  slow_ = AddRadio(speed, "菜鸟", GameText(SpeedCaption(SpeedLevel::Snail)), 5, 70, 72, 22);
  slowest_ = AddRadio(speed, "慢棋", GameText(SpeedCaption(SpeedLevel::Tortoise)), 5, 95, 72, 22);

  // The defaults: player moves first, no handicap, the Rabbit speed.
  playerFirst_->setChecked(true);
  noHandicap_->setChecked(true);
  fast_->setChecked(true);

  okButton_ = new QPushButton(tr("确定"), this);
  okButton_->setObjectName(QStringLiteral("按钮1"));
  okButton_->setGeometry(72, 144, 80, 32);
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(tr("取消"), this);
  cancelButton_->setObjectName(QStringLiteral("按钮2"));
  cancelButton_->setGeometry(168, 144, 80, 32);

  // Starts at noHandicap_, matching the StandardStart that the initializer set.
  handicapChoice_ = noHandicap_;
  connect(noHandicap_, &QRadioButton::clicked, this, [this] {
    startPosition_ = StandardStart();
    handicapChoice_ = noHandicap_;
  });
  connect(oneHorse_, &QRadioButton::clicked, this, [this] {
    startPosition_ = OneHorseOddsStart();
    handicapChoice_ = oneHorse_;
  });
  connect(twoHorses_, &QRadioButton::clicked, this, [this] {
    startPosition_ = TwoHorseOddsStart();
    handicapChoice_ = twoHorses_;
  });
  // 自定义 only opens the editor; the position and handicapChoice_ change only when the editor hands
  // a board back.
  connect(custom_, &QRadioButton::clicked, this, &StartOptionsDialog::OpenSetupWindow);
  // The hint offsets are measured from the dialog frame's top-left corner.
  connect(slowest_, &QRadioButton::clicked, this,
          [this] { ShowHint(tr(SlowLevelHint), 250, 150); });
  connect(computerMatch_, &QRadioButton::clicked, this,
          [this] { ShowHint(tr(ComputerMatchHint), 100, 150); });
  connect(okButton_, &QPushButton::clicked, this, &StartOptionsDialog::Confirm);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

  // The outer frame is 336x222. The owner's decoration is the best guess
  // until this dialog has a frame of its own.
  QSize decoration(0, 0);
  // Only a visible top-level parent has a real frame to measure; otherwise the decoration stays
  // zero.
  if (parent != nullptr && parent->isWindow() && parent->isVisible()) {
    // Frame size minus client size; for example, a 346x252 frame around a 336x222 client gives
    // 10x30.
    decoration = parent->frameGeometry().size() - parent->geometry().size();
  }
  new OuterFrame(this, QSize(OuterWidth, OuterHeight), QPoint(50, 50), decoration);
  okButton_->setFocus();
}

StartOptionsDialog::~StartOptionsDialog() {
  // Runs however the dialog ends, whether confirmed or cancelled.
  if (activateOwner_) activateOwner_();
}

QRadioButton* StartOptionsDialog::AddRadio(QGroupBox* group, const char* name,
                                           const QString& caption, int x, int y, int width,
                                           int height) {
  auto* radio = new QRadioButton(caption, group);
  radio->setObjectName(QString::fromUtf8(name));
  radio->setGeometry(x, y, width, height);
  return radio;
}

void StartOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) okButton_->setFocus();
}

void StartOptionsDialog::OpenSetupWindow() {
  // A second click on 自定义 brings the open editor forward instead of opening another.
  if (setupWindow_) {
    setupWindow_->raise();
    setupWindow_->activateWindow();
    return;
  }
  // Not waited for: this dialog stays usable while the board is edited.
  setupWindow_ = new SetupWindow(
      startPosition_,
      [this](const Board& board) {
        SetStartPosition(board);
        // Marks 自定义 as the choice in force, so the finished handler below keeps it checked.
        handicapChoice_ = custom_;
      },
      this);
  connect(setupWindow_, &QDialog::finished, this, [this](int result) {
    // Closing the editor other than by its own 确定 checks handicapChoice_ again. After a hand-back
    // on close that is 自定义; otherwise it is the earlier handicap button, undoing the click on 自定义.
    if (result != QDialog::Accepted && handicapChoice_ != nullptr) {
      handicapChoice_->setChecked(true);
    }
  });
  setupWindow_->show();
}

void StartOptionsDialog::ShowHint(const QString& text, int dx, int dy) {
  // From the event loop: the click may still activate this dialog, and an
  // activation closes a tip at once.
  QTimer::singleShot(0, this, [this, text, dx, dy] {
    QToolTip::showText(frameGeometry().topLeft() + QPoint(dx, dy), text, this);
  });
}

game::StartOptions StartOptionsDialog::Options() const {
  using FirstMove = game::StartOptions::FirstMove;
  game::StartOptions options;
  // Tested in this order; when none of the first three is checked, the result is NoComputer.
  if (computerFirst_->isChecked()) {
    options.firstMove = FirstMove::Computer;
  } else if (playerFirst_->isChecked()) {
    options.firstMove = FirstMove::Player;
  } else if (computerMatch_->isChecked()) {
    options.firstMove = FirstMove::ComputerVsComputer;
  } else {
    options.firstMove = FirstMove::NoComputer;
  }
  // Tortoise is the fallback when none of the other three speeds is checked.
  options.speedLevel = fastest_->isChecked() ? game::SpeedLevel::Cheetah
                       : fast_->isChecked()  ? game::SpeedLevel::Rabbit
                       : slow_->isChecked()  ? game::SpeedLevel::Snail
                                             : game::SpeedLevel::Tortoise;
  options.startPosition = startPosition_;
  return options;
}

void StartOptionsDialog::done(int result) {
  // Dismiss closes the editor without a hand-back or a question, so closing this dialog never sets
  // off the editor's own reject path.
  if (setupWindow_ && setupWindow_->isVisible()) setupWindow_->Dismiss();
  QDialog::done(result);
}

void StartOptionsDialog::Confirm() {
  // With 自定义 chosen, an open set-up window hands its board over first, as
  // its own "确定" would; a board no game can start from keeps it open, with
  // its hint, and starts nothing.
  if (setupWindow_ && setupWindow_->isVisible() && custom_->isChecked()) {
    setupWindow_->raise();
    // Raised first so that a refusal's hint shows over a window the player can see.
    if (!setupWindow_->Confirm()) return;
  }
  if (apply_) apply_(Options());
  // accept ends in done, which also dismisses an editor left open while another handicap button is
  // checked.
  accept();
}

}  // namespace vixdida::app
