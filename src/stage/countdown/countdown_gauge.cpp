/*
 * Runs a countdown in frames and draws it as a dial with digits. Step lowers the frames left,
 * ViewCountdown turns them into digits, dial parts and a colour, and Draw queues one sprite per
 * part through Put. The textures are shared by all gauges through a user count, so each
 * ResetCountdownGauge or AddGaugeTextureUser needs its own DropGaugeTextureUser.
 */
#include "stage/countdown/countdown_gauge.h"

#include <array>
#include <cstddef>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "render3d/quads_2d.h"
#include "render3d/texture_loaders.h"
#include "stage/time_slow_overlay.h"

namespace kwal {
namespace {

// The gauge shares its pictures with the time-slow overlay's archive, in
// the same order, but loads its own set.
constexpr std::int32_t kFaceTexture = 0;
constexpr std::int32_t kFrameTexture = 1;
constexpr std::int32_t kTickTexture = 5;
constexpr std::int32_t kWedgeTexture = 6;
constexpr std::int32_t kLargeDigits = 8;
constexpr std::int32_t kPointTexture = 18;
constexpr std::int32_t kSmallDigits = 19;

constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kDialAnchor = 0x400F;
// Four of these steps wrap the 16-bit angle back to 0.
constexpr std::int16_t kQuarterTurn = -0x4000;
// A sixtieth of the 65536 units in a turn is 1092.27, cut to a whole number.
constexpr std::int16_t kSecondTurn = -1092;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

struct ColourStep {
  std::int32_t below;  // whole seconds
  std::uint32_t argb;
};
// The limits must rise, because the first one above the seconds left decides the colour: 7 seconds
// skips 5 and takes the entry for 10.
constexpr ColourStep kColours[] = {{5, 0xFFDC1E1E}, {10, 0xFFFFF000}, {20, 0xFF14E680}};
constexpr std::uint32_t kColourOtherwise = 0xFF0082FF;

std::array<KzTexture*, kCountdownTextureCount> g_textures{};
std::int32_t g_users = 0;

// Never 0, since ViewCountdown divides by it.
std::int32_t Rate() { return FrameRate > 0 ? FrameRate : 1; }

void Put(const CountdownGauge& gauge, std::int32_t index, float x, float y, float depth, std::uint32_t anchor,
         std::int16_t rotation, std::uint32_t argb) {
  KzTexture* texture = g_textures[static_cast<std::size_t>(index)];
  // A texture that failed to load leaves its part out and the rest of the gauge still draws.
  if (texture == nullptr) return;
  SpriteBlock block;
  KzSpriteSetTexture(&block, texture);
  block.x = static_cast<float>(gauge.x_offset) + x - 200.0f;
  block.y = static_cast<float>(gauge.y_offset) + y;
  block.depth = depth;
  block.rotation = rotation;
  block.flags = anchor;
  // A file's picture keeps its first row at the top: the block's default
  // coordinates would show it upside down.
  block.v0 = 1.0f;
  block.v1 = 0.0f;
  block.colour = argb & 0xFFFFFFu;
  block.alpha = static_cast<float>(argb >> 24) / 255.0f;
  KzQueueSpriteParam(&block);
}

}  // namespace

// At 60 frames a second, 2830 frames give 47 seconds with 10 frames over: 3 wedges, 2 ticks and 10
// * 100 / 60 = 16 hundredths.
CountdownView ViewCountdown(std::int32_t frames_left) {
  const std::int32_t rate = Rate();
  CountdownView view;
  view.seconds = frames_left > 0 ? frames_left / rate : 0;
  view.argb = kColourOtherwise;
  for (const ColourStep& step : kColours) {
    if (view.seconds < step.below) {
      view.argb = step.argb;
      break;
    }
  }
  std::int32_t dial = view.seconds % 60;
  // A whole minute shows a full dial of 4 wedges; only 0 seconds shows an empty one.
  if (dial == 0 && view.seconds != 0) dial = 60;
  view.wedges = dial / 15;
  view.ticks = dial % 15;
  const std::int32_t left = frames_left > 0 ? frames_left : 0;
  view.hundredths = (left % rate) * 100 / rate;
  // At 60 frames a second the division gives 98 here, so the extra one makes the clock read 99.99.
  if (frames_left == 5999) ++view.hundredths;
  return view;
}

int CountdownGauge::Start(std::int32_t frames) {
  if (active != 0) return 0;
  active = 1;
  frames_left = frames;
  return 1;
}

void CountdownGauge::Stop() {
  active = 0;
  frames_left = 0;
}

void CountdownGauge::Step() {
  if (active == 0 || !IsTopStateBelow(1)) return;
  // A gauge that is already at 0, for instance after a penalty, also stops here on its next step.
  if (--frames_left <= 0) Stop();
}

void CountdownGauge::TakePenalty() {
  frames_left -= kCountdownPenaltyFrames;
  // The penalty stops at 0 but leaves the gauge active; Step is what ends it.
  if (frames_left < 0) frames_left = 0;
}

void CountdownGauge::SetOffset(std::int32_t x, std::int32_t y) {
  x_offset = x;
  y_offset = y;
}

void CountdownGauge::Draw() {
  if (active == 0) return;
  const CountdownView view = ViewCountdown(frames_left);
  Put(*this, kFrameTexture, 240.0f, 408.0f, kDepth, 0, 0, kWhite);
  // The angle carries over from the wedges to the ticks, so the first tick starts where the last
  // wedge ended.
  std::int16_t turn = 0;
  for (std::int32_t i = 0; i < view.wedges; ++i) {
    Put(*this, kWedgeTexture, 360.0f, 392.0f, kDepth, kDialAnchor, turn, view.argb);
    turn = static_cast<std::int16_t>(turn + kQuarterTurn);
  }
  for (std::int32_t i = 0; i < view.ticks; ++i) {
    Put(*this, kTickTexture, 360.0f, 392.0f, kDepth + 0.01f * static_cast<float>(i), kDialAnchor, turn,
        view.argb);
    turn = static_cast<std::int16_t>(turn + kSecondTurn);
  }
  Put(*this, kFaceTexture, 320.0f, 352.0f, kDepth, 0, 0, kWhite);
  // The frame and dial are already queued, so only the digits vanish, for 5 of every 10 draws. The
  // counter moves only while blink is set.
  if (blink != 0 && blink_counter++ % 10 < 5) return;
  const std::int32_t s = view.seconds;
  const std::int32_t thousands = s / 1000 % 10;
  const std::int32_t hundreds = s / 100 % 10;
  if (thousands != 0) Put(*this, kLargeDigits + thousands, 216.0f, 376.0f, kDepth, 0, 0, view.argb);
  // A zero in the hundreds is dropped unless a thousands digit stands before it: 1005 shows all
  // four digits, while 5 shows as 05.
  if (hundreds != 0 || thousands != 0) Put(*this, kLargeDigits + hundreds, 240.0f, 376.0f, kDepth, 0, 0, view.argb);
  Put(*this, kLargeDigits + s / 10 % 10, 264.0f, 376.0f, kDepth, 0, 0, view.argb);
  Put(*this, kLargeDigits + s % 10, 288.0f, 376.0f, kDepth, 0, 0, view.argb);
  Put(*this, kPointTexture, 312.0f, 364.0f, kDepth, 0, 0, view.argb);
  Put(*this, kSmallDigits + view.hundredths / 10 % 10, 328.0f, 392.0f, kDepth, 0, 0, view.argb);
  Put(*this, kSmallDigits + view.hundredths % 10, 344.0f, 392.0f, kDepth, 0, 0, view.argb);
}

void ResetCountdownGauge(CountdownGauge* gauge) {
  *gauge = CountdownGauge{};
  AddGaugeTextureUser();
}

void AddGaugeTextureUser() {
  if (g_users++ > 0) return;
  for (std::int32_t i = 0; i < kCountdownTextureCount; ++i) {
    KzTexture* texture = LoadTextureFile(kTimeSlowArchive, TimeSlowTextureMember(i));
    // The remaining entries stay null, and no new attempt is made until the user count has gone
    // back to 0.
    if (texture == nullptr) break;
    g_textures[static_cast<std::size_t>(i)] = texture;
  }
}

void DropGaugeTextureUser() {
  if (g_users <= 0) return;
  if (--g_users > 0) return;
  for (KzTexture*& texture : g_textures) {
    if (texture != nullptr) KzTextureRelease(texture);
    // Cleared so that Put skips it and the next first user starts from an empty set.
    texture = nullptr;
  }
}

std::int32_t GaugeTextureUsers() { return g_users; }

bool IsGaugeTextureLoaded(std::int32_t index) {
  return index >= 0 && index < kCountdownTextureCount && g_textures[static_cast<std::size_t>(index)] != nullptr;
}

}  // namespace kwal
