/*
 * Runs a chainsaw held in an enemy's hand: its pose, turning chain, engine sounds, collision and
 * the light at its tip. Each frame Ctrl fades the light, follows the owner's motion, spins the
 * chain, answers a hit and then fixes the saw to the hand. Disp draws from the `saw_matrix`, `rev`
 * and `light_level` that Ctrl leaves. `sound_flags` records which loops are on, so that SndCtrl
 * can silence and resume them and the destructor can stop them.
 */
#include "enemy/items/chainsaw.h"

#include <iterator>

#include "app/models/model_banks.h"
#include "app/motion/motion_keys.h"
#include "app/motion/motion_tables.h"
#include "app/objects/mot_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/sound/sound_effects.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_parts.h"
#include "enemy/items/item_services.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "gamestate/stage_number.h"
#include "render3d/scene_lights.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

constexpr float kSawRadius = 3.5f;
constexpr std::int32_t kClank = 0x3A0EA9;
constexpr std::uint32_t kHitBits = kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;
constexpr int kHandNode = 10;
constexpr Vec3 kGrip = {1.305498f, 0.080597f, -0.00175f};
constexpr Vec3 kTargetPoint = {0.0f, 1.0f, 3.0f};
constexpr Vec3 kTip = {0.0f, 0.669168f, 7.034873f};
constexpr Vec3 kChainAxle = {0.0f, 0.669168f, 4.784873f};
constexpr std::int32_t kRevModel = 3781;
constexpr std::int32_t kBodyModel = 3797;
constexpr std::int32_t kChainModel = 3798;
constexpr std::int32_t kRunningSpin = 0x2800;
constexpr int kLight = 3;

constexpr SawSoundTable kStage3Sounds = {0x61EA9, 0x71EA9, 0x41EA9, 0x51EA9, 0x81EA9, 0x91EA9};
constexpr SawSoundTable kOtherSounds = {0x3121A9, 0x3221A9, 0x2F21A9, 0x3021A9, 0x3321A9, 0x3421A9};

// Searched in this order.
constexpr SawRow kSawRows[] = {
    {1059, 1072, 0, 29},   {1060, 1073, 0, 29}, {1061, 1074, 0, 29},   {1062, 1075, -1, -1},
    {1063, 1076, 0, 999},  {1070, 1083, 30, 145}, {1071, 1084, 0, 999}, {1064, 1077, -1, -1},
    {1065, 1078, -1, -1},  {1068, 1081, -1, -1}, {1066, 1079, -1, -1},  {1069, 1082, -1, -1},
    {1067, 1080, -1, -1},  {452, 458, 0, 76},    {445, 453, 0, 76},     {448, 454, -1, -1},
    {449, 455, -1, -1},    {450, 456, 0, 76},    {451, 457, 0, 76},     {533, 541, -1, -1},
    {536, 542, 0, 999},
};

bool CalmAction(int action) { return action == 4 || action == 7; }

}  // namespace

const SawSoundTable& SawSoundsOfStage(int stage) { return stage == 3 ? kStage3Sounds : kOtherSounds; }

// The loop bits alone decide the result, so flags with just kSawLoopsHeld set, or none, give an
// empty list.
std::vector<std::int32_t> SawLoopKeys(std::int32_t flags, const SawSoundTable& table, bool start) {
  std::vector<std::int32_t> keys;
  if ((flags & kSawIdleLoop) != 0) keys.push_back(start ? table.idle_start : table.idle_stop);
  if ((flags & kSawSecondLoop) != 0) keys.push_back(start ? table.second_start : table.second_stop);
  if ((flags & kSawRevLoop) != 0) keys.push_back(start ? table.rev_start : table.rev_stop);
  return keys;
}

// Null means the saw has no motion of its own for this owner motion. The row belongs to a constant
// table, so the pointer stays valid.
const SawRow* FindSawRow(int owner_motion) {
  for (const SawRow& row : kSawRows) {
    if (row.owner_motion == owner_motion) return &row;
  }
  return nullptr;
}

