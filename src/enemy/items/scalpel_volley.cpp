/*
 * Flies four scalpels as one target with one position, one hit and one word, giving each its own
 * matrix only when drawing. The base class moves the volley and calls Spin after each step to turn
 * it along its path; Disp then places the four behind one another and keeps their matrices. Those
 * matrices are what Break drops as pieces and what StickStep leaves behind as fading copies.
 * HitSide swaps the flight for StickStep, which lets the rear scalpels close up before the task
 * ends.
 */
#include "enemy/items/scalpel_volley.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_entries.h"
#include "enemy/items/fade_copy_task.h"
#include "enemy/items/item_services.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/play_event_counts.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

constexpr std::int32_t kScalpelModel = 3592;
constexpr float kScalpelScale = 1.5f;
constexpr Vec3 kScalpelOffsets[kVolleyScalpels] = {
    {0, 0, 0}, {0.5f, 0.5f, -8}, {-0.8f, -0.2f, -16}, {0.2f, -0.4f, -24}};
constexpr std::int32_t kScalpelYaws[kVolleyScalpels] = {0, 910, -910, 910};
// These are the z offsets of kScalpelOffsets with the sign turned, so a scalpel that has caught up
// fully is drawn at z -8 + 8 = 0, level with the first. Change the two tables together.
constexpr float kStuckDistance[kVolleyScalpels] = {0, 8, 16, 24};
constexpr std::int32_t kLaunchEffect = 79;

bool FirstSoundStage(int stage) { return stage == 2 || stage == 38 || stage == 39; }
bool SecondSoundStage(int stage) { return stage == 3 || stage == 40 || stage == 41; }

}  // namespace

zm06ThrowMesu::zm06ThrowMesu(int thrown_side) : throwAttackItemTask(kScalpelVolleyKind, thrown_side, 1, -1) {
  angle_x = angle_y = angle_z = 0;
  previous_position = position;
  for (Matrix4& matrix : scalpel_matrix) matrix = saved_matrix;
  CountScalpelVolleyThrown();
}

// The heading comes from the distance really covered since the last call, so it follows any bend
// in the path. previous_position may be updated only after the difference is taken.
void zm06ThrowMesu::Spin() {
  const Vec3 travel{position.x - previous_position.x, position.y - previous_position.y,
                    position.z - previous_position.z};
  const YawPitch direction = VecToYawPitch(travel.x, travel.y, travel.z);
  angle_y = direction.yaw;
  angle_x = direction.pitch;
  previous_position = position;
  for (std::int32_t& r : roll) r += roll_speed;
}

void zm06ThrowMesu::Disp() {
  KzLoadIdentity();
  KzTranslate(position.x + row->offset.x, position.y + row->offset.y, position.z + row->offset.z);
  KzRotateY(static_cast<Angle16>(angle_y));
  KzRotateX(static_cast<Angle16>(angle_x));
  KzRotateZ(static_cast<Angle16>(angle_z));
  KzStoreMatrix(&saved_matrix);
  for (int i = 0; i < kVolleyScalpels; ++i) {
    KzLoadMatrixFrom(saved_matrix);
    const Vec3& offset = kScalpelOffsets[i];
    KzTranslate(offset.x, offset.y, offset.z + catch_up[i]);
    KzRotateY(static_cast<Angle16>(kScalpelYaws[i]));
    // The sine of three times the roll swings the scalpel up to 2048 angle units, a thirty-second
    // of a turn, to either side as it tumbles.
    KzRotateZ(
        static_cast<Angle16>(static_cast<std::int32_t>(KzSin(static_cast<Angle16>(3 * roll[i])) * 2048.0f)));
    KzRotateX(static_cast<Angle16>(roll[i]));
    // Stored before the scaling, so the pieces and copies made from this matrix do not carry the
    // 1.5 scale.
    KzStoreMatrix(&scalpel_matrix[i]);
    KzScale(kScalpelScale, kScalpelScale, kScalpelScale);
    DrawModel(kScalpelModel);
  }
}

// Replaces the base break entirely, so the row's break_sound is not played here: the sound depends
// on the stage, and stages in neither group get none.
void zm06ThrowMesu::Break() {
  if (row->reach_effect != 0) {
    const float floor = GroundHeightAt(position);
    for (const Matrix4& matrix : scalpel_matrix) Effects().CreateObjFallRot(row->reach_effect, matrix, floor);
  }
  const int stage = GetStageNumber();
  if (FirstSoundStage(stage)) PlaySe(0x201BA9);
  if (SecondSoundStage(stage)) PlaySe(0xE1EA9);
  CountScalpelVolleyBroken();
  platform::LogDebug("scalpel volley shot down in the air");
  KillSelf();
}

// The first scalpel has arrived; the others fly on into the screen. The
// volley is no target any more, so its word goes.
void zm06ThrowMesu::HitSide() {
  sticking = true;
  RemoveWordBox();
  // From here the flight step no longer runs, so the volley is not registered for hits again and
  // the side is not hurt a second time.
  SetState(this, &zm06ThrowMesu::StickStep, this);
}

// Each rear scalpel advances at the flight speed until it is level with the first. At 0.55 a frame
// the gaps of 8, 16 and 24 take 15, 30 and 44 calls, so the copies appear on the 44th.
void zm06ThrowMesu::StickStep() {
  bool all_arrived = true;
  for (int i = 1; i < kVolleyScalpels; ++i) {
    if (catch_up[i] >= kStuckDistance[i]) continue;
    catch_up[i] += row->speed / kItemFrameFactor;
    roll[i] += roll_speed;
    if (catch_up[i] >= kStuckDistance[i]) {
      catch_up[i] = kStuckDistance[i];
    } else {
      all_arrived = false;
    }
  }
  if (!all_arrived) return;
  for (const Matrix4& matrix : scalpel_matrix) {
    KzLoadMatrixFrom(matrix);
    CreateFadeCopy(kScalpelModel);
  }
  KillSelf();
}

zm06ThrowMesu* CreateScalpelVolley(int side) {
  if (side == -1) return nullptr;
  Vec3 launch;
  // The launch point is read before the spawn because the base constructor works on the same
  // current matrix.
  KzGetTranslation(&launch);
  zm06ThrowMesu* volley = SpawnTask<zm06ThrowMesu>(side);
  if (volley == nullptr) return nullptr;
  Effects().CreateFcvEffect(kLaunchEffect, launch, EffectAngles{}, 1.0f, 0);
  const int stage = GetStageNumber();
  if (FirstSoundStage(stage)) PlaySe(0x1D1BA9);
  if (SecondSoundStage(stage)) PlaySe(0xB1EA9);
  return volley;
}

}  // namespace kwal
