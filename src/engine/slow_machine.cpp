#include "engine/slow_machine.h"

namespace kwal {

std::uint64_t SlowMachine::Stream::Next() {
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The streams start apart, so that one kind of event drawing more or fewer
// numbers (a run with more loads) leaves the others as they were.
SlowMachine::SlowMachine(std::uint64_t seed)
    : frames_{seed ^ 0x6672616D65730000ull},
      polls_{seed ^ 0x706F6C6C73000000ull},
      reads_{seed ^ 0x7265616473000000ull} {}

std::uint32_t SlowMachine::NextFrameMilliseconds() {
  ++tally_.frames;
  return kShortestFrameMs + frames_.Below(kLongestFrameMs - kShortestFrameMs + 1);
}

bool SlowMachine::NextPollIsEarly() {
  const bool early = early_polls_in_a_row_ < kMostEarlyPollsInARow && polls_.Below(2) == 0;
  early_polls_in_a_row_ = early ? early_polls_in_a_row_ + 1 : 0;
  if (early) ++tally_.early_polls;
  return early;
}

int SlowMachine::NextReadLatePolls() {
  if (reads_.Below(4) != 0) return 0;
  ++tally_.late_reads;
  return 1 + static_cast<int>(reads_.Below(kMostLatePolls));
}

std::int64_t SimulatedPacerClock::ReadCounter() {
  nanoseconds_ += 1'000;
  return nanoseconds_;
}

}  // namespace kwal
