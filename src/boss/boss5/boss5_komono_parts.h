#pragma once
// What the fifth boss's companion files share: the frame unit of their
// motions, the placement record's position, the facing of camera-turned
// sprites, the play style and the minion table's slots.

#include <cstdint>
#include <span>

#include "engine/math_types.h"

namespace kwal {

class Boss5KomonoTask;

// The motion frame unit (1 when unset).
float FrameFactor();
// The position (three floats at byte 8) of a placement record; the origin
// for a record shorter than 20 bytes.
Vec3 RecordPosition(std::span<const std::uint8_t> record);
// A matrix at `p`, rolled by `roll` and scaled, that turns its model toward
// the camera.
Matrix4 FacingCamera(const Vec3& p, std::int32_t roll, float scale);
// Both sides play together.
bool TwoPlayers();

// The minion table lets go of `task` in `slot` (nothing when another holds it).
void ForgetBoss5KomonoSlot(int slot, const Boss5KomonoTask* task);

}  // namespace kwal
