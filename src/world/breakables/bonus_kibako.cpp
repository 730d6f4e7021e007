/*
 * Runs a short bonus scene of boxes that are broken by typing their words. `PutBonusKibako` either
 * skips the scene by setting item flag 0, or spawns the boxes and one `TWait360`. The boxes and
 * the waiting task do not talk to each other: both watch the camera path for the same show time.
 * The flag is cleared when the scene is set up and set again when the wait ends, whether or not
 * any box was broken.
 */
#include "world/breakables/bonus_kibako.h"

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "engine/task_system.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_state.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "world/breakables/bonus_item_drop.h"
#include "world/breakables/komono_services.h"
#include "world/camera_point.h"
#include "world/props/broken_prop_puts.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

constexpr float kBoxRadius = 3.75f;
constexpr std::int32_t kBoxBreakAnimation = 5;
constexpr Vec3 kLookPoint = {411.0f, 126.0f, 12.0f};

struct BonusBoxRow {
  Vec3 position;
  std::int32_t yaw;
  std::int32_t item;
};
// Rows 0 to 6 serve the first kind of play and rows 7 to 9 the second. The last three stand where
// rows 2, 4 and 5 do but hold other items, so the two groups are not meant to be spawned together.
constexpr BonusBoxRow kBoxes[kBonusBoxCount] = {
    {{403.1491f, 120.0f, 44.641571f}, 0, 8},       {{404.23685f, 120.0f, 26.365423f}, 51882, 28},
    {{394.44614f, 120.0f, 16.792204f}, 59382, 26}, {{400.10306f, 120.0f, 35.72108f}, 63032, 9},
    {{427.08234f, 120.0f, 13.311033f}, 63658, 7},  {{419.46707f, 120.0f, 40.94285f}, 3546, 5},
    {{428.82297f, 120.0f, 34.63322f}, 0, 1},       {{394.44614f, 120.0f, 16.792204f}, 59382, 4},
    {{427.08234f, 120.0f, 13.311033f}, 63658, 2},  {{419.46707f, 120.0f, 40.94285f}, 3546, 3},
};

const BonusBoxRow& Row(std::int32_t index) {
  return kBoxes[index >= 0 && index < kBonusBoxCount ? index : 0];
}

void SetItemFlag0(std::int8_t value) { GetEventItemFlags()[0] = value; }

bool AtBoxPoint(float time) { return IsCameraAtPathPoint(CameraPoint{kBonusBoxPath, time}); }

}  // namespace

std::int32_t BonusBoxItemType(std::int32_t index) { return Row(index).item; }

TKomonoBonusKibako::TKomonoBonusKibako(std::int32_t box_index) : index(box_index), colli(kBoxRadius) {
  const BonusBoxRow& row = Row(box_index);
  box_matrix = kIdentityMatrix;
  MatrixTranslateVec(row.position, &box_matrix);
  MatrixRotateZYX(0, static_cast<Angle16>(row.yaw), &box_matrix, 0);
  // The row gives the foot of the box, so the centre lies one radius higher: 120 + 3.75 = 123.75.
  centre = {row.position.x, row.position.y + kBoxRadius, row.position.z};
  world = box_matrix;
}

// Moves from waiting to target to broken. A hit only changes the state; the break, the drop and
// the sound follow on the next call, through the default case.
void TKomonoBonusKibako::ctrl() {
  // The boxes are typed, never shot: the collision object is not registered.
  PlaceInCameraSpace(colli, centre, false);
  switch (state) {
    case kWaiting:
      if (AtBoxPoint(kBonusBoxShowTime)) {
        state = kTarget;
        // The word box is attached only at the show time, so a waiting box has no word to type.
        colli.AttachWordBox(kPropWordListKind);
        ShowWordBox(colli.word_box_id, true);
        EnableWordBox(colli.word_box_id, true);
        SetWordBoxFlags(colli.word_box_id, kPropWordBoxFlags);
      }
      break;
    case kTarget:
      if ((colli.flags & kColliHitWaits) != 0) state = kBroken;
      if (GetCameraPathProgress().path_id != kBonusBoxPath || AtBoxPoint(kBonusBoxGoneTime)) KillSelf();
      break;
    default:
      CreateBrokenDynamic(kBoxBreakAnimation, box_matrix);
      DropBonusItem(Row(index).item, box_matrix);
      PlaySe(kCardboardSound);
      KillSelf();
      break;
  }
}

void TKomonoBonusKibako::disp() {
  // A waiting box is drawn too. Once broken, the model gives way to the break animation.
  if (state < kBroken) DrawModelAt(kBonusBoxModel, box_matrix);
}

void TWait360::ctrl() {
  // The path time matters only for starting. Once `counter` has left 0, the wait runs on even if
  // the camera moves past that point.
  if (counter == 0 && !AtBoxPoint(kBonusBoxShowTime)) return;
  AddCameraLookPoint(kLookPoint, 1.0f, false);
  // Counts up before comparing, so the flag is set on the 360th counted frame, which still adds
  // its look point.
  if (++counter >= kBonusWaitFrames) {
    SetItemFlag0(1);
    KillSelf();
  }
}

// A route byte of 0x80 or more is negative as a signed byte, and a single one is enough to skip
// the scene. The flag is then set at once so that the script does not wait.
void PutBonusKibako(const PutBody&) {
  for (const std::uint8_t route : GetStagePlayGlobals().route_bytes) {
    if (static_cast<std::int8_t>(route) < 0) {
      SetItemFlag0(1);
      return;
    }
  }
  const bool second = IsSecondDropPlay();
  for (std::int32_t i = second ? 7 : 0; i <= (second ? 9 : 6); ++i) SpawnTask<TKomonoBonusKibako>(i);
  SetItemFlag0(0);
  SpawnTask<TWait360>();
}

}  // namespace kwal
