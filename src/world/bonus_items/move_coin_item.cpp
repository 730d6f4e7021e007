// `CMoveCoinItem`: a coin that flies along the key tracks of its FCV data
// block from the broken prop's transform; every side in play takes it.
#include <cmath>

#include "app/scenes/game_globals.h"
#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "enemy/flock/flock_common.h"
#include "engine/matrix_stack.h"
#include "gamestate/items.h"
#include "stage/display/bonus_disp.h"
#include "stage/player/player_services.h"
#include "world/bonus_items/bonus_item_classes.h"
#include "world/bonus_items/coin_models.h"
#include "world/effects/fcv_data.h"

namespace kwal {
namespace {

constexpr std::int32_t kPickUpSound = 0x400EA9;
struct CoinRow {
  std::int16_t model;
  std::int32_t fcv_block;
  std::int32_t points;
  std::int32_t collection_id;
};
// A coin's model is not its path's number: as model ids 576 and 577 are
// frames of the damage flip-book (one model per id), and a coin drawn by
// them showed a claw mark.
constexpr std::array<CoinRow, 2> kRows = {{{kGoldCoinModel, 576, 300, 38}, {kSilverCoinModel, 577, 200, 37}}};

// Degrees of the rotation track as 16-bit angles.
std::int32_t DegreesToAngle(float degrees) {
  return static_cast<std::int32_t>(std::lround(degrees * 65535.0f / 360.0f)) & 0xFFFF;
}

}  // namespace

CMoveCoinItem::CMoveCoinItem(std::int32_t coin_type, const Matrix4& spawn)
    : CBonusItemBase(2.0f, {spawn.m[3][0], spawn.m[3][1], spawn.m[3][2]}),
      type(static_cast<std::uint8_t>(coin_type == 1 ? 1 : 0)),
      spawn_transform(spawn) {
  const CoinRow& row = kRows[type];
  model = row.model;
  static_cast<void>(SetPath(LoadFcvData(row.fcv_block)));
}

bool CMoveCoinItem::SetPath(std::span<const float> block) {
  path = {};
  path_time = 0.0f;
  has_path = SetupFcvTracks(block, &path);
  FollowPath();
  return has_path;
}

void CMoveCoinItem::FollowPath() {
  if (!has_path) return;
  const FcvVec3 keyed = EvalVecTrack(&path.position, path_time);
  position = TransformPoint(spawn_transform, {keyed.x, keyed.y, keyed.z});
  const FcvVec3 turn = EvalVecTrack(&path.rotation, path_time);
  angle_x = DegreesToAngle(turn.x);
  angle_y = DegreesToAngle(turn.y);
  angle_z = DegreesToAngle(turn.z);
}

void CMoveCoinItem::Ctrl() {
  if (taken != 0) return;
  const CoinRow& row = kRows[type];
  TakeByEverySideInPlay([&row](int side) {
    PlaySe(kPickUpSound);
    CountItemPickup();
    CreateBonusDisp(kBonusDispPoints, row.points, side);
    CollectBonusItem(row.collection_id, side);
  });
  if (taken != 0) return;
  path_time += 1.0f / (TimeScale > 0.0f ? TimeScale : 1.0f);
  FollowPath();
}

void CMoveCoinItem::Put() {
  if (taken != 0) {
    PutPickUpEffect();
    return;
  }
  if (!BlinkVisible()) return;
  // The prop's turn first, then the path's own.
  Matrix4 spawn_turn = spawn_transform;
  spawn_turn.m[3][0] = spawn_turn.m[3][1] = spawn_turn.m[3][2] = 0.0f;
  KzPushIdentity();
  KzTranslate(position.x, position.y, position.z);
  KzMultMatrix(spawn_turn);
  KzRotateY(static_cast<Angle16>(angle_y));
  KzRotateX(static_cast<Angle16>(angle_x));
  KzRotateZ(static_cast<Angle16>(angle_z));
  KzScale(scale, scale, scale);
  DrawModel(model);
  KzPopMatrix();
}

}  // namespace kwal
