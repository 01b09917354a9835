/*
 * Deterministic 2-D value noise. LatticeValue hashes the integer coordinates and the seed with
 * unsigned 32-bit wrapping into [0, 1). ValueNoise blends the four surrounding lattice values with
 * a quintic fade, giving a bilinear mix of two row blends. FractalNoise adds octaves, multiplying
 * the frequency by 2.03 and halving the weight for each one, and each octave uses its own seed
 * offset of 101 i.
 */
#include "app/assetgen/noise.h"

#include <cmath>

namespace vixdida::assetgen {

namespace {

std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double LatticeValue(int x, int y, std::uint32_t seed) {
  // Negative coordinates wrap through the unsigned cast, so each integer still hashes to its own
  // value.
  std::uint32_t h = Mix(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ Mix(seed));
  h = Mix(h ^ static_cast<std::uint32_t>(y) * 0x85EBCA77U);
  return (h >> 8) * (1.0 / 16777216.0);
}

double ValueNoise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const double u = Fade(x - fx);
  const double v = Fade(y - fy);
  const double a = LatticeValue(ix, iy, seed);
  const double b = LatticeValue(ix + 1, iy, seed);
  const double c = LatticeValue(ix, iy + 1, seed);
  const double d = LatticeValue(ix + 1, iy + 1, seed);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

double FractalNoise(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0;
  double weight = 1;
  double total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + 101U * static_cast<std::uint32_t>(i)) * weight;
    total += weight;
    weight *= 0.5;
    x *= 2.03;
    y *= 2.03;
  }
  // Dividing by the summed weights keeps the result in [0, 1); for example, 3 octaves sum to 1.75.
  // octaves must be at least 1.
  return sum / total;
}

}  // namespace vixdida::assetgen
