/*
 * Runs a sprite through the states off, set, shown and ended. Set arms the cue, Step derives state
 * and alpha from the owner's clock, and Draw uses what the last Step left, so each frame steps
 * before it draws.
 */
#include "stage/subtitles/movie_sprite_cue.h"

#include "render2d/sprite_put.h"

namespace kwal {
namespace {

constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr float kCueDepth = 0.0001f;

}  // namespace

void MovieSpriteCue::Reset() { *this = MovieSpriteCue{}; }

void MovieSpriteCue::Set(std::int32_t sprite_index, std::int32_t start_time, std::int32_t end_time,
                         std::int32_t fade_in_time, std::int32_t fade_out_time, float at_x, float at_y) {
  sprite = sprite_index;
  start = start_time;
  end = end_time;
  fade_in = fade_in_time;
  fade_out = fade_out_time;
  x = at_x;
  y = at_y;
  alpha = 1.0f;
  state = kCueSet;
}

void MovieSpriteCue::Step(std::int64_t now) {
  if (state == kCueOff) return;
  if (now >= start) state = kCueShown;
  // Tested after the start, so the end wins: a first step that is already past both times never
  // shows the sprite.
  if (now >= end) state = kCueEnded;
  if (state != kCueShown) return;
  alpha = 1.0f;
  // With start 1000 and fade_in 200, time 1050 gives alpha 0.25. A fade of 0 is skipped, which
  // avoids a division by zero, and the fade-in wins where the two overlap.
  if (fade_in > 0 && now < start + fade_in) {
    alpha = static_cast<float>(now - start) / static_cast<float>(fade_in);
  } else if (fade_out > 0 && now > end - fade_out) {
    alpha = static_cast<float>(end - now) / static_cast<float>(fade_out);
  }
}

void MovieSpriteCue::Draw() const {
  if (state != kCueShown) return;
  PutSprite(0, kAnchorTopLeft, sprite, x, y, kCueDepth, 1.0f, 1.0f, alpha);
}

}  // namespace kwal
