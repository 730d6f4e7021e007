#pragma once
// `timeGaugeTask`: lesson 2's time gauge. While a key is awaited it is a bar
// of four colours that shortens band by band (green, yellow, orange, red) as
// the key's time runs through the 1,500 ms bands, ticking faster in each;
// after an exercise it grows the exercise's keys per band as coloured
// segments, the fastest band first, one segment per 120 frames.
//
//   gauge->SetGaugePage(kGaugeTiming);      // a new key is timed
//   gauge->SetTime(now - key_start);        // each frame
//   gauge->SetCounts(total, e, d, c, b, a); // the result display

#include <array>
#include <cstdint>

#include "modes/tutorial/page_player.h"

namespace kwal {

enum TimeGaugePage : std::int32_t {
  kGaugeEmpty = 0,
  kGaugeFull = 1,
  kGaugeTiming = 2,  // 2 to 5: the time lies in band A, B, C or D
  kGaugeTimeOut = 6,
  kGaugeHeld = 7,
  kGaugeEnd = 8,
  kGaugeResult = 9,
  kGaugeResultFirst = 10,  // 10 to 14: bands A to E in turn
  kGaugeResultFull = 15,
  kGaugeResultDone = 16,
};

inline constexpr std::int32_t kGaugeTickSound = 0x430EA9;
inline constexpr std::int32_t kGaugeBandFrames = 180;
inline constexpr std::int32_t kGaugeGrowFrames = 120;

class timeGaugeTask final : public tutorialCtrlTask {
 public:
  enum class Mode { kRunning, kHolding, kResult };

  timeGaugeTask();
  void PageHook() override;

  void SetPos(float new_x, float new_y, float new_z);
  void SetGaugePage(std::int32_t new_page);
  // The awaited key's time so far.
  void SetTime(std::uint32_t ms);
  void SetCounts(int new_total, int e, int d, int c, int b, int a);

  Mode mode = Mode::kRunning;
  std::int32_t frame_counter = 0;
  float x = 140.0f, y = 250.0f, z = 0.0001f;
  float width = 380.0f, height = 32.0f;
  int total = 0;
  // Keys per band and the segments' widths, in the order E, D, C, B, A; the
  // edges run from 0 to the inner width.
  std::array<int, 5> counts{};
  std::array<float, 5> widths{};
  std::array<float, 6> edges{};

 private:
  void StepRunning();
  void StepHolding();
  void StepResult();
  void DrawFrame() const;
  void DrawTimingBars() const;
  void DrawSegment(int segment, float fraction) const;
};

// A new gauge in the running task's list, at page 0.
timeGaugeTask* CreateTimeGauge();

}  // namespace kwal
