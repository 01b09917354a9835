// Build-time tool: synthesises the three carried sounds into the directory
// given as its argument (sounds/check.wav, capture.wav, move.wav).
//
// Sizes are fixed by the game: mono 11025 Hz PCM, check 16-bit 11736 data
// bytes, capture and move 8-bit 5758 and 1918 data bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

// Deterministic white noise in [-1, 1).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) * (2.0 / 16777216.0) - 1.0;
  }

 private:
  std::uint32_t state_;
};

struct Partial {
  double hz;
  double amplitude;
  double decayMs;  // time constant of the exponential decay
};

// One struck mode set starting at `startMs`: the sound of wood hitting wood
// is a handful of quickly damped resonances plus a burst of filtered noise.
void AddKnock(std::vector<double>& out, double startMs, double gain,
              const std::vector<Partial>& partials, double noiseAmount, double noiseMs,
              double noiseCutoffHz, std::uint32_t seed) {
  const int start = static_cast<int>(startMs * kRate / 1000);
  Noise noise(seed);
  // One-pole low-pass and a DC blocker shape the noise into a dull thump.
  const double lp = std::exp(-2 * kPi * noiseCutoffHz / kRate);
  double low = 0;
  double prevIn = 0;
  double prevOut = 0;
  for (int i = start; i < static_cast<int>(out.size()); ++i) {
    const double t = (i - start) / static_cast<double>(kRate);
    const double attack = std::min(1.0, t / 0.0008);  // 0.8 ms, no click
    double v = 0;
    for (const Partial& p : partials) {
      v += p.amplitude * std::exp(-t * 1000 / p.decayMs) * std::sin(2 * kPi * p.hz * t);
    }
    low = (1 - lp) * noise.Next() + lp * low;
    const double hp = low - prevIn + 0.995 * prevOut;
    prevIn = low;
    prevOut = hp;
    v += noiseAmount * 4 * hp * std::exp(-t * 1000 / noiseMs);
    out[i] += gain * attack * v;
  }
}

// A bell-like tone: fundamental with two soft harmonics.
void AddChime(std::vector<double>& out, double startMs, double hz, double gain, double decayMs) {
  const int start = static_cast<int>(startMs * kRate / 1000);
  for (int i = start; i < static_cast<int>(out.size()); ++i) {
    const double t = (i - start) / static_cast<double>(kRate);
    const double attack = 0.5 - 0.5 * std::cos(kPi * std::min(1.0, t / 0.006));
    const double env = attack * std::exp(-t * 1000 / decayMs);
    const double v = std::sin(2 * kPi * hz * t) +
                     0.30 * std::exp(-t * 1000 / (decayMs * 0.5)) * std::sin(4 * kPi * hz * t) +
                     0.10 * std::exp(-t * 1000 / (decayMs * 0.3)) * std::sin(6 * kPi * hz * t);
    out[i] += gain * env * v;
  }
}

// Scales to `peak`, then fades the last `fadeMs` to silence so playback
// never ends on a step.
void Finish(std::vector<double>& s, double peak, double fadeMs) {
  double max = 0;
  for (double v : s) max = std::max(max, std::abs(v));
  if (max > 0) {
    for (double& v : s) v *= peak / max;
  }
  const int fade = std::min<int>(s.size(), static_cast<int>(fadeMs * kRate / 1000));
  for (int i = 0; i < fade; ++i) {
    const double k = 0.5 + 0.5 * std::cos(kPi * (i + 1) / fade);
    s[s.size() - fade + i] *= k;
  }
  s.back() = 0;
}

void PutLe(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> EncodeWav(const std::vector<double>& s, int bits) {
  const int block = bits / 8;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(s.size()) * block;
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataSize);
  for (char c : std::string("RIFF")) b.push_back(c);
  PutLe(b, 36 + dataSize, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);  // PCM
  PutLe(b, 1, 2);  // mono
  PutLe(b, kRate, 4);
  PutLe(b, kRate * block, 4);
  PutLe(b, block, 2);
  PutLe(b, bits, 2);
  for (char c : std::string("data")) b.push_back(c);
  PutLe(b, dataSize, 4);
  for (double v : s) {
    v = std::clamp(v, -1.0, 1.0);
    if (bits == 8) {
      b.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * v)));
    } else {
      PutLe(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * v))), 2);
    }
  }
  return b;
}

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Piece set down on the board: short, bright, dry.
std::vector<double> MoveSound() {
  std::vector<double> s(1918);
  AddKnock(s, 0, 1.0, {{640, 1.0, 30}, {1480, 0.55, 16}, {2410, 0.35, 9}, {3350, 0.18, 6}}, 0.55, 4,
           2600, 0x51D3U);
  Finish(s, 0.85, 25);
  return s;
}

// A piece knocked off: a sharp clack on the other piece, then a heavier
// thud on the board and a small rebound.
std::vector<double> CaptureSound() {
  std::vector<double> s(5758);
  AddKnock(s, 0, 0.8, {{980, 1.0, 22}, {1930, 0.6, 12}, {3050, 0.35, 7}}, 0.7, 3, 3400, 0xC4A7U);
  AddKnock(s, 38, 1.0, {{330, 1.0, 70}, {760, 0.7, 40}, {1390, 0.45, 22}, {2270, 0.2, 12}}, 0.8, 8,
           1500, 0xC4A8U);
  AddKnock(s, 120, 0.28, {{350, 1.0, 40}, {790, 0.6, 22}, {1420, 0.3, 12}}, 0.4, 5, 1500, 0xC4A9U);
  Finish(s, 0.9, 60);
  return s;
}

// Check: two chimes, high then low.
std::vector<double> CheckSound() {
  std::vector<double> s(5868);
  AddChime(s, 0, 987.77, 1.0, 160);    // B5
  AddChime(s, 200, 783.99, 1.0, 150);  // G5
  Finish(s, 0.75, 60);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <output-dir>\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sounds";
  bool ok = true;
  ok &= Write(dir / "check.wav", EncodeWav(CheckSound(), 16));
  ok &= Write(dir / "capture.wav", EncodeWav(CaptureSound(), 8));
  ok &= Write(dir / "move.wav", EncodeWav(MoveSound(), 8));
  return ok ? 0 : 1;
}
