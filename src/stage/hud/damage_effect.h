#pragma once
// The damage effect that marks a side's half of the screen after a hit: a
// flip-book of consecutive models in front of the camera, chosen, scaled and
// turned by the kind of attack (the low byte of the attack code), with the
// kind's sound at the start and the side's next hurt voice in its fifth
// frame.

#include <cstdint>
#include <vector>

#include "stage/hud/hud_overlay_models.h"

namespace kwal {

struct SideDamageEffect;

// A damage kind's row: model base, scale with one and with two sides at the
// hit, frame count and sound key. Null for a kind the table does not hold.
struct DamageKindRow {
  int model_base;
  float scale_one_side;
  float scale_two_sides;
  int frames;
  std::int32_t sound;
};
const DamageKindRow* FindDamageKind(int kind);

// `StartDamageEffect`: unless one is active, the effect of the side's pending
// damage starts (60 frames). A kind the table does not hold shows nothing and
// plays no kind sound; the hurt voice still comes.
void StartDamageEffect(int side);
void StopDamageEffect(int side);
// `DrawDamageEffect`: one frame of the effect (not on stage 19).
void DrawDamageEffect(int side);

// The models the effect draws at its present frame.
std::vector<OverlayModelPlacement> DamageEffectModels(const SideDamageEffect& effect);

// The hurt voice the side would play next, by the player-count mode.
std::int32_t NextHurtVoice(int side, int player_count_mode, std::int32_t* index);

}  // namespace kwal
