#pragma once
// The Ebitans' scrolling skin: while one of these lives, the coordinates of
// the third texture stage (the enemy effects' stage, where the crawlers'
// models carry their ooze layer) move by (0, scroll), so the draws made
// meanwhile show that layer slid along over the still skin; the stage is
// put back to the identity after. Only the scroll's fractional part
// matters to a wrapping texture.

namespace kwal {

class ScopedTextureScroll {
 public:
  explicit ScopedTextureScroll(float scroll);
  ~ScopedTextureScroll();
  ScopedTextureScroll(const ScopedTextureScroll&) = delete;
  ScopedTextureScroll& operator=(const ScopedTextureScroll&) = delete;
};

// The step the scroll takes each frame.
inline constexpr float kTextureScrollStep = 0.004f;

}  // namespace kwal
