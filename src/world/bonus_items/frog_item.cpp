// `CFrogItem`: a croaking frog; the first hit takes it for 1000 points.
#include "app/sound/sound_effects.h"
#include "gamestate/items.h"
#include "gamestate/play_event_counts.h"
#include "stage/display/bonus_disp.h"
#include "stage/player/player_services.h"
#include "world/bonus_items/bonus_item_classes.h"

namespace kwal {
namespace {

constexpr std::int16_t kModelSet = 75;
constexpr std::int32_t kMotion = 131;
constexpr std::int32_t kCroakSound = 0x600EA9;
constexpr std::int32_t kTakenSound = 0x420EA9;
constexpr std::int32_t kPoints = 1000;
constexpr std::int32_t kCollectionId = 36;

}  // namespace

CFrogItem::CFrogItem(const Vec3& at) : CMotionItemBase(kModelSet, kMotion, 1.0f, at) {}

void CFrogItem::Ctrl() {
  if (taken != 0) return;
  // The croak repeats at each restart of the motion; the first one is played by SpawnFrogItem.
  LoopMotion(kCroakSound);
  // Side 0 is asked first and the return ends the search, so when both sides hit in the same
  // frame, side 0 alone gets the points and the collection entry.
  for (int side = 0; side < 2; ++side) {
    if (!HitBy(side)) continue;
    MarkTaken(side, true);
    PlaySe(kTakenSound);
    CountItemPickup();
    CreateBonusDisp(kBonusDispPoints, kPoints, side);
    CollectBonusItem(kCollectionId, side);
    return;
  }
}

}  // namespace kwal
