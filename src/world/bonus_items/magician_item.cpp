// `CMagicianItem`: a hat that hops in a zigzag, trailing four fading copies
// of itself; the first hit takes it for 2000 points.
#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "gamestate/items.h"
#include "gamestate/play_event_counts.h"
#include "stage/display/bonus_disp.h"
#include "stage/player/player_services.h"
#include "world/bonus_items/bonus_item_classes.h"

namespace kwal {
namespace {

constexpr std::int16_t kModel = 68;
constexpr std::int16_t kTrailModel = 69;
constexpr std::int32_t kAppearSound = 0x610EA9;
constexpr std::int32_t kAppearSoundAge = 30;
constexpr std::int32_t kHopSound = 0x620EA9;
constexpr std::int32_t kTakenSound = 0x400EA9;
constexpr std::int32_t kPoints = 2000;
constexpr std::int32_t kCollectionId = 40;
constexpr std::uint8_t kTrailGap = 2;  // the trail moves on every third frame
constexpr std::int32_t kPauseFrames = 10;
constexpr std::int32_t kHopFrames = 15;
constexpr float kHopSideways = 5.0f;
constexpr float kHopHeight = 15.0f;
constexpr std::array<float, 4> kTrailAlphas = {0.5f, 0.375f, 0.25f, 0.125f};
constexpr std::uint32_t kTrailBlend = 2304;
constexpr float kTrailStepBack = 0.01f;

}  // namespace

CMagicianItem::CMagicianItem(const Vec3& at) : CBonusItemBase(2.0f, at) {
  position.y += 2.0f;
  model = kModel;
  trail_model = kTrailModel;
  trail_countdown = kTrailGap;
  // Filled after the raise, so the copies start on the hat and not at the origin.
  trail.fill(position);
  sideways_left = static_cast<std::uint8_t>(NextRandom() & 1);
}

// One cycle is nine still frames and fifteen moving ones, as the tenth call of the pause already
// makes the first move. A hop covers 5 units sideways and 15 up or down. Two hops with opposite
// sides go up, the next two go down, so the hat is back at its starting place after four.
void CMagicianItem::Hop() {
  // The spare counter times the pause, then the hop.
  if (paused != 0) {
    if (++spare_counter < kPauseFrames) return;
    PlaySe(kHopSound);
    paused = 0;
    spare_counter = 0;
    const float sideways = (sideways_left != 0 ? -kHopSideways : kHopSideways) / kHopFrames;
    const float up = (vertical_down != 0 ? -kHopHeight : kHopHeight) / kHopFrames;
    // Sideways is a quarter turn from the way the hat faces.
    hop_velocity = YawDirection(angle_y + 0x4000, sideways);
    // Set after YawDirection, which returns a height of 0.
    hop_velocity.y = up;
  }
  position.x += hop_velocity.x;
  position.y += hop_velocity.y;
  position.z += hop_velocity.z;
  if (++spare_counter < kHopFrames) return;
  spare_counter = 0;
  paused = 1;
  if (hop_counter % 2 == 1) {
    vertical_down ^= 1;
    hop_counter = 0;
    sideways_left = static_cast<std::uint8_t>(NextRandom() & 1);
  } else {
    sideways_left ^= 1;
    ++hop_counter;
  }
}

void CMagicianItem::Ctrl() {
  if (taken != 0) return;
  if (age == kAppearSoundAge) PlaySe(kAppearSound);
  for (int side = 0; side < 2; ++side) {
    if (!HitBy(side)) continue;
    CountBonusItemTaken();
    PlaySe(kTakenSound);
    CountItemPickup();
    CreateBonusDisp(kBonusDispPoints, kPoints, side);
    // Passes false because the taking was counted above; true would count it twice.
    MarkTaken(side, false);
    CollectBonusItem(kCollectionId, side);
    return;
  }
  if (trail_countdown-- == 0) {
    trail_countdown = kTrailGap;
    // Shifts from the back, so each copy takes its neighbour's old place; from the front, all
    // would end up with the same one.
    for (std::size_t i = trail.size() - 1; i > 0; --i) trail[i] = trail[i - 1];
    trail[0] = position;
  }
  Hop();
}

void CMagicianItem::Put() {
  if (taken != 0) {
    PutPickUpEffect();
    return;
  }
  if (!BlinkVisible()) return;
  PutModelTurned(model, 0);
  for (std::size_t i = 0; i < trail.size(); ++i) {
    KzPushIdentity();
    KzTranslate(trail[i].x, trail[i].y, trail[i].z);
    KzRotateY(static_cast<Angle16>(angle_y));
    // Applied after the yaw, so copy i lies 0.01 * (i + 1) behind along the hat's own axis. Copies
    // that share the hat's place during a pause thus keep separate depths.
    KzTranslate(0.0f, 0.0f, -kTrailStepBack * static_cast<float>(i + 1));
    KzScale(scale, scale, scale);
    DrawModelAlpha(trail_model, kTrailAlphas[i], kTrailBlend);
    KzPopMatrix();
  }
}

}  // namespace kwal
