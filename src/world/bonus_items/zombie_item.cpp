// `CZombieItem`: a doll that walks to its target point, arriving as its
// twelve seconds run out. Hits change its look (3 and 7), fell it (10) and
// take it at 15 for 3000 points; each hit before that gives a new word.
#include <cmath>

#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "engine/direction_angles.h"
#include "engine/random.h"
#include "gamestate/items.h"
#include "gamestate/play_event_counts.h"
#include "gamestate/stage_flow.h"
#include "stage/display/bonus_disp.h"
#include "stage/player/player_services.h"
#include "typing/word_box_commands.h"
#include "world/bonus_items/bonus_item_classes.h"

namespace kwal {
namespace {

constexpr std::int16_t kModelSet = 76;
constexpr std::int32_t kMotion = 132;
constexpr float kRaise = 1.3f;
constexpr std::int32_t kLifeSeconds = 12;
constexpr std::int32_t kWalkSound = 0x630EA9;
constexpr std::int32_t kWalkStopSound = 0x640EA9;
constexpr std::int32_t kHitSound = 0x650EA9;
constexpr std::int32_t kChangeSound = 0x660EA9;
constexpr std::int32_t kTakenSound = 0x420EA9;
constexpr std::array<std::int32_t, 3> kMoans = {0x670EA9, 0x680EA9, 0x690EA9};
constexpr std::int32_t kMoanGap = 120;
constexpr std::int32_t kWalkingPhase = 2;
constexpr std::int32_t kPoints = 3000;
constexpr std::int32_t kCollectionId = 41;
constexpr std::uint8_t kFirstChangeHits = 3;
constexpr std::uint8_t kSecondChangeHits = 7;
constexpr std::uint8_t kFallHits = 10;
constexpr std::uint8_t kHitsToTake = 15;
constexpr std::int32_t kFallFrames = 50;
constexpr float kFallReach = 2.0f;
constexpr std::int32_t kFallPitchStep = 327;
constexpr std::int32_t kWobbleStep = 128;
constexpr std::int32_t kWobbleLimit = 2048;

}  // namespace

// Sets up a walk in a straight line at constant speed. Heading and speed are worked out once here,
// and `Ctrl` only repeats the step.
CZombieItem::CZombieItem(const Vec3& at, const Vec3& target, float model_scale)
    : CMotionItemBase(kModelSet, kMotion, model_scale, at), target_point(target) {
  // A negative id means there is no word box to set flags on.
  if (word_box_id >= 0) SetWordBoxFlags(word_box_id, kBonusItemRepeatBoxFlags);
  position.y += kRaise * model_scale;
  lifetime = kLifeSeconds * FrameRate;
  const float dx = target.x - position.x;
  const float dz = target.z - position.z;
  // The distance is measured on the ground plane, so a height difference to the target does not
  // change the speed. A target 24 units away gives 24 / (12 * `FrameRate`) a frame, which is 2
  // units a second.
  walk_speed = std::sqrt(dx * dx + dz * dz) / static_cast<float>(lifetime);
  angle_y = VecToYawPitch(dx, 0.0f, dz).yaw;
  PlaySe(kWalkSound);
  walk_sound_on = 1;
}

// The stop sound is played here whatever ended the item, even with `walk_sound_on` still set.
CZombieItem::~CZombieItem() { PlaySe(kWalkStopSound); }

// Counts one hit, then picks its effect from the new total. The hit that takes the item returns
// early, so it gets no new word; the other hits end in `ResetWord`.
void CZombieItem::Hit(int side) {
  CountBonusItemTaken();
  ++hit_count;
  ++GetSideRecord(side).hits_this_frame;
  if (hit_count >= kHitsToTake) {
    PlaySe(kTakenSound);
    PlaySe(kWalkStopSound);
    walk_sound_on = 0;
    CountItemPickup();
    CreateBonusDisp(kBonusDispPoints, kPoints, side);
    SetTaken(side);
    CollectBonusItem(kCollectionId, side);
    return;
  }
  // The count rises by one a hit, so each of these exact matches comes up once and no look change
  // is repeated.
  if (hit_count == kFirstChangeHits) {
    SelectSlotPart(2, 8);
    PlaySe(kChangeSound);
  } else if (hit_count == kSecondChangeHits) {
    SelectSlotPart(2, 7);
    PlaySe(kChangeSound);
  } else if (hit_count == kFallHits) {
    fallen = 1;
    fall_countdown = kFallFrames;
    // The fall is stored as two end points, so `StepFall` can place the doll without adding up
    // rounding errors. It lands 2 units ahead along its heading and 0.3 lower (1.3 taken off, 1.0
    // added).
    fall_start = position;
    const Vec3 ahead = YawDirection(angle_y, kFallReach);
    fall_end = {position.x + ahead.x, position.y - kRaise + 1.0f, position.z + ahead.z};
    PlaySe(kChangeSound);
  } else {
    PlaySe(kHitSound);
  }
  ResetWord();
}

// Runs in place of the walking step once the doll is felled: first the fall, then a rocking motion
// for as long as it lies there.
void CZombieItem::StepFall() {
  if (fall_countdown > 0) {
    --fall_countdown;
    // The countdown is lowered first, so the share runs from 1/50 on the first step to exactly 1
    // on the last.
    const float done = static_cast<float>(kFallFrames - fall_countdown) / kFallFrames;
    position = {fall_start.x + (fall_end.x - fall_start.x) * done, fall_start.y + (fall_end.y - fall_start.y) * done,
                fall_start.z + (fall_end.z - fall_start.z) * done};
    // Fifty steps of 327 make 16350, just under the quarter turn of 16384.
    angle_x = (angle_x + kFallPitchStep) & 0xFFFF;
    return;
  }
  wobble_angle += kWobbleStep * wobble_direction;
  // The direction flips after the limit is passed. Going up in steps of 128, the angle reaches
  // 2176, turns, and is back at 2048 a frame later, which no longer counts as past the limit.
  if (wobble_angle > kWobbleLimit || wobble_angle < -kWobbleLimit) wobble_direction = -wobble_direction;
  angle_z = wobble_angle & 0xFFFF;
}

// Keeps the walk sound in step with the play phase. `walk_sound_on` remembers what was last
// played, so start and stop sounds come only on a change. Moans need the walk sound on and come
// every 120 frames of `age`, but not at age 0.
void CZombieItem::StepSounds() {
  if (walk_sound_on != 0 && age % kMoanGap == 0 && age != 0) {
    PlaySe(kMoans[static_cast<std::size_t>(NextRandom() % 3)]);
  }
  const bool walking_phase = GetModeStageValues().play_phase == kWalkingPhase;
  // The stop sound plays once, when the walk stops, not on every frame
  // of a held play.
  if (!walking_phase && walk_sound_on != 0) {
    PlaySe(kWalkStopSound);
    walk_sound_on = 0;
  } else if (walking_phase && walk_sound_on == 0) {
    PlaySe(kWalkSound);
    walk_sound_on = 1;
  }
}

// A felled doll no longer walks but can still be hit, which is how the count gets from 10 to 15.
void CZombieItem::Ctrl() {
  if (taken != 0) return;
  LoopMotion(0);
  if (fallen != 0) {
    StepFall();
  } else {
    const Vec3 step = YawDirection(angle_y, walk_speed);
    position.x += step.x;
    position.z += step.z;
  }
  // The loop stops as soon as one side takes the item, so side 1 cannot hit a doll that side 0
  // took in the same frame.
  for (int side = 0; side < 2 && taken == 0; ++side) {
    if (HitBy(side)) Hit(side);
  }
  if (taken == 0) StepSounds();
}

}  // namespace kwal
