#pragma once
// `CopyGunAim`: each frame the player task copies a light gun's position
// into its side's aim. Only a coordinate the gun changed is copied, so the
// pad cursor's shots and any other writer of the aim keep their value until
// the gun moves. The last copied position is shared by both sides.

#include <cstdint>

#include "stage/aim/aim_cursors.h"
#include "stage/side_record.h"

namespace kwal {

void CopyGunAim(const GunRecord& gun, PlayerSideRecord& side);

// The last gun position copied, x and y.
std::int16_t& LastGunAimX();
std::int16_t& LastGunAimY();

}  // namespace kwal
