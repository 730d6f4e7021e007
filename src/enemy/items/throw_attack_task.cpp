/*
 * Flies a thrown object at one player side until it is broken or comes within reach. The
 * constructor takes the launch placement from the current matrix, prepares spin and arc from the
 * kind's table row and attaches a word. FlyStep then handles hits, re-aims, moves, tests the reach
 * and registers the item for the next hits, in that order, so a broken or arrived item leaves
 * early and is not registered again. Subclasses change the look and the two endings through Disp,
 * Spin, Break and HitSide; saved_matrix, written when drawing, places the break effects.
 */
#include "enemy/items/throw_attack_task.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/items/item_services.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/player/player_services.h"
#include "stage/time_slow.h"
#include "typing/word_box_commands.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int32_t kCtrlPriority = 0x10001;
constexpr std::int32_t kDispPriority = 0x30004;
constexpr std::uint32_t kHitBits = kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;
constexpr float kDrillAimX[5] = {-50.0f, -25.0f, 0.0f, 25.0f, 50.0f};
constexpr float kLookRaise = 50.0f;
constexpr float kLookWeight = 100.0f;
constexpr int kDrillThrowHits = 10;

}  // namespace

// The current matrix must hold the launch placement before this runs. The model is read through
// row, so row must stay declared before model in the class.
throwAttackItemTask::throwAttackItemTask(int kind, int thrown_side, int hits, int pick_index)
    : ColliObjTask(GetThrowAttackRow(kind).radius),
      row(&GetThrowAttackRow(kind)),
      model(row->model),
      side(thrown_side),
      hits_remaining(hits) {
  // Steps back by the model offset so that position is the collision centre; Disp adds the offset
  // again for the model.
  KzTranslate(-row->offset.x, -row->offset.y, -row->offset.z);
  const EulerAngles angles = MatrixToAnglesYXZ();
  angle_x = angles.x;
  angle_y = angles.y;
  angle_z = angles.z;
  KzGetTranslation(&position);
  KzStoreMatrix(&saved_matrix);
  AddState(this, &throwAttackItemTask::Ctrl, kCtrlPriority, "&throwAttackItemTask::Ctrl", this);
  AddState(this, &throwAttackItemTask::DispState, kDispPriority, "&throwAttackItemTask::Disp", this);
  // The + 1 makes the table value itself possible and keeps a spin of 0 from dividing by zero:
  // modulo 1 gives 0.
  for (int i = 0; i < 3; ++i) spin_rate[i] = NextRandom() % (row->spin[i] + 1);
  if (row->arc != 0.0f) {
    const Vec3 aim = AimPoint();
    const float d = KzVec3Length({aim.x - position.x, aim.y - position.y, aim.z - position.z});
    if (d > 0.0f) {
      // The vertical speed is chosen to turn over halfway. With arc 0.2, speed 0.5 and distance
      // 100 it starts at 0.8 and changes by -0.008 a frame, reaching 0 after 100 frames, when half
      // the distance has been covered.
      vertical_speed = 4.0f * row->arc;
      vertical_acceleration = (row->speed / kItemFrameFactor) * -8.0f * row->arc / d;
    }
  }
  SetWordPickIndex(pick_index);
  AttachWordBox(ThrownWordListKind());
  // The pick index is shared state, so it goes back to -1, a random word, before another target
  // attaches its box.
  SetWordPickIndex(-1);
  ShowWordBox(word_box_id, true);
  EnableWordBox(word_box_id, true);
  if (word_box_id != -1) {
    ClearWordBoxFlags(word_box_id, 0x1);
    SetWordBoxFlags(word_box_id, 0x1000 | 0x200000);
  }
  keep_box_on_screen = 1;
  drill_aim = GetStageNumber() == kDrillThrowStage ? NextRandom() % 5 : -1;
}

throwAttackItemTask::~throwAttackItemTask() {
  // Gives back the mark that FlyStep sets on the side, however the item ended.
  if (side == 0 || side == 1) ReleaseSideAttacked(1 << side);
}

