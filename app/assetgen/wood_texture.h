// Procedural wood: flat-sawn grain running left to right, with growth rings,
// fine fibres and slow colour drift.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

namespace vixdida::assetgen {

struct WoodTone {
  QColor light;  // early wood
  QColor dark;   // late wood, the ring lines
};

// An opaque w x h picture. `scale` stretches the pattern so that a smaller
// picture of the same board shows the same grain, only finer.
QImage PaintWoodTexture(int w, int h, const WoodTone& tone, std::uint32_t seed, double scale = 1.0);

}  // namespace vixdida::assetgen
