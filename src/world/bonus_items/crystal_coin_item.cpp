// `CCrystalCoinItem`: fifteen hits take it; each pays 100 points, shows
// on the side's climbing repeat notice, gives a new word and sets the coin
// spinning for three turns.
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "gamestate/items.h"
#include "gamestate/play_event_counts.h"
#include "gamestate/typing_stats.h"
#include "stage/display/bonus_disp.h"
#include "stage/player/player_services.h"
#include "typing/word_box_commands.h"
#include "world/bonus_items/bonus_item_classes.h"

namespace kwal {
namespace {

constexpr std::int16_t kModel = 66;
constexpr std::int32_t kHitSound = 0x5D0EA9;
constexpr std::int32_t kTakenSound = 0x420EA9;
constexpr std::int32_t kCollectionId = 39;
constexpr std::int32_t kPointsPerHit = 100;
constexpr std::uint8_t kHitsToTake = 15;
constexpr std::int32_t kSpinSpeed = 0x2000;
constexpr std::int32_t kSpinSlowing = 128;
constexpr std::int32_t kSpinTimer = 60;
constexpr std::int32_t kFullTurn = 0xFFFF;
constexpr std::uint8_t kSpinTurns = 3;
constexpr std::int32_t kTurnPerFrame = 384;

}  // namespace

CCrystalCoinItem::CCrystalCoinItem(const Vec3& at) : CBonusItemBase(2.0f, at) {
  // Triples the five seconds set by the base, to leave time for fifteen words.
  lifetime *= 3;
  position.y += 2.0f;
  model = kModel;
  if (word_box_id >= 0) SetWordBoxFlags(word_box_id, kBonusItemRepeatBoxFlags);
}

void CCrystalCoinItem::Hit(int side) {
  CountBonusItemTaken();
  PlaySe(kHitSound);
  ++GetSideRecord(side).hits_this_frame;
  CreateBonusDisp(kBonusDispRepeatedPoints, kPointsPerHit, side);
  ++hit_count;
  hit_this_frame = 1;
  spinning = 1;
  spin_turns = 0;
  spin_speed = kSpinSpeed;
  spin_timer = kSpinTimer;
  if (hit_count >= kHitsToTake) {
    PlaySe(kTakenSound);
    CountItemPickup();
    // SetTaken and not MarkTaken, since the hit and the taking were already counted at the top.
    SetTaken(side);
    CollectBonusItem(kCollectionId, side);
    return;
  }
  GetPlayerTypingStats(side).score += kPointsPerHit;
  ResetWord();
}

// The speed falls from 8192 by 128 for 60 frames and then stays at 512, so the coin still creeps
// on to its stopping point. The first three crossings of a multiple of kFullTurn are counted and
// the fourth stops the spin at angle 0. From rest the crossings come at frames 9, 19, 33 and 70. A
// new hit restarts speed and count but keeps the angle, so the coin does not jump.
void CCrystalCoinItem::Spin() {
  if (spinning == 0) return;
  if (spin_timer > 0) {
    --spin_timer;
    spin_speed -= kSpinSlowing;
  }
  const std::int32_t before = spin_angle;
  spin_angle += spin_speed;
  if (spin_angle / kFullTurn == before / kFullTurn) return;
  if (spin_turns >= kSpinTurns) {
    spin_angle = 0;
    spinning = 0;
  } else {
    ++spin_turns;
  }
}

void CCrystalCoinItem::Ctrl() {
  if (taken != 0) return;
  hit_this_frame = 0;
  // Both sides may hit in one frame, but once side 0 lands the taking hit, side 1's is not looked
  // at.
  for (int side = 0; side < 2 && taken == 0; ++side) {
    if (HitBy(side)) Hit(side);
  }
  if (hit_this_frame == 0) Spin();
  // The slow turn goes on during the spin and takes about 171 frames a round; Put adds the two
  // angles.
  turning_yaw = (turning_yaw + kTurnPerFrame) & 0xFFFF;
}

void CCrystalCoinItem::Put() {
  if (taken != 0) {
    PutPickUpEffect();
    return;
  }
  if (BlinkVisible()) PutModelTurned(model, turning_yaw + spin_angle);
}

}  // namespace kwal
