/*
 * Runs the board editor. A SpriteBoard shows the board and a spare tray built by SurfacePicture,
 * and each press goes through OnPress to game::PositionSetup. The outcome of that call decides
 * whether Redraw rebuilds every sprite and count label from the setup's state. CellRect and
 * SpareRect are the one mapping from squares and piece kinds to pixels, used both for drawing and
 * for hit testing. Confirm and reject both check the board with StartRefusal before handing it to
 * the confirmed callback, and refused actions show a tooltip whose timing hintTimer_ and the event
 * filter control.
 */
#include "app/setup_window.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QToolTip>

#include "app/app_fonts.h"
#include "app/app_language.h"
#include "app/assetgen/setup_geometry.h"
#include "app/board_pictures.h"
#include "app/message_dialogs.h"
#include "app/outer_frame.h"
#include "app/sprite_board.h"
#include "app/window_placement.h"
#include "engine/piece.h"
#include "game/game_texts.h"
#include "game/ports.h"
#include "game/setup_rules.h"

namespace vixdida::app {

namespace {

constexpr int MarkLayer = 1;
constexpr QSize OuterSize(514, 488);
// The spares: a column of Red's seven kinds and one of Black's, general
// first, each with its count to the right.
constexpr int SpareColumnX[2] = {354, 424};  // Red, Black
constexpr int SpareTop = 30;
constexpr int SpareRowPitch = 49;
const QColor SpareGround(0xE6, 0xCB, 0x98);
const QColor SpareEdge(0x49, 0x35, 0x24);

// Prefers the carried setup picture. Otherwise the template picture is scaled to SetupPieceSize
// logical pixels, keeping its pixel ratio so it stays sharp on dense screens.
QPixmap SetupPicture(int spriteTemplate, qreal devicePixelRatio) {
  const QString path = spriteTemplate == game::MarkTemplate
                           ? QStringLiteral(":/setup/mark.png")
                           : QStringLiteral(":/setup/%1.png").arg(spriteTemplate);
  QPixmap picture = CarriedPicture(path, devicePixelRatio);
  if (picture.isNull()) {
    picture = SpriteTemplatePicture(spriteTemplate, devicePixelRatio);
    if (!picture.isNull()) {
      const qreal ratio = picture.devicePixelRatio();
      // Size times ratio gives device pixels: at ratio 2 the 38-pixel piece becomes 76 device
      // pixels.
      picture = picture.scaled(QSize(SetupPieceSize, SetupPieceSize) * ratio, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
      picture.setDevicePixelRatio(ratio);
    }
  }
  return picture;
}

QPixmap SurfacePicture(qreal devicePixelRatio) {
  const int ratio = PictureRatio(devicePixelRatio);
  QPixmap board = CarriedPicture(QStringLiteral(":/setup/board.png"), devicePixelRatio);
  if (board.isNull()) {
    board = BoardPicture(devicePixelRatio)
                .scaled(QSize(SetupBoardWidth, SetupBoardHeight) * ratio, Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
    board.setDevicePixelRatio(ratio);
  }
  // The surface is built at the whole ratio from PictureRatio; the sprite board's smooth pixmap
  // transform covers fractional screen ratios.
  QPixmap surface(QSize(SetupSurfaceWidth, SetupSurfaceHeight) * ratio);
  surface.setDevicePixelRatio(ratio);
  // The tray colour fills everything the board picture does not cover.
  surface.fill(SpareGround);
  QPainter painter(&surface);
  painter.drawPixmap(0, 0, board);
  painter.setRenderHint(QPainter::Antialiasing);
  // The spares' tray, and a faint ring on the place of every kind.
  painter.setPen(QPen(SpareEdge, 2));
  painter.setBrush(Qt::NoBrush);
  // Inset by one pixel so the 2-pixel pen lies wholly inside the surface.
  painter.drawRect(QRectF(SetupBoardWidth + 1, 1, SetupSurfaceWidth - SetupBoardWidth - 2,
                          SetupSurfaceHeight - 2));
  painter.setPen(QPen(SpareGround.darker(125), 1));
  // Uses the same side-plus-type codes as the count labels, so each ring sits exactly where
  // SpareRect puts that kind's sprite.
  for (int type = 0; type < 7; ++type) {
    for (PieceCode side : {RedFlag, BlackFlag}) {
      const QRect place = SetupWindow::SpareRect(static_cast<PieceCode>(side + type));
      painter.drawEllipse(QRectF(place).adjusted(2.5, 2.5, -2.5, -2.5));
    }
  }
  return surface;
}

}  // namespace

QRect SetupWindow::CellRect(Square square) {
  // Squares use a 16-wide layout whose playing area starts at file 3 and row 3. So 0x33 maps to
  // the top-left cell, and 0x3B maps to the ninth file of that row.
  const int file = (square & 0x0F) - 3, row = (square >> 4) - 3;
  return {SetupCellX0 + SetupCellSize * file, SetupCellY0 + SetupCellSize * row, SetupCellSize,
          SetupCellSize};
}

QRect SetupWindow::SpareRect(PieceCode kind) {
  // Red's kinds go in the left column and the row is the piece type. For example, type 3 sits at y
  // = 30 + 3*49 = 177.
  const int column = IsRed(kind) ? 0 : 1;
  return {SpareColumnX[column], SpareTop + SpareRowPitch * PieceTypeOf(kind), SetupPieceSize,
          SetupPieceSize};
}

SetupWindow::SetupWindow(const Board& start, Confirmed confirmed, QWidget* owner)
    : QDialog(owner), setup_(start), confirmed_(std::move(confirmed)) {
  setWindowTitle(tr("局面设置"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // The window deletes itself after it closes.
  setAttribute(Qt::WA_DeleteOnClose);

  // Built with the setup picture sources, so the widget takes the setup surface's size instead of
  // the main board's.
  surface_ = new SpriteBoard(&SurfacePicture, &SetupPicture, this);
  surface_->setObjectName(QStringLiteral("动画框1"));
  surface_->move(5, 5);

  auto* heading = new QLabel(tr("不要的棋子："), surface_);
  heading->setObjectName(QStringLiteral("标签1"));
  heading->setGeometry(SetupBoardWidth + 8, 6, SetupSurfaceWidth - SetupBoardWidth - 12, 20);
  heading->setFont(SongFont(14));
  // Labels pass mouse presses through, so the sprite board still receives presses on them.
  heading->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (int type = 0; type < 7; ++type) {
    for (PieceCode side : {RedFlag, BlackFlag}) {
      const auto kind = static_cast<PieceCode>(side + type);
      const QRect place = SpareRect(kind);
      auto* count = new QLabel(surface_);
      count->setGeometry(place.right() + 2, place.top(), 28, place.height());
      count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      count->setFont(SongFont(13));
      count->setAttribute(Qt::WA_TransparentForMouseEvents);
      // The map holds the 14 spare kinds; OnPress and Redraw walk it for hit testing and for
      // counts.
      spareCounts_[kind] = count;
    }
  }

  okButton_ = new QPushButton(tr("确定"), this);
  okButton_->setObjectName(QStringLiteral("按钮1"));
  // Centred under the surface, which sits at x 5.
  okButton_->setGeometry(5 + (SetupSurfaceWidth - 80) / 2, 400, 80, 32);
  // Keeps the button from becoming the Enter-key default when it gets focus.
  okButton_->setAutoDefault(false);

  connect(surface_, &SpriteBoard::pressed, this, &SetupWindow::OnPress);
  // Watches mouse releases on the surface so a hint waiting for release can be shown at once.
  surface_->installEventFilter(this);
  connect(okButton_, &QPushButton::clicked, this, [this] { Confirm(); });
  hintTimer_.setSingleShot(true);
  connect(&hintTimer_, &QTimer::timeout, this, &SetupWindow::ShowPendingHint);

  new OuterFrame(this, OuterSize);
  Redraw();
}

void SetupWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placed only once, and only on a show the program asked for. A spontaneous, system-made show
  // keeps wherever the window is.
  if (placed_ || event->spontaneous()) return;
  placed_ = true;
  // Beside the owner, so that the owner's choices and buttons stay in sight,
  // and on the screen.
  if (QWidget* owner = parentWidget()) {
    const QScreen* screen = owner->screen();
    // Without a screen, the owner's own frame stands in as the room to stay inside.
    const QRect room = screen ? screen->availableGeometry() : owner->frameGeometry();
    move(PlaceBeside(owner->frameGeometry(), OuterSize, room));
  }
}

void SetupWindow::OnPress(int x, int y) {
  using Outcome = game::PositionSetup::Outcome;
  Outcome outcome = Outcome::Nothing;
  // Presses at or right of the board width fall in the spare tray.
  if (x >= SetupBoardWidth) {
    PieceCode kind = 0;
    // kind stays 0 when the press hits no spare, and PressSpares receives that 0 for a press on
    // empty tray space.
    for (const auto& [code, label] : spareCounts_) {
      if (SpareRect(code).contains(x, y)) kind = code;
    }
    outcome = setup_.PressSpares(kind);
  } else {
    // Integer division truncates toward zero, so a point a few pixels left of or above the first
    // cell would still give file or row 0. The explicit x and y checks below catch that case.
    const int file = (x - SetupCellX0) / SetupCellSize, row = (y - SetupCellY0) / SetupCellSize;
    if (x < SetupCellX0 || y < SetupCellY0 || file > 8 || row > 9) return;
    // Inverse of CellRect: file 0 and row 0 give 16*3+3 = 0x33.
    outcome = setup_.PressSquare(16 * (row + 3) + file + 3);
  }
  if (outcome == Outcome::Refused) {
    QApplication::beep();
    // The press is still held, so the hint waits for the release (afterRelease true).
    ShowHint(surface_->mapToGlobal(QPoint(x, y)), game::PlacementRefusedHint, true);
    return;
  }
  // Nothing means the setup did not change, so no rebuild is needed.
  if (outcome != Outcome::Nothing) Redraw();
}

void SetupWindow::Redraw() {
  // Rebuilds from scratch; sprite ids are not kept from one redraw to the next.
  surface_->DeleteAllSprites();
  const Board& board = setup_.Position();
  // Walks every slot; only non-empty ones get a sprite, placed by CellRect.
  for (Square s = 0; s < 256; ++s) {
    if (board[s] != 0) surface_->CreateSprite(board[s], CellRect(s).x(), CellRect(s).y());
  }
  for (const auto& [kind, label] : spareCounts_) {
    const int count = setup_.SpareCount(kind);
    // At zero both the count text and the sprite are left out, so only the faint ring shows that
    // kind's place.
    label->setText(count > 0 ? QStringLiteral("×%1").arg(count) : QString());
    if (count > 0) surface_->CreateSprite(kind, SpareRect(kind).x(), SpareRect(kind).y());
  }
  QRect picked;
  if (setup_.PickedSquare() != 0) picked = CellRect(setup_.PickedSquare());
  // If both a square and a spare were picked, the spare wins because it is assigned second.
  if (setup_.PickedSpare() != 0) picked = SpareRect(setup_.PickedSpare());
  if (!picked.isNull()) {
    const int mark = surface_->CreateSprite(game::MarkTemplate, picked.x(), picked.y());
    // Layer 1 keeps the mark above the pieces on layer 0, however many sprites are created after
    // it.
    surface_->SetLayer(mark, MarkLayer);
  }
}

bool SetupWindow::Confirm() {
  // A set refusal holds the reason text that the hint shows.
  if (const auto refusal = game::StartRefusal(setup_.Position())) {
    QApplication::beep();
    // Shown at the top middle of the button without waiting for a release.
    ShowHint(okButton_->mapToGlobal(QPoint(okButton_->width() / 2, 0)), *refusal, false);
    return false;
  }
  // The callback may be empty; the window still closes.
  if (confirmed_) confirmed_(game::SetupResult(setup_.Position()));
  accept();
  return true;
}

void SetupWindow::reject() {
  // Closed without "确定" (title bar, Esc): the edited board still becomes the
  // start position, but never one that breaks the rules' assumptions; such a
  // board is only dropped when the player agrees.
  if (!game::StartRefusal(setup_.Position())) {
    if (confirmed_) confirmed_(game::SetupResult(setup_.Position()));
  } else if (!AskYesNoBox(this, std::string(game::InfoCaption),
                          std::string(game::DiscardSetupQuestion))) {
    return;
  }
  QDialog::reject();
}

// Calls done directly, which bypasses the overridden reject and so skips both the hand-back and
// the question.
void SetupWindow::Dismiss() { QDialog::done(QDialog::Rejected); }

void SetupWindow::ShowHint(const QPoint& global, std::string_view text, bool afterRelease) {
  hint_ = GameText(text);
  hintAt_ = global;
  // A tip goes away at the next button event, so a hint asked for by a press
  // waits for its release; the timer covers a release that never comes.
  hintTimer_.start(afterRelease ? 1000 : 0);
}

bool SetupWindow::eventFilter(QObject* watched, QEvent* event) {
  // A release while a hint waits fires the hint at once instead of after the one-second fallback.
  if (watched == surface_ && event->type() == QEvent::MouseButtonRelease && hintTimer_.isActive()) {
    hintTimer_.start(0);
  }
  return QDialog::eventFilter(watched, event);
}

// The tooltip is tied to this window at the stored global point.
void SetupWindow::ShowPendingHint() { QToolTip::showText(hintAt_, hint_, this); }

}  // namespace vixdida::app
