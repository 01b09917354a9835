// The three boards a new game can start from.
#pragma once

#include "engine/types.h"

namespace vixdida {

Board StandardStart();
Board OneHorseOddsStart();  // without Red's horse on 0xC4
Board TwoHorseOddsStart();  // without both Red horses (0xC4, 0xCA)

}  // namespace vixdida
