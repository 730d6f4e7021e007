#pragma once
// `MovieSpriteCue`: a sprite shown over a movie from a start time to an end
// time (in the unit its owner steps it with: frames or milliseconds), fading
// in after the start and out before the end. The attract and movie scenes
// keep tables of them.

#include <cstdint>

namespace kwal {

inline constexpr std::int32_t kCueOff = 0;
inline constexpr std::int32_t kCueSet = 1;
inline constexpr std::int32_t kCueShown = 2;
inline constexpr std::int32_t kCueEnded = 3;

struct MovieSpriteCue {
  std::int32_t sprite = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t fade_in = 0;
  std::int32_t fade_out = 0;
  float x = 0.0f;
  float y = 0.0f;
  float alpha = 1.0f;
  std::int32_t state = kCueOff;

  void Reset();
  void Set(std::int32_t sprite_index, std::int32_t start_time, std::int32_t end_time,
           std::int32_t fade_in_time, std::int32_t fade_out_time, float at_x, float at_y);
  // The cue at time `now`: shown from its start, ended from its end.
  void Step(std::int64_t now);
  // Draws the sprite while shown (top-left anchored, depth 0.0001).
  void Draw() const;
};

}  // namespace kwal
