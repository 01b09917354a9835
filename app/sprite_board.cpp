/*
 * Keeps sprites in an id-keyed map and draws them over a background; each paint sorts ids by layer
 * and then by the order counter stamped when a sprite was made or re-layered. Pictures come from
 * the two source functions and are cached per template. FollowPixelRatio, called before any
 * picture is read, rebuilds the background and empties the cache when the widget's device pixel
 * ratio changes. A precise timer advances glides and runs only while some glide exists. A finished
 * glide's id goes into pendingEnds_ and its end is reported through a queued call, which deleting
 * the sprite or gliding it again cancels.
 */
#include "app/sprite_board.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/board_pictures.h"

namespace vixdida::app {

SpriteBoard::SpriteBoard(QWidget* parent)
    : SpriteBoard(&BoardPicture, &SpriteTemplatePicture, parent) {}

SpriteBoard::SpriteBoard(BackgroundSource background, PictureSource pictures, QWidget* parent)
    : QWidget(parent),
      backgroundSource_(std::move(background)),
      pictureSource_(std::move(pictures)) {
  // The background must be loaded here, before its size fixes the widget's size.
  FollowPixelRatio();
  setFixedSize(background_.deviceIndependentSize().toSize());
  // Every paint starts by drawing the background, so Qt need not clear the widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  glideTimer_.setTimerType(Qt::PreciseTimer);
  glideTimer_.setInterval(TickMs);
  connect(&glideTimer_, &QTimer::timeout, this, &SpriteBoard::AdvanceGlides);
  clock_.start();
}

void SpriteBoard::FollowPixelRatio() {
  const qreal ratio = devicePixelRatio();
  // pictureRatio_ starts at 0, so the first call always loads the pictures.
  if (ratio == pictureRatio_) return;
  pictureRatio_ = ratio;
  background_ = backgroundSource_(ratio);
  pictures_.clear();
}

const QPixmap& SpriteBoard::BackgroundPicture() {
  FollowPixelRatio();
  return background_;
}

const QPixmap& SpriteBoard::Picture(int spriteTemplate) {
  FollowPixelRatio();
  auto it = pictures_.find(spriteTemplate);
  if (it == pictures_.end()) {
    // Null pictures are cached too, so a missing template is not requested again on every paint.
    it = pictures_.emplace(spriteTemplate, pictureSource_(spriteTemplate, pictureRatio_)).first;
  }
  return it->second;
}

QRect SpriteBoard::SpriteRect(const Sprite& sprite) {
  const QPixmap& picture = Picture(sprite.spriteTemplate);
  const QSize size =
      picture.isNull() ? QSize(PieceSize, PieceSize) : picture.deviceIndependentSize().toSize();
  return {sprite.pos, size};
}

int SpriteBoard::CreateSprite(int spriteTemplate, int x, int y) {
  // Ids start at 1 and only increase, so a board never reuses an id.
  const int id = nextId_++;
  Sprite sprite{spriteTemplate, QPoint(x, y), 0, nextOrder_++};
  sprites_.emplace(id, sprite);
  update(SpriteRect(sprite));
  return id;
}

void SpriteBoard::DeleteSprite(int id) {
  auto it = sprites_.find(id);
  if (it == sprites_.end()) return;
  // The old area is repainted before erasing, so the sprite vanishes from the screen.
  update(SpriteRect(it->second));
  sprites_.erase(it);
  glides_.erase(id);
  pendingEnds_.erase(id);
  // The timer stops when the last glide goes.
  if (glides_.empty()) glideTimer_.stop();
}

void SpriteBoard::DeleteAllSprites() {
  sprites_.clear();
  glides_.clear();
  pendingEnds_.clear();
  glideTimer_.stop();
  update();
}

void SpriteBoard::SetLayer(int id, int layer) {
  auto it = sprites_.find(id);
  if (it == sprites_.end()) return;
  it->second.layer = layer;
  // A fresh order puts the sprite on top of its new layer.
  it->second.order = nextOrder_++;
  update(SpriteRect(it->second));
}

void SpriteBoard::MoveSpriteTo(int id, QPoint pos) {
  // at() requires an existing id; PlaceSprite checks HasSprite first, and DeleteSprite drops a
  // sprite's glide along with it.
  Sprite& sprite = sprites_.at(id);
  if (sprite.pos == pos) return;
  // Both the old and the new rectangles are repainted.
  update(SpriteRect(sprite));
  sprite.pos = pos;
  update(SpriteRect(sprite));
}

void SpriteBoard::PlaceSprite(int id, int x, int y) {
  if (!HasSprite(id)) return;
  const QPoint pos(x, y);
  auto glide = glides_.find(id);
  if (glide != glides_.end()) {
    // A glide carries on from the new place.
    glide->second.origin = pos - GlideOffset(glide->second, glide->second.stepsDone);
  }
  MoveSpriteTo(id, pos);
}

game::Point SpriteBoard::SpritePosition(int id) const {
  auto it = sprites_.find(id);
  if (it == sprites_.end()) return {};
  return {it->second.pos.x(), it->second.pos.y()};
}

int SpriteBoard::SpriteTemplate(int id) const {
  auto it = sprites_.find(id);
  return it == sprites_.end() ? -1 : it->second.spriteTemplate;
}

int SpriteBoard::SpriteLayer(int id) const {
  auto it = sprites_.find(id);
  return it == sprites_.end() ? -1 : it->second.layer;
}

std::vector<int> SpriteBoard::DrawOrder() const {
  std::vector<int> ids;
  ids.reserve(sprites_.size());
  for (const auto& [id, sprite] : sprites_) ids.push_back(id);
  std::sort(ids.begin(), ids.end(), [this](int a, int b) {
    const Sprite& sa = sprites_.at(a);
    const Sprite& sb = sprites_.at(b);
    // Sprites on the same layer are ordered by when they were put on it.
    return sa.layer != sb.layer ? sa.layer < sb.layer : sa.order < sb.order;
  });
  return ids;
}

void SpriteBoard::StartGlide(int id, int dx, int dy, int stepPixels, int minIntervalMs) {
  auto it = sprites_.find(id);
  if (it == sprites_.end()) return;
  Glide glide;
  glide.origin = it->second.pos;
  glide.delta = QPoint(dx, dy);
  // A straight-line length: a delta of (30,40) gives 50.
  glide.length = std::hypot(double(dx), double(dy));
  glide.stepPixels = std::max(1, stepPixels);
  // With length 50 and 4-pixel steps, ceil(12.5) gives 13 steps. A zero-length glide still takes
  // one step, so its end is still reported.
  glide.stepCount = std::max(1, int(std::ceil(glide.length / glide.stepPixels)));
  // A negative minimum counts as 0 and is turned from milliseconds into nanoseconds.
  glide.minIntervalNs = qint64(std::max(0, minIntervalMs)) * 1000000;
  glide.lastStepNs = clock_.nsecsElapsed();
  glides_[id] = glide;
  // A new glide cancels any end still pending from the sprite's previous glide.
  pendingEnds_.erase(id);
  if (!glideTimer_.isActive()) glideTimer_.start();
}

QPoint SpriteBoard::GlideOffset(const Glide& glide, int steps) {
  // The last step, and any step of a zero-length glide, returns the whole delta, so rounding
  // cannot leave the sprite short of its end; step 0 returns no offset.
  if (steps >= glide.stepCount || glide.length == 0) return steps > 0 ? glide.delta : QPoint();
  // Step 5 of the 50-pixel glide at 4 pixels per step covers 20/50 of the delta, so (30,40)
  // becomes (12,16).
  const double fraction = steps * glide.stepPixels / glide.length;
  return {int(std::lround(glide.delta.x() * fraction)),
          int(std::lround(glide.delta.y() * fraction))};
}

void SpriteBoard::AdvanceGlides() {
  const qint64 now = clock_.nsecsElapsed();
  std::vector<int> finished;
  for (auto& [id, glide] : glides_) {
    // A glide skips ticks until its minimum interval has passed; with zero it steps on every tick
    // of TickMs.
    if (now - glide.lastStepNs < glide.minIntervalNs) continue;
    glide.lastStepNs = now;
    ++glide.stepsDone;
    MoveSpriteTo(id, glide.origin + GlideOffset(glide, glide.stepsDone));
    if (glide.stepsDone >= glide.stepCount) finished.push_back(id);
  }
  // Ends are erased after the loop, because erasing inside the loop would invalidate the iterator
  // over glides_.
  for (int id : finished) {
    glides_.erase(id);
    pendingEnds_.insert(id);
    // The queued call delivers the end from the event loop, after AdvanceGlides has returned.
    QMetaObject::invokeMethod(
        this, [this, id] { DeliverGlideEnd(id); }, Qt::QueuedConnection);
  }
  if (glides_.empty()) glideTimer_.stop();
}

void SpriteBoard::DeliverGlideEnd(int id) {
  // A sprite deleted, or glided anew, since its glide ended has no end to tell.
  if (pendingEnds_.erase(id) == 0) return;
  emit glideEnded(id);
}

void SpriteBoard::paintEvent(QPaintEvent* event) {
  FollowPixelRatio();
  QPainter painter(this);
  // Drawing is clipped to the region being updated.
  painter.setClipRegion(event->region());
  // Pictures made for a whole ratio are shrunk smoothly at ratios between.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(0, 0, background_);
  for (int id : DrawOrder()) {
    const Sprite& sprite = sprites_.at(id);
    const QPixmap& picture = Picture(sprite.spriteTemplate);
    if (!picture.isNull()) painter.drawPixmap(sprite.pos, picture);
  }
}

void SpriteBoard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // Accepted, so the press does not also reach the parent widget.
  event->accept();
  // Positions are in logical pixels, matching the sprite coordinates.
  const QPoint pos = event->position().toPoint();
  emit pressed(pos.x(), pos.y());
}

}  // namespace vixdida::app
