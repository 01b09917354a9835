#include "app/assetgen/wood_texture.h"

#include <algorithm>
#include <cmath>

#include "app/assetgen/noise.h"

namespace vixdida::assetgen {

namespace {

double SmoothStep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

int Lerp(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

}  // namespace

QImage PaintWoodTexture(int w, int h, const WoodTone& tone, std::uint32_t seed, double scale) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const double py = y / scale;
    for (int x = 0; x < w; ++x) {
      const double px = x / scale;
      // Rings: bands across y, bent by slow noise so they wander and pinch.
      const double warp = 3.2 * FractalNoise(px * 0.0022, py * 0.007, 4, seed) +
                          0.45 * FractalNoise(px * 0.012, py * 0.04, 3, seed + 7);
      const double t = py * 0.032 + warp;
      const double phase = t - std::floor(t);
      // Late wood rises slowly and ends sharply, as in a real ring.
      const double ring = SmoothStep(0.62, 0.94, phase) * (1.0 - SmoothStep(0.94, 1.0, phase));
      // Fibres: streaks much longer in x than in y.
      const double fibre = FractalNoise(px * 0.012, py * 0.7, 3, seed + 13);
      const double pores = ValueNoise(px * 0.5, py * 1.6, seed + 29);
      const double drift = FractalNoise(px * 0.003, py * 0.004, 2, seed + 41);
      double d = 0.36 * ring + 0.26 * (fibre - 0.5) + 0.06 * (pores - 0.5) + 0.30 * (drift - 0.5);
      d = std::clamp(d + 0.15, 0.0, 1.0);
      line[x] = qRgb(Lerp(tone.light.red(), tone.dark.red(), d),
                     Lerp(tone.light.green(), tone.dark.green(), d),
                     Lerp(tone.light.blue(), tone.dark.blue(), d));
    }
  }
  return image;
}

}  // namespace vixdida::assetgen
