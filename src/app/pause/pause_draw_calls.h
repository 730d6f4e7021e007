#pragma once
// The 2D calls through which the pause screens and the screen fade draw: the
// sprite put and the immediate sprite-block draw. They go to the real
// functions; a test may put its own in their place to see what is drawn.

#include <cstdint>

#include "render2d/sprite_put.h"
#include "render3d/quad_blocks.h"

namespace kwal {

struct PauseDrawCalls {
  void (*put_sprite)(int immediate, std::uint16_t anchor_flags, int sprite, float x, float y, float z,
                     float scale_x, float scale_y, float alpha);
  void (*put_sprite_ex)(std::uint32_t argb, std::int16_t rotation, int sprite, float x, float y, float z,
                        float scale_x, float scale_y, std::uint16_t anchor_flags, float alpha, int immediate);
  void (*put_sprite_def)(int immediate, std::uint16_t anchor_flags, const FreeSpriteDef* definition, float x,
                         float y, float z, float scale_x, float scale_y, float alpha);
  int (*draw_sprite_param)(const SpriteBlock* block);
};

const PauseDrawCalls& GetPauseDrawCalls();
// Null puts the real functions back.
void SetPauseDrawCalls(const PauseDrawCalls* calls);

}  // namespace kwal
