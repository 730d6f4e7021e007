#pragma once
// A slow machine for tests: what a player with a busy processor or a software
// graphics driver meets, made repeatable. Every frame takes 20 to 40 ms on a
// simulated pacer clock (so the pacer skips draws), the keyboard is now and
// then polled before the keys typed since the last poll have arrived (so
// several keys arrive in one frame), and one archive read in four ends one
// to three polls late. Each of the three is drawn from its own stream of the
// seed: the same seed gives the same run, whatever the real machine does.

#include <cstdint>

#include "engine/frame_pacer.h"

namespace kwal {

class SlowMachine {
 public:
  static constexpr std::uint32_t kShortestFrameMs = 20;
  static constexpr std::uint32_t kLongestFrameMs = 40;
  // A keyboard poll comes early one time in two, at most this many in a row:
  // the keys of up to five frames arrive together.
  static constexpr int kMostEarlyPollsInARow = 4;
  static constexpr int kMostLatePolls = 3;

  explicit SlowMachine(std::uint64_t seed);

  // The time the next frame's work takes, in milliseconds.
  std::uint32_t NextFrameMilliseconds();
  // Whether this keyboard poll comes before the keys typed since the last
  // one have arrived: they wait for the next poll.
  bool NextPollIsEarly();
  // For an archive read just started: the polls that still find it reading
  // after it would have ended.
  int NextReadLatePolls();

  // What the run met so far, for its log.
  struct Tally {
    std::uint64_t frames = 0;
    std::uint64_t early_polls = 0;
    std::uint64_t late_reads = 0;
  };
  const Tally& tally() const { return tally_; }

 private:
  // SplitMix64: small, and the same on every platform.
  struct Stream {
    std::uint64_t state;
    std::uint64_t Next();
    std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(Next() % bound); }
  };

  Stream frames_;
  Stream polls_;
  Stream reads_;
  int early_polls_in_a_row_ = 0;
  Tally tally_;
};

// A pacer clock that moves only when told: by the frames' work (Advance) and
// by the pacer's sleeps. Every read of the counter moves it a microsecond,
// so that a pacer waiting on it always gets to the end of its wait.
class SimulatedPacerClock final : public PacerClock {
 public:
  void Advance(std::uint32_t milliseconds) { nanoseconds_ += std::int64_t{milliseconds} * 1'000'000; }
  std::int64_t ReadCounter() override;
  std::int64_t CounterFrequency() override { return 1'000'000'000; }
  std::uint32_t TickCount() override { return static_cast<std::uint32_t>(nanoseconds_ / 1'000'000); }
  void SleepMilliseconds(std::uint32_t milliseconds) override { Advance(milliseconds); }

 private:
  std::int64_t nanoseconds_ = 0;
};

}  // namespace kwal
