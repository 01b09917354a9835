/*
 * Holds six fixed bench positions, two openings, two middle games and two endgames, each with a
 * classic and a strong search depth. BenchPositions returns a span over this static array.
 */
#include "engine/bench_positions.h"

namespace vixdida {

namespace {

constexpr BenchPosition Positions[] = {
    // Openings.
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1", 8, 10},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1", 8, 10},
    // Middle games.
    {"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1", 7, 10},
    {"r1bakab1r/9/2n3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB1R b - - 0 1", 7, 10},
    // End games.
    {"3k5/4a4/4ba3/9/2b6/9/2P1P4/4B4/4A4/2RAK4 w - - 0 1", 10, 12},
    {"2bak4/4a4/4b4/9/2p6/9/2n6/9/4A4/3AK1R2 b - - 0 1", 9, 12},
};

}  // namespace

std::span<const BenchPosition> BenchPositions() { return Positions; }

}  // namespace vixdida
