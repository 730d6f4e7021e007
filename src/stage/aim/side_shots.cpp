// A side's shot from its aim cursor: whether the side fired this frame, and
// the aim the shot takes.
#include "app/input/pads.h"
#include "stage/aim/aim_cursors.h"
#include "stage/collision/aim_view.h"
#include "stage/play/stage_play_scene.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

int Side(int side) { return side == 1 ? 1 : 0; }

}  // namespace

bool SideFiredThisFrame(int side) {
  side = Side(side);
  const GunRecord& gun = GetGunRecord(side);
  const int pad = GetPlayerPad(side);
  const bool light_gun = pad >= 0 && IsGunPad(pad);
  return (light_gun ? gun.gun_trigger : gun.trigger) != 0;
}

void StoreSideAimRay(int side) {
  side = Side(side);
  const GunRecord& gun = GetGunRecord(side);
  PlayerSideRecord& record = GetSideRecord(side);
  // The cursor's y grows down the screen; the aim's grows upwards, as the
  // shots that the typing aims at a target (`FireShotAt`) have it.
  record.aim_x = gun.x;
  record.aim_y = -gun.y;
  SetSideAimView(side, record.aim_x, record.aim_y);
  SetFlashlightAim(record.aim_x, record.aim_y);
}

}  // namespace kwal
