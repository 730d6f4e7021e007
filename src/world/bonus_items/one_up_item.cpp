// `C1UpItem`: a life (type 0) or extra time with points (types 1 to 3).
#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "gamestate/items.h"
#include "gamestate/stage_number.h"
#include "stage/display/bonus_disp.h"
#include "stage/player/player_services.h"
#include "world/bonus_items/bonus_item_classes.h"
#include "world/camera_point.h"

namespace kwal {
namespace {

constexpr std::int32_t kPickUpSound = 0x410EA9;
constexpr std::int32_t kCollectionId = 33;
constexpr std::int32_t kTurnPerFrame = 384;

struct OneUpRow {
  std::int16_t model;
  float raise;
  std::int32_t seconds;
  std::int32_t points;
};
constexpr std::array<OneUpRow, 4> kRows = {{
    {67, 2.0f, 0, 0},
    {60, 1.5f, 7, 100},
    {61, 2.0f, 15, 250},
    {62, 2.5f, 25, 500},
}};

// A type outside 0 to 3 gets row 0, the life row.
const OneUpRow& RowOf(std::int32_t type) { return kRows[type >= 0 && type < 4 ? type : 0]; }

// A time item of stage 2's ninth area goes once the camera has passed it.
constexpr std::uint16_t kShortLivedStage = 2;
constexpr std::uint16_t kShortLivedArea = 9;
constexpr float kShortLivedPathTime = 360.0f;

}  // namespace

// The type is clamped before it is stored, so the model, the raise and the reward follow the same
// row. An `item_type` of 5 is kept as 0: it shows model 67, is raised by 2.0 and gives a life.
C1UpItem::C1UpItem(std::int32_t item_type, const Vec3& at)
    : CBonusItemBase(2.0f, at), type(static_cast<std::uint8_t>(item_type >= 0 && item_type < 4 ? item_type : 0)) {
  model = RowOf(type).model;
  position.y += RowOf(type).raise;
}

// `Ctrl` passes this as the callback that rewards one side. A life shows the value `AddPlayerLife`
// returns, while a time item shows the figures of its row.
void C1UpItem::Reward(int side) {
  PlaySe(kPickUpSound);
  CountItemPickup();
  const OneUpRow& row = RowOf(type);
  if (type == 0) {
    CreateBonusDisp(kBonusDispLives, AddPlayerLife(side, 1), side);
  } else {
    // Play time is added in frames but shown in seconds: type 2 adds 15 * `FrameRate` and displays
    // 15.
    AddPlayTime(row.seconds * FrameRate);
    CreateBonusDisp(kBonusDispSeconds, row.seconds, side);
    CreateBonusDisp(kBonusDispPoints, row.points, side);
  }
  CollectBonusItem(kCollectionId, side);
}

void C1UpItem::Ctrl() {
  if (taken != 0) return;
  TakeByEverySideInPlay([this](int side) { Reward(side); });
  // The mask wraps the 16-bit angle: 65280 + 384 is 65664, which becomes 128. A life does not
  // turn.
  if (type != 0) angle_y = (angle_y + kTurnPerFrame) & 0xFFFF;
  if (type == 1 && GetStageNumber() == kShortLivedStage && GetSubStageNumber() == kShortLivedArea &&
      GetCameraPathProgress().time >= kShortLivedPathTime) {
    KillSelf();
  }
}

void C1UpItem::Put() {
  if (taken != 0) {
    PutPickUpEffect();
    return;
  }
  if (BlinkVisible()) PutModelTurned(model, 0);
}

}  // namespace kwal