reimonndChainSouTask::reimonndChainSouTask(EnemyTask& owner)
    : ColliObjTask(kSawRadius), eneItemBaseTask(owner), sounds(&SawSoundsOfStage(GetStageNumber())) {
  PlaySe(sounds->idle_start);
  AddState(this, &reimonndChainSouTask::Ctrl, 0x10001, "&reimonndChainSouTask::Ctrl", this);
  AddState(this, &reimonndChainSouTask::Disp, 0x30004, "&reimonndChainSouTask::Disp", this);
  AddState(this, &reimonndChainSouTask::SndCtrl, 0x40004, "&reimonndChainSouTask::SndCtrl", this);
}

reimonndChainSouTask::~reimonndChainSouTask() {
  // Loops held for a pause are silent already.
  if ((sound_flags & kSawLoopsHeld) == 0) PlayLoopKeys(false);
}

void reimonndChainSouTask::PlayLoopKeys(bool start) const {
  for (const std::int32_t key : SawLoopKeys(sound_flags, *sounds, start)) PlaySe(key);
}

void reimonndChainSouTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;  // the owner tie ends it
  if (owner->IsDead()) {
    // The saw's last `position` and `saw_matrix` are used, since Attach does not run in this
    // frame.
    Effects().CreateSawFallRot(GroundHeightAt(position), saw_matrix);
    PlayLoopKeys(false);
    // With no loop bits left, the destructor finds nothing to stop a second time.
    sound_flags = 0;
    KillSelf();
    return;
  }
  light_level -= 0.1f;
  FollowOwnerMotion(*owner);
  Spin(*owner);
  // The side bits must be counted before they are cleared below, and clearing them keeps one hit
  // from being answered again in the next frame.
  if ((flags & kColliHitWaits) != 0) {
    CountSideHits(flags);
    KzLoadMatrixFrom(saw_matrix);
    Vec3 spark;
    // A random point on a 4.9 by 4.9 square in the saw's own space. `saw_matrix` still holds the
    // pose of the previous Attach, because this frame's comes last.
    KzTransformPoint({RandomBetween(-2.45f, 2.45f), RandomBetween(-2.45f, 2.45f), 1.4f}, &spark);
    ShowHitSparkAt(spark, (NextRandom() & 0xFF) * 256);
    flags &= ~kHitBits;
    PlaySe(kClank);
  }
  Attach(*owner);
}

void reimonndChainSouTask::FollowOwnerMotion(const EnemyTask& owner) {
  slot_in_use = owner.PartMotionRuns() ? 1 : 0;
  const MotionChannel& channel = owner.channels[slot_in_use];
  const SawRow* row = FindSawRow(channel.motion);
  // For an unlisted motion everything stays as it was, including the pose and a running rev with
  // its sound.
  if (row == nullptr) return;
  saw_motion = row->saw_motion;
  const bool blending = (channel.state & kChannelBlending) != 0;
  // Both ends of the range count, so motion 1070 revs from time 30 to 145. A row with -1, -1 does
  // not rev at any time from 0 on, and neither does a motion still blending in.
  if (!blending && channel.time >= static_cast<float>(row->rev_from) &&
      channel.time <= static_cast<float>(row->rev_to)) {
    // `rev` is -1 while off, so the start sound is played just on the change. The step below then
    // turns -1 into 0, the first rev model.
    if (rev == -1) {
      PlaySe(sounds->rev_start);
      sound_flags |= kSawRevLoop;
    }
    rev = (rev + 1) % kSawRevSteps;
    light_level = 1.0f;
  } else {
    if (rev != -1) {
      PlaySe(sounds->rev_stop);
      sound_flags &= ~kSawRevLoop;
    }
    rev = -1;
  }
  AngleTriple key{};
  // Without key data the angles stay zero, and the saw takes that pose or blends towards it.
  if (const std::uint8_t* keys = MotionKeyAt(saw_motion, channel.time)) {
    key = KeyAngles(keys, 0, GetMotionInfo(saw_motion).bone_count);
  }
  if (blending && channel.blend_length > 0) {
    const float fraction = static_cast<float>(channel.blend_counter) / static_cast<float>(channel.blend_length);
    blend_target[0] = key.x;
    blend_target[1] = key.y;
    blend_target[2] = key.z;
    // `previous_pose` is overwritten with the result each frame, so the fraction applies to what
    // remains, not to the whole way. On one axis from 0 to 100, fractions 0.1 and then 0.2 give 10
    // and then 28, not 20.
    key = SlerpAngles({previous_pose[0], previous_pose[1], previous_pose[2]}, key, fraction);
  }
  pose[0] = previous_pose[0] = key.x;
  pose[1] = previous_pose[1] = key.y;
  pose[2] = previous_pose[2] = key.z;
}

