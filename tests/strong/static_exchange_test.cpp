// Static exchange evaluation: each kind of recapture, and the blocks that stop one.
#include "engine/static_exchange.h"

#include <gtest/gtest.h>

#include "engine/fen.h"

namespace vixdida {
namespace {

// One capture, given in ICCS notation, with the exchange value StaticExchange must return for it.
struct ExchangeCase {
  const char* what;
  const char* fen;
  const char* move;
  int expected;
};

// Each case changes one recapturer or one block against a basic setup. "undefended" gives 400;
// adding a chariot that can retake gives -500; a second chariot behind the first restores 400.
TEST(StaticExchangeTest, CountsTheRecaptures) {
  const ExchangeCase cases[] = {
      {"undefended", "3k5/9/9/9/9/R3n4/9/9/9/4K4 w - - 0 1", "a4e4", 400},
      {"chariot recaptures", "3k5/9/9/9/4r4/R3n4/9/9/9/5K3 w - - 0 1", "a4e4", -500},
      {"second chariot behind", "3k5/9/9/9/4r4/RR2n4/9/9/9/5K3 w - - 0 1", "b4e4", 400},
      {"crossed soldier sideways", "4k4/9/9/9/9/9/3pp4/9/4R4/3K5 w - - 0 1", "e1e3", -800},
      {"soldier at home not sideways", "4k4/9/9/3pp4/4R4/9/9/9/9/3K5 w - - 0 1", "e5e6", 100},
      {"cannon over a screen", "3k5/9/4c4/9/4P4/R3n4/9/9/9/5K3 w - - 0 1", "a4e4", -500},
      {"horse", "3k5/9/9/5n3/9/R3n4/9/9/9/5K3 w - - 0 1", "a4e4", -500},
      {"horse's leg blocked", "3k5/9/9/5n3/5P3/R3n4/9/9/9/5K3 w - - 0 1", "a4e4", 400},
      {"advisor in its palace", "4k4/4a4/3n5/9/3R5/9/9/9/9/5K3 w - - 0 1", "d5d7", -500},
      {"elephant, eye open", "3k5/9/2b6/3R5/4b4/9/9/9/9/5K3 w - - 0 1", "d6e5", -700},
      {"elephant, eye blocked", "3k5/9/2b6/3p5/4b4/9/9/4R4/9/5K3 w - - 0 1", "e2e5", 200},
  };
  for (const ExchangeCase& c : cases) {
    // The FEN must parse before its board is dereferenced below.
    const std::optional<Position> p = ParseFen(c.fen);
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(StaticExchange(p->board, IccsToMove(c.move)), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vixdida
