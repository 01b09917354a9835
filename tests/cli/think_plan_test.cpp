/*
 * Checks that PlanThink turns each kind of go request into the expected depth, node, soft and hard
 * limits. The helpers below build clock, fixed-time and infinite requests, and each table case
 * pairs one such request with the plan it should yield. The suite runs every case through one
 * parameterized test.
 */
#include "cli/think_plan.h"

#include <gtest/gtest.h>

#include "engine/search.h"

namespace vixdida::cli {
namespace {

struct PlanCase {
  // Becomes the test's name through the naming lambda, so it must be a valid test-name identifier
  // and unique in the table.
  const char* name;
  GoRequest go;
  ThinkPlan plan;
};

// A zero movesToGo leaves that field unset rather than storing zero.
GoRequest Clock(std::int64_t remaining, std::int64_t increment = 0, int movesToGo = 0) {
  GoRequest go;
  go.remainingMs = remaining;
  go.incrementMs = increment;
  if (movesToGo) go.movesToGo = movesToGo;
  return go;
}

GoRequest Fixed(std::int64_t moveTime) {
  GoRequest go;
  go.moveTimeMs = moveTime;
  return go;
}

// Zero depth or nodes leaves that limit unset, so Infinite() asks for no limit at all.
GoRequest Infinite(int depth = 0, std::uint64_t nodes = 0) {
  GoRequest go;
  go.infinite = true;
  if (depth) go.depth = depth;
  if (nodes) go.nodes = nodes;
  return go;
}

class PlanThinkTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanThinkTest, Plans) {
  const PlanCase& c = GetParam();
  const ThinkPlan p = PlanThink(c.go);
  EXPECT_EQ(p.depth, c.plan.depth);
  EXPECT_EQ(p.nodes, c.plan.nodes);
  EXPECT_EQ(p.softMs, c.plan.softMs);
  EXPECT_EQ(p.hardMs, c.plan.hardMs);
  // Checked only when the clock exceeds MoveOverheadMs, so FlagFallen, with -200 ms left and a 1
  // ms plan, skips it.
  if (c.go.remainingMs && *c.go.remainingMs > MoveOverheadMs) {
    EXPECT_LT(p.hardMs, *c.go.remainingMs) << "a think never uses the whole clock";
  }
}

// budget = (remaining - 30) / movesToGo (30 by default) + increment / 2;
// soft = budget / 2, hard = min(3 budget, 4/5 of (remaining - 30)).
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanThinkTest,
    ::testing::Values(
        PlanCase{"NoLimitThinksToTheDepthCap", Infinite(), {MaxSearchDepth, 0, 0, 0}},
        PlanCase{"DepthIsCappedAtTheKillerRows", Infinite(99), {MaxSearchDepth, 0, 0, 0}},
        PlanCase{"NodesAreKept", Infinite(6, 5000), {6, 5000, 0, 0}},
        PlanCase{"SuddenDeath", Clock(30030), {MaxSearchDepth, 0, 500, 3000}},
        PlanCase{"MovesToGo", Clock(10030, 0, 10), {MaxSearchDepth, 0, 500, 3000}},
        PlanCase{"LastMoveOfTheControl", Clock(10030, 0, 1), {MaxSearchDepth, 0, 5000, 8000}},
        PlanCase{"IncrementLargerThanTheClock", Clock(1030, 4000), {MaxSearchDepth, 0, 800, 800}},
        PlanCase{"FlagFallen", Clock(-200), {MaxSearchDepth, 0, 1, 1}},
        PlanCase{"FixedTimePerMove", Fixed(1000), {MaxSearchDepth, 0, 970, 970}},
        PlanCase{"TinyFixedTime", Fixed(10), {MaxSearchDepth, 0, 5, 5}},
        PlanCase{"ZeroFixedTime", Fixed(0), {MaxSearchDepth, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vixdida::cli
