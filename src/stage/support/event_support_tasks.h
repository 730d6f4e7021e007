#pragma once
// Small tasks that serve the event script and the boss fights: the skip
// (spawn kind 15), the screen fades (spawn kind 16), a sound effect played
// for a limited time (`EVENT_SNDREQ3DTSK`), and the boss's life meter.

#include <array>
#include <cstdint>
#include <span>

namespace kwal {

// Spawners of kinds 15 and 16.
void CreateEvtCancelTask(std::span<const std::uint8_t> record);
void CreateFadeTask(std::span<const std::uint8_t> record);

// The fade of a fade record's parameter block: kind code 0 to 5 (3 to 5 are
// 0 to 2 timed also while paused), the white flag, the duration.
struct FadeParameters {
  int kind = 0;  // 0 fade in, 1 fade out, 2 model fade
  bool white = false;
  bool counted = true;  // only unpaused frames count
  std::int32_t duration = 0;
  std::array<std::uint8_t, 3> start_colour{};
};
FadeParameters ReadFadeParameters(std::span<const std::uint8_t> parameters);
// A colour channel of the model fade with `frames_left` of `duration` left:
// 255 at the start, the start colour's channel when the frames have run out.
std::int32_t ModelFadeChannel(std::uint8_t start, std::int32_t frames_left, std::int32_t duration);
// The fade's alpha with `frames_left` of `duration` left.
float FadeAlpha(int kind, std::int32_t frames_left, std::int32_t duration);

// The boss life block the bosses write: 1 to 4 parts and a total, 0 to 1,
// and whether the meter may show. A boss lowers `visible` while it plays a
// scene of its own (an entrance, a finale) and when it is beaten.
struct BossLife {
  std::int32_t part_count = 1;
  std::array<float, 4> parts{1.0f, 1.0f, 1.0f, 1.0f};
  float total = 1.0f;
  std::uint16_t visible = 0;
};
BossLife& GetBossLife();
// Creates the meter under the current task and fills the block (one part,
// every value 1, the meter visible).
void CreateBossLifeMeter();
// Whether the meter draws this frame: the boss lets it show, the stage is in
// a boss phase (`EVENT_BSFT`), no screen layer hides the play and the stage
// is not a mission's without a meter.
bool BossLifeMeterShows();
// The value a meter shows after one frame: a drop at once, a rise by 0.02.
float FollowLife(float shown, float target);

}  // namespace kwal