void reimonndChainSouTask::Spin(const EnemyTask& owner) {
  const bool calm = CalmAction(owner.action);
  const std::int32_t target = calm ? 0 : kRunningSpin;
  // The speed closes a tenth of its gap to 0x2800 each frame, or a thirtieth of its gap to 0 in a
  // calm action, so the chain starts up faster than it runs down. From rest the first step is
  // 10240 / 10 = 1024 and the next about 921.
  spin_speed += AngleDiff(target, spin_speed) / (calm ? 30 : 10);
  spin_angle += spin_speed;
}

void reimonndChainSouTask::Attach(const EnemyTask& owner) {
  KzLoadMatrixFrom(EnemyBoneMatrix(owner, kHandNode));
  KzTranslate(kGrip.x, kGrip.y, kGrip.z);
  KzRotateZ(static_cast<Angle16>(pose[2]));
  KzRotateY(static_cast<Angle16>(pose[1]));
  KzRotateX(static_cast<Angle16>(pose[0]));
  KzStoreMatrix(&saw_matrix);
  // `position` is a point ahead of the grip, not the grip itself. It is refreshed before the saw
  // is registered, which Ctrl does anew each frame.
  KzTransformPoint(kTargetPoint, &position);
  UpdateViewPosition(*this);
  registerCollisionObject(this);
}

void reimonndChainSouTask::SetSawLight() const {
  if (rev == -1 && light_level <= 0.0f) return;
  // At level 1 the flicker keeps the brightness between 1.2 and 2.0; rev step 0 gives (1 - 0.2) *
  // 2 = 1.6. After a rev the sine term is constant and the light fades with `light_level` over
  // about ten frames, staying at the last tip point.
  const float b = (light_level - (KzSin(static_cast<Angle16>(rev * 0x3000)) + 1.0f) * 0.2f) * 2.0f;
  ShowPointLight(kLight, light_point, {b, b, b}, 10.0f);
}

void reimonndChainSouTask::Disp() {
  SceneLightTable& table = GetSceneLightTable();
  // The light slot is borrowed for this draw. It is saved before SetSawLight changes it and
  // restored and applied again at the end, so what is drawn later gets its former light.
  const SceneLight saved = table.lights[kLight];
  if (rev != -1) {
    KzLoadMatrixFrom(saw_matrix);
    KzTranslate(kTip.x, kTip.y, kTip.z);
    KzGetTranslation(&light_point);
    KzRotateX(static_cast<Angle16>(0xC000));
    KzScale(2.0f, 2.0f, 2.0f);
    DrawModel(kRevModel + rev);
  }
  SetSawLight();
  DrawModelAt(kBodyModel, saw_matrix);
  KzLoadMatrixFrom(saw_matrix);
  KzTranslate(kChainAxle.x, kChainAxle.y, kChainAxle.z);
  KzRotateX(static_cast<Angle16>(spin_angle));
  DrawModel(kChainModel);
  table.lights[kLight] = saved;
  ApplySceneLight(kLight);
}

// The engine's loops are silent while the game is paused and come back as
// they were.
void reimonndChainSouTask::SndCtrl() {
  const bool playing = IsTopStateBelow(1);
  // The held bit lets each change of state send its keys once instead of every frame. The loop
  // bits are left alone during a pause, which is how the same loops can be started again.
  if (playing && (sound_flags & kSawLoopsHeld) != 0) {
    PlayLoopKeys(true);
    sound_flags &= ~kSawLoopsHeld;
  } else if (!playing && (sound_flags & kSawLoopsHeld) == 0) {
    PlayLoopKeys(false);
    sound_flags |= kSawLoopsHeld;
  }
}

reimonndChainSouTask* CreateChainsaw(EnemyTask& enemy) { return CreateEnemyItem<reimonndChainSouTask>(enemy); }

}  // namespace kwal
