// Piece-square tables as text, so a tuning run can hand its tables to a
// self-play match before they are compiled in. One line per table row:
//   <middlegame|endgame> <piece type 0..6> <row 0..9> <five values>
// Lines starting with '#' are comments. Rows not given keep their values.
#pragma once

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/strong_evaluation.h"

namespace vixdida {

inline bool WritePieceSquareFile(const std::string& path, const PieceSquareTables& t) {
  std::ofstream out(path + ".part");
  for (int phase = 0; phase < 2; ++phase)
    for (int type = 0; type < 7; ++type)
      for (int row = 0; row < 10; ++row) {
        const auto& r = (phase == 0 ? t.middlegame : t.endgame)[type][row];
        out << (phase == 0 ? "middlegame " : "endgame ") << type << ' ' << row;
        for (int v : r) out << ' ' << v;
        out << '\n';
      }
  out.close();
  return out && std::rename((path + ".part").c_str(), path.c_str()) == 0;
}

// The tables read over `base`, or nothing (with a message on stderr).
inline std::optional<PieceSquareTables> ReadPieceSquareFile(const std::string& path,
                                                            PieceSquareTables base) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string phase;
    int type = -1, row = -1, v[5];
    fields >> phase >> type >> row >> v[0] >> v[1] >> v[2] >> v[3] >> v[4];
    if (!fields || (phase != "middlegame" && phase != "endgame") || type < 0 || type > 6 ||
        row < 0 || row > 9) {
      std::fprintf(stderr, "%s:%d: not a table row\n", path.c_str(), number);
      return std::nullopt;
    }
    auto& r = (phase == "middlegame" ? base.middlegame : base.endgame)[type][row];
    for (int i = 0; i < 5; ++i) r[i] = static_cast<std::int16_t>(v[i]);
  }
  return base;
}

}  // namespace vixdida
