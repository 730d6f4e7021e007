#pragma once
// The countdown clock of the word-quiz and drill modes: the look of the
// time-mode play clock (a dial of quarter wedges and second ticks, seconds
// and hundredths in digits, a colour by the time left). The mode owns the
// gauge; the 29 textures are shared by every gauge under a user count.

#include <cstdint>

namespace kwal {

inline constexpr std::int32_t kCountdownTextureCount = 29;
// One penalty takes five seconds at 60 Hz.
inline constexpr std::int32_t kCountdownPenaltyFrames = 300;

struct CountdownGauge {
  std::int32_t active = 0;  // 1 while counting
  std::int32_t frames_left = 0;
  std::uint8_t blink = 0;  // the digits blink while set
  std::int32_t blink_counter = 0;
  std::int32_t x_offset = 0;
  std::int32_t y_offset = 0;

  // 0 (and nothing changes) when already counting; else counts from `frames`.
  int Start(std::int32_t frames);
  void Stop();
  // One frame down while counting and not paused; the gauge stops at 0.
  void Step();
  void TakePenalty();
  void SetOffset(std::int32_t x, std::int32_t y);
  // Queues the dial and the digits (nothing while stopped).
  void Draw();
};

// What a gauge shows, worked out from its frames left.
struct CountdownView {
  std::int32_t seconds = 0;
  std::uint32_t argb = 0;  // alpha in the top byte, then red, green, blue
  std::int32_t wedges = 0;  // quarter wedges of the dial
  std::int32_t ticks = 0;   // second ticks after the wedges
  std::int32_t hundredths = 0;
};
CountdownView ViewCountdown(std::int32_t frames_left);

// Clears the record, then adds a texture user.
void ResetCountdownGauge(CountdownGauge* gauge);
// The first user loads the 29 textures (stopping at the first that fails);
// the last drop releases them.
void AddGaugeTextureUser();
void DropGaugeTextureUser();
std::int32_t GaugeTextureUsers();
bool IsGaugeTextureLoaded(std::int32_t index);

}  // namespace kwal