Vec3 throwAttackItemTask::AimPoint() const {
  Vec3 player;
  GetSidePoint(&player, side);
  if (drill_aim >= 0 && drill_aim < 5) player.x = kDrillAimX[drill_aim];
  const Vec3 camera = GetCameraPos();
  // The side's point is used as an offset from the camera and scaled by the row: aim 0.25 puts the
  // target a quarter of the way out.
  return {camera.x + row->aim * player.x, camera.y + row->aim * player.y, camera.z + row->aim * player.z};
}

void throwAttackItemTask::Ctrl() { FlyStep(); }

void throwAttackItemTask::FlyStep() {
  if ((flags & kColliHitWaits) != 0) {
    CountSideHits(flags);
    // Setting the count to 0 makes the decrement below give -1, which breaks the item at once.
    // Only in the drill stage, with hit_state not 1, do hits wear it down: from ten, nine hits
    // leave it flying and the tenth breaks it.
    if (GetStageNumber() != kDrillThrowStage || hit_state == 1) hits_remaining = 0;
    flags &= ~kHitBits;
    if (--hits_remaining > 0) {
      PlaySe(kItemHitSound);
    } else {
      Break();
      return;
    }
    if (row->spark == 1) ShowHitSpark(position);
  }
  const Vec3 aim = AimPoint();
  Vec3 to_aim{aim.x - position.x, aim.y - position.y, aim.z - position.z};
  const float distance = KzVec3Length(to_aim);
  const float step = row->speed / kItemFrameFactor;
  velocity = distance > 0.0f
                 ? Vec3{to_aim.x * step / distance, to_aim.y * step / distance, to_aim.z * step / distance}
                 : Vec3{};
  // A zero gate freezes movement, arc and spin together, while hits, the reach test and
  // registration go on.
  if (TimeSlowGate() != 0) {
    position.x += velocity.x;
    position.y += velocity.y + vertical_speed;
    position.z += velocity.z;
    vertical_speed += vertical_acceleration;
    Spin();
  }
  const float dx = aim.x - position.x;
  const float dz = aim.z - position.z;
  // Height is left out, so an item still high on its arc also arrives. The smallest reach in the
  // table is 5 and the fastest step 2.5, so a step does not jump across the zone.
  if (std::sqrt(dx * dx + dz * dz) < row->reach) {
    DamagePlayer(0, side, row->damage);
    HitSide();
    return;
  }
  AfterStep();
  AddCameraLookPoint({position.x, position.y + row->arc * kLookRaise, position.z}, kLookWeight, false);
  UpdateViewPosition(*this);
  if (side == 0 || side == 1) MarkSideAttacked(1 << side);
  registerCollisionObject(this);
}

void throwAttackItemTask::Spin() {
  angle_x += spin_rate[0];
  angle_y += spin_rate[1];
  angle_z += spin_rate[2];
}

// The effect number differs by ending, but the second effect is the row's in both cases.
void throwAttackItemTask::BreakWith(std::int32_t effect) {
  PlayBreakEffect(effect, row->second_effect, saved_matrix, position, angle_y, model);
}

void throwAttackItemTask::Break() {
  BreakWith(row->break_effect);
  PlaySe(static_cast<std::int32_t>(row->break_sound));
  KillSelf();
}

void throwAttackItemTask::HitSide() {
  BreakWith(row->reach_effect);
  KillSelf();
}

void throwAttackItemTask::Disp() {
  KzLoadIdentity();
  KzTranslate(position.x + row->offset.x, position.y + row->offset.y, position.z + row->offset.z);
  KzRotateY(static_cast<Angle16>(angle_y));
  KzRotateX(static_cast<Angle16>(angle_x));
  KzRotateZ(static_cast<Angle16>(angle_z));
  KzStoreMatrix(&saved_matrix);
  DrawModel(model);
}

throwAttackItemTask* CreateThrowAttack(int kind, const Matrix4& launch, int side, int hits, int pick_index) {
  KzLoadMatrixFrom(launch);
  return SpawnTask<throwAttackItemTask>(kind, side, hits, pick_index);
}

// Loads no matrix of its own: the caller must have made the launch placement current.
throwAttackItemTask* CreateDrillThrowAttack(int kind) {
  return SpawnTask<throwAttackItemTask>(kind, 0, kDrillThrowHits, -1);
}

}  // namespace kwal
