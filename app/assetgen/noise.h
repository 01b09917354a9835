// Seeded value noise. Written out by hand rather than taken from <random>
// distributions so every build produces the same bytes.
#pragma once

#include <cstdint>

namespace vixdida::assetgen {

// Uniform in [0, 1) from integer lattice coordinates and a seed.
double LatticeValue(int x, int y, std::uint32_t seed);

// Smoothly interpolated lattice noise in [0, 1).
double ValueNoise(double x, double y, std::uint32_t seed);

// Sum of octaves of ValueNoise, normalised to [0, 1).
double FractalNoise(double x, double y, int octaves, std::uint32_t seed);

}  // namespace vixdida::assetgen
