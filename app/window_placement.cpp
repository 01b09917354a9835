/*
 * Works out window corners from rectangles alone. FitAxis clamps one axis, FitInside applies it to
 * both axes, and PlaceBeside tries four spots around the owner, fitting each inside the room
 * through FitInside.
 */
#include "app/window_placement.h"

#include <algorithm>
#include <array>

namespace vixdida::app {

namespace {

// A frame longer than the room goes to roomStart. Otherwise wanted is clamped so the frame stays
// inside; for example, wanted 950, length 200 and room 0..1000 give 800.
int FitAxis(int wanted, int length, int roomStart, int roomLength) {
  if (length > roomLength) return roomStart;
  return std::clamp(wanted, roomStart, roomStart + roomLength - length);
}

}  // namespace

QPoint FitInside(const QPoint& wanted, const QSize& frame, const QRect& room) {
  return {FitAxis(wanted.x(), frame.width(), room.left(), room.width()),
          FitAxis(wanted.y(), frame.height(), room.top(), room.height())};
}

QPoint PlaceBeside(const QRect& owner, const QSize& frame, const QRect& room) {
  // QRect's right() and bottom() are the last pixel inside, hence the +1 to start just past the
  // owner.
  const std::array<QPoint, 4> sides = {
      QPoint(owner.right() + 1, owner.top()),              // right
      QPoint(owner.left() - frame.width(), owner.top()),   // left
      QPoint(owner.left(), owner.bottom() + 1),            // below
      QPoint(owner.left(), owner.top() - frame.height()),  // above
  };
  QPoint best;
  long long leastCovered = -1;
  for (const QPoint& side : sides) {
    const QPoint corner = FitInside(side, frame, room);
    const QRect covered = QRect(corner, frame).intersected(owner);
    const long long area = covered.isEmpty() ? 0 : 1LL * covered.width() * covered.height();
    // The first side that needed no shift and covers none of the owner wins at once. Otherwise the
    // fitted side covering least is kept, the earlier one on ties.
    if (corner == side && area == 0) return corner;
    if (leastCovered < 0 || area < leastCovered) {
      leastCovered = area;
      best = corner;
    }
  }
  return best;
}

}  // namespace vixdida::app
