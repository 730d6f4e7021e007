#include "engine/slow_machine.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal {
namespace {

struct Draws {
  std::vector<std::uint32_t> frames;
  std::vector<bool> polls;
  std::vector<int> reads;
  bool operator==(const Draws&) const = default;
};

Draws DrawMany(std::uint64_t seed) {
  SlowMachine machine(seed);
  Draws draws;
  for (int i = 0; i < 2000; ++i) {
    draws.frames.push_back(machine.NextFrameMilliseconds());
    draws.polls.push_back(machine.NextPollIsEarly());
    draws.reads.push_back(machine.NextReadLatePolls());
  }
  return draws;
}

TEST(SlowMachine, TheSameSeedMakesTheSameMachine) {
  EXPECT_EQ(DrawMany(7), DrawMany(7));
  EXPECT_NE(DrawMany(7), DrawMany(8));
}

TEST(SlowMachine, FramesPollsAndReadsStayWithinTheirBounds) {
  const Draws draws = DrawMany(12345);
  int early = 0;
  int early_in_a_row = 0;
  for (std::size_t i = 0; i < draws.frames.size(); ++i) {
    EXPECT_GE(draws.frames[i], SlowMachine::kShortestFrameMs);
    EXPECT_LE(draws.frames[i], SlowMachine::kLongestFrameMs);
    early_in_a_row = draws.polls[i] ? early_in_a_row + 1 : 0;
    EXPECT_LE(early_in_a_row, SlowMachine::kMostEarlyPollsInARow) << i;
    early += draws.polls[i] ? 1 : 0;
    EXPECT_GE(draws.reads[i], 0);
    EXPECT_LE(draws.reads[i], SlowMachine::kMostLatePolls);
  }
  int late = 0;
  for (int polls : draws.reads) late += polls > 0 ? 1 : 0;
  // About one poll in two is early and one read in four late.
  EXPECT_GT(early, 800);
  EXPECT_LT(early, 1100);
  EXPECT_GT(late, 400);
  EXPECT_LT(late, 600);
}

// The pacer on the simulated clock with the machine's frames: every frame is
// late, so most draws are skipped, and no wait of the pacer holds a frame.
TEST(SlowMachine, ThePacerSkipsDrawsOnTheSimulatedClock) {
  SlowMachine machine(3);
  SimulatedPacerClock clock;
  FramePacer pacer(&clock);
  pacer.InitPacer();
  int drawn = 0;
  for (int frame = 0; frame < 600; ++frame) {
    pacer.StepFrame([&] { drawn += pacer.draw_flag() ? 1 : 0; });
    clock.Advance(machine.NextFrameMilliseconds());
  }
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 300);
  // 600 frames of 20 to 40 ms: 12 to 24 s.
  EXPECT_GE(clock.TickCount(), 12'000u);
  EXPECT_LE(clock.TickCount(), 24'100u);
}

}  // namespace
}  // namespace kwal
