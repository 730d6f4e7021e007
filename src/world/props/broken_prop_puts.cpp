/*
 * Plays what is left of a broken prop, as an animated model that fades after its last frame or as
 * an effect that runs once, and ends the task afterwards.
 */
#include "world/props/broken_prop_puts.h"

#include "app/scenes/game_globals.h"
#include "engine/matrix_stack.h"
#include "engine/task_system.h"

namespace kwal {

TBRK_DYN::TBRK_DYN(std::int32_t animation, const Matrix4& place) : DynamicClass(animation) { world = place; }

void TBRK_DYN::ctrl() {
  if (time < end_time) {
    AdvanceTime(1.0f, true, TimeScale);
    return;
  }
  // Counts only once the animation has reached its end; a count of 10 draws at alpha 0.75.
  if (++fade_count >= kBrokenFadeFrames) KillSelf();
}

void TBRK_DYN::disp() {
  DrawAlpha(world, static_cast<float>(kBrokenFadeFrames - fade_count) / kBrokenFadeFrames);
}

TBRK_FCV::TBRK_FCV(std::int32_t effect_id, const Matrix4& place) {
  world = place;
  effect.Setup(effect_id);
}

void TBRK_FCV::ctrl() {
  effect.Step();
  if (effect.AdvanceOnce(1.0f)) {
    // The instances are released before the task ends.
    effect.ReleaseInstances();
    KillSelf();
  }
}

void TBRK_FCV::disp() {
  KzLoadMatrix(&world);
  effect.Draw();
}

TBRK_DYN* CreateBrokenDynamic(std::int32_t animation, const Matrix4& place) {
  return SpawnTask<TBRK_DYN>(animation, place);
}

TBRK_FCV* CreateBrokenEffect(std::int32_t effect, const Matrix4& place) {
  return SpawnTask<TBRK_FCV>(effect, place);
}

}  // namespace kwal
