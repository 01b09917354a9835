// Static exchange evaluation: what a capture wins or loses once both sides
// have made every profitable recapture on its square, cheapest piece first.
// Pins and checks are not looked at; it orders and prunes captures.
#pragma once

#include "engine/types.h"

namespace vixdida {

// Exchange values by piece type (a soldier is 100).
inline constexpr int ExchangeValue[7] = {5000, 200, 200, 400, 900, 450, 100};

// The material the side making capture `m` can count on, in ExchangeValue
// units; negative when the capture loses material.
int StaticExchange(const Board& board, Move m);

}  // namespace vixdida
