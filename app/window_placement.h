// Where a window's frame goes on the screen: plain arithmetic on rectangles,
// so that every case can be checked without a screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vixdida::app {

// The corner of a frame of `frame` size: `wanted` when the whole frame fits
// inside `room` there; otherwise moved along each axis just enough to fit,
// and to room's left or top edge along an axis where it can never fit.
QPoint FitInside(const QPoint& wanted, const QSize& frame, const QRect& room);

// The corner of a frame of `frame` size beside the frame `owner`: to its
// right, left, below or above, top or left edges aligned, the first of these
// that lies inside `room` without covering the owner. When none does, the one
// of them that covers the least of the owner once fitted inside `room`.
QPoint PlaceBeside(const QRect& owner, const QSize& frame, const QRect& room);

}  // namespace vixdida::app
