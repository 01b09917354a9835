// 动画框1: the board picture with piece and mark sprites drawn over it. Sprites
// are drawn by layer, then in the order they were put on their layer; a glide
// moves one sprite along a straight segment on the widget's own timer.
// Positions, sizes and presses are in logical pixels at every scale; the
// pictures come for the widget's device pixel ratio and are fetched anew when
// that ratio changes (the window moved to another screen).
#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "game/ports.h"

namespace vixdida::app {

class SpriteBoard : public QWidget, public game::SpriteSurface {
  Q_OBJECT

 public:
  // The glide timer's nominal period.
  static constexpr int TickMs = 5;

  // The picture of a sprite template for a device pixel ratio; a null pixmap
  // draws nothing.
  using PictureSource = std::function<QPixmap(int spriteTemplate, qreal devicePixelRatio)>;
  // The board's picture for a device pixel ratio.
  using BackgroundSource = std::function<QPixmap(qreal devicePixelRatio)>;

  // The game's board: the main board picture and the 57x57 pieces.
  explicit SpriteBoard(QWidget* parent = nullptr);
  // Any other board: the widget takes the logical size of its background.
  SpriteBoard(BackgroundSource background, PictureSource pictures, QWidget* parent = nullptr);

  int CreateSprite(int spriteTemplate, int x, int y) override;
  void DeleteSprite(int id) override;
  void DeleteAllSprites() override;
  void SetLayer(int id, int layer) override;
  void PlaceSprite(int id, int x, int y) override;
  game::Point SpritePosition(int id) const override;
  void StartGlide(int id, int dx, int dy, int stepPixels, int minIntervalMs) override;

  // Inspection.
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }
  bool HasSprite(int id) const { return sprites_.count(id) != 0; }
  int SpriteTemplate(int id) const;
  int SpriteLayer(int id) const;
  bool Gliding() const { return !glides_.empty(); }
  // Sprite ids in drawing order, bottom first.
  std::vector<int> DrawOrder() const;
  // The pictures in use, made for the widget's current device pixel ratio.
  const QPixmap& BackgroundPicture();
  const QPixmap& Picture(int spriteTemplate);

 signals:
  // A left or right press at a pixel of the board.
  void pressed(int x, int y);
  // A glide reached its end. Sent from the event loop, never from inside a
  // call on the board, so the receiver may change the board freely.
  void glideEnded(int id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Sprite {
    int spriteTemplate = 0;
    QPoint pos;
    int layer = 0;
    std::uint64_t order = 0;  // when it was put on its layer
  };
  struct Glide {
    QPoint origin;  // where the path starts, kept in step with PlaceSprite
    QPoint delta;
    double length = 0;
    int stepPixels = 4;
    int stepsDone = 0;
    int stepCount = 0;
    qint64 minIntervalNs = 0;
    qint64 lastStepNs = 0;
  };

  // Fetches the pictures anew when the device pixel ratio has changed.
  void FollowPixelRatio();
  QRect SpriteRect(const Sprite& sprite);
  void MoveSpriteTo(int id, QPoint pos);
  static QPoint GlideOffset(const Glide& glide, int steps);
  void AdvanceGlides();
  void DeliverGlideEnd(int id);

  BackgroundSource backgroundSource_;
  PictureSource pictureSource_;
  qreal pictureRatio_ = 0;  // the device pixel ratio the pictures below are for
  QPixmap background_;
  std::map<int, QPixmap> pictures_;
  std::map<int, Sprite> sprites_;
  std::map<int, Glide> glides_;
  std::set<int> pendingEnds_;  // finished glides whose end is not yet reported
  int nextId_ = 1;
  std::uint64_t nextOrder_ = 0;
  QTimer glideTimer_;
  QElapsedTimer clock_;
};

}  // namespace vixdida::app
