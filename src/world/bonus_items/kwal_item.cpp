// `CKwalItem`: a collectible, taken at once by every side in play; it goes
// into the side's collection and fades where it was taken.
#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "engine/matrix_stack.h"
#include "gamestate/items.h"
#include "gamestate/model_ids.h"
#include "stage/player/player_services.h"
#include "world/bonus_items/bonus_item_classes.h"

namespace kwal {
namespace {

constexpr std::int32_t kPickUpSound = 0x420EA9;
constexpr std::int32_t kFadeFrames = 60;
constexpr std::int32_t kTurnCycle = 160;
constexpr std::int32_t kTurnStep = 256;
constexpr std::uint32_t kFadeBlend = 6400;

}  // namespace

CKwalItem::CKwalItem(std::int32_t id, const Vec3& at) : CBonusItemBase(1.0f, at), item_id(id) {
  model = static_cast<std::int16_t>(GetItemModelId(id));
}

void CKwalItem::Ctrl() {
  if (taken != 0) {
    if (++fade_frames > kFadeFrames) KillSelf();
    return;
  }
  TakeByEverySideInPlay([this](int side) {
    PlaySe(kPickUpSound);
    CountItemPickup();
    CollectBonusItem(item_id, side);
  });
}

void CKwalItem::Put() {
  const bool fading = taken != 0;
  if (!fading && blinking != 0 && blink_phase == 0) return;
  const Vec3& at = fading ? taken_position : position;
  KzPushIdentity();
  KzTranslate(at.x, at.y, at.z);
  // Its own age turns it; the fade counts the frames since it was taken.
  KzRotateY(static_cast<Angle16>(age % kTurnCycle * kTurnStep));
  KzScale(scale, scale, scale);
  if (fading) {
    DrawModelAlpha(model, 1.0f - static_cast<float>(fade_frames) / kFadeFrames, kFadeBlend);
  } else {
    DrawModel(model);
  }
  KzPopMatrix();
}

}  // namespace kwal
