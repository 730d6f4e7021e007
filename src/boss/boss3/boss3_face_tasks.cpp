/*
 * Runs the parts fixed to the third boss: upper faces that throw pollen or lash out a tongue,
 * under-face parts that flinch when hit, and decorations that play along with the boss's attacks.
 * An idle upper face waits until the boss starts an attack and names it in `part_mask`, then walks
 * through its states in `ctrl`. `disp` draws the face and also writes the pose that the hit test,
 * effects and camera use, while `postctrl` turns hits into lost hit points. Faces report back
 * through the boss's shared counters, so each opening must be matched by one `LetGo` and one
 * `Closing`.
 */
#include "boss/boss3/boss3_face_tasks.h"

#include <algorithm>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/shapes/shape_banks.h"
#include "app/shapes/shape_models.h"
#include "boss/boss3/boss3_advice.h"
#include "boss/boss3/boss3_parts_common.h"
#include "boss/boss3/boss3_pollen_task.h"
#include "boss/boss_frame.h"
#include "engine/direction_angles.h"
#include "engine/frame_scale.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/pad/pad_vibration.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_box_commands.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

// One petal of an upper face. `model` is the plain model drawn while the petal is shut and still;
// offset and angles are in the face's own frame, applied in that order by `DrawPetal`.
struct PetalRow {
  std::int32_t model;
  Vec3 offset;
  std::int32_t angles[3];
};

// The six petals form a ring 8.3 to 8.7 units from the face's centre, a sixth of a turn apart.
// Angles count 65536 to the full turn, so -10922 is -60 degrees. The order matters: petal i uses
// shape set `kBoss3FirstPetalShape` + i.
constexpr std::array<PetalRow, 6> kPetals = {{
    {3895, {-0.048665f, -8.31807f, -0.5074f}, {0, -16384, 0}},
    {3896, {-7.34200f, -4.09984f, -0.507399f}, {-10922, -16384, 0}},
    {3897, {-7.43442f, 4.22793f, -0.529365f}, {-21845, -16384, 0}},
    {3898, {0.067648f, 8.63888f, -0.507399f}, {0, -16383, 32767}},
    {3899, {7.44346f, 4.21929f, -0.507401f}, {21845, -16384, 0}},
    {3900, {7.33903f, -4.16096f, -0.639994f}, {10922, -16384, 0}},
}};

// Rows are decoration kinds and columns are modes: 0 and 1 are the two rests, 2 answers a broken
// attack, 3 an attack's start, and 4 the boss's defeat, leaving or stop. Kind 1 in mode 3
// therefore plays 774.
constexpr std::array<std::array<std::int32_t, 5>, 4> kDecorationMotions = {{
    {785, 789, 781, 773, 777},
    {786, 790, 782, 774, 778},
    {787, 791, 783, 775, 779},
    {788, 792, 784, 776, 780},
}};

// The frames of the face's motion: the volley's throw lands at 77; the
// tongue's recoil starts at 80 and the hit recoil at 110.
constexpr float kThrowFrame = 77.0f;
constexpr float kTongueRecoilFrame = 80.0f;
constexpr float kHitRecoilFrame = 110.0f;
// A petal's shape has one morph target: it is open at time 1.
constexpr float kPetalOpenTime = 1.0f;
// The flinch's shape frame runs this long when it cannot be read.
constexpr float kUnderFaceFlinchLength = 60.0f;

bool PetalEnded(const ShapeModelRef& petal) { return (petal.flags & kShapeAnimationEnded) != 0; }

// Maps a state number to its handler. The array starts out null, so a number without a handler
// makes `ctrl` skip the step instead of calling garbage. Both closing states share `Closing`.
struct FaceStateTable {
  std::array<Boss3UpperFaceTask::StateFunction, kFaceStateCount> entries{};
  FaceStateTable() {
    entries[kFaceIdle] = &Boss3UpperFaceTask::Idle;
    entries[kFaceVolleyOpening] = &Boss3UpperFaceTask::VolleyOpening;
    entries[kFaceVolleyStrike] = &Boss3UpperFaceTask::VolleyStrike;
    entries[kFaceVolleyFollowThrough] = &Boss3UpperFaceTask::VolleyFollowThrough;
    entries[kFaceClosing] = &Boss3UpperFaceTask::Closing;
    entries[kFaceLashOpening] = &Boss3UpperFaceTask::LashOpening;
    entries[kFaceTongueOut] = &Boss3UpperFaceTask::TongueOut;
    entries[kFaceTongueStrike] = &Boss3UpperFaceTask::TongueStrike;
    entries[kFaceTongueRecoil] = &Boss3UpperFaceTask::TongueRecoil;
    entries[kFaceTongueIn] = &Boss3UpperFaceTask::TongueIn;
    entries[kFaceLashClosing] = &Boss3UpperFaceTask::Closing;
  }
};
const FaceStateTable kFaceStates;

// Builds a part's world matrix from the boss's pose and the part's record. `turn` comes after the
// record's offset, so it spins the part in place and does not swing it around the boss. Starting
// from identity keeps the caller's matrix out of the result.
Matrix4 PoseInBossFrame(const Boss3Task& boss, const Boss3PartRecord& record, Angle16 turn) {
  KzPushIdentity();
  KzTranslate(boss.position.x, boss.position.y, boss.position.z);
  RotateZYX(static_cast<Angle16>(boss.angle_x), static_cast<Angle16>(boss.angle_y),
            static_cast<Angle16>(boss.angle_z));
  KzTranslate(record.x, record.y, record.z);
  KzRotateY(turn);
  RotateZYX(static_cast<Angle16>(record.angle_x), static_cast<Angle16>(record.angle_y),
            static_cast<Angle16>(record.angle_z));
  Matrix4 out{};
  KzGetMatrix(&out);
  KzPopMatrix();
  return out;
}

// Splits a matrix into a position and three angles. The angles are read from the top of the matrix
// stack, so the matrix has to be loaded there first and popped only after both reads.
void ReadPose(const Matrix4& m, Vec3& position, std::int32_t& x, std::int32_t& y, std::int32_t& z) {
  KzPushIdentity();
  KzLoadMatrixFrom(m);
  KzGetTranslation(&position);
  const EulerAngles angles = MatrixToAnglesZYX();
  KzPopMatrix();
  x = angles.x;
  y = angles.y;
  z = angles.z;
}

// The order of the tests matters: `dead` is read only once the pointer is known to be the current
// boss, so a pointer left over from a destroyed boss is compared but not followed.
bool BossGone(const Boss3Task* boss) {
  return boss == nullptr || GetCurrentBoss3() != boss || boss->dead != 0;
}

}  // namespace

const std::array<std::int32_t, 5>& Boss3DecorationMotions(int kind) {
  return kDecorationMotions[static_cast<std::size_t>(std::clamp(kind, 0, 3))];
}

// Record kinds count down as decoration kinds count up: 8 gives 0, 7 gives 1, 6 gives 2 and 5
// gives 3. Values outside that range are clamped, so 4 also gives 3.
int Boss3DecorationKind(int record_kind) { return std::clamp(8 - record_kind, 0, 3); }

// ----- Upper faces -----------------------------------------------------------------

Boss3UpperFaceTask::Boss3UpperFaceTask(const Boss3PartRecord& part, Boss3Task& owner, int part_index)
    : index(part_index), record(part) {
  Init(&owner, kBoss3UpperFaceKind, 4.0f);
  // The pose is kept twice. `home` is where the petals sit and where the tongue is rooted;
  // `position` starts there too but moves to the tongue's tip during a lash.
  ReadPose(PoseInBossFrame(owner, part, static_cast<Angle16>(0xC000)), home, home_angles[0], home_angles[1],
           home_angles[2]);
  position = home;
  angle_x = home_angles[0];
  angle_y = home_angles[1];
  angle_z = home_angles[2];
  base.position = owner.position;
  model_set_index = kBoss3FaceModelSet;
  channels[0].motion = kBoss3FaceMotion;
  SetupModel(1.0f);
  channels[0].time = 0.0f;
  channels[0].speed = 1.0f;
  state = kFaceIdle;
  for (std::size_t i = 0; i < petals.size(); ++i) {
    ShapeModelRef& petal = petals[i];
    InitShapeModelRef(petal);
    petal.shape_set = static_cast<std::int16_t>(kBoss3FirstPetalShape + static_cast<std::int16_t>(i));
    petal.animation = -1;
    petal.time = petal.speed = 0.0f;
    // The petal's copies are made from its closed model.
    LoadModelBankAndWait(ShapeSetBaseModel(petal.shape_set));
    AttachShapeModel(petal);
  }
  AddState(this, &Boss3UpperFaceTask::ctrl, kBoss3PartCtrlPriority, "&Boss3UpperFaceTask::ctrl", this);
  AddState(this, &Boss3UpperFaceTask::disp, kBoss3PartDispPriority, "&Boss3UpperFaceTask::disp", this);
  AddState(this, &Boss3UpperFaceTask::postctrl, kBoss3PartPostCtrlPriority, "&Boss3UpperFaceTask::postctrl",
           this);
}

Boss3UpperFaceTask::~Boss3UpperFaceTask() {
  RemoveWordBox();
  for (ShapeModelRef& petal : petals) DetachShapeModel(petal);
}

// Only sets the speed; `StepPetals` does the moving. A positive `k` opens and a negative one
// folds. With both speed factor and frame factor at 1, 0.05 opens the petals in about twenty steps
// and -0.1 folds them in about ten.
void Boss3UpperFaceTask::Open(float k) {
  const float speed = Boss3SpeedFactor(boss->attack_level) * k;
  for (ShapeModelRef& petal : petals) petal.speed = speed;
}

// A petal flagged as ended stays where it is, so the flag has to be cleared before the petal can
// fold again.
void Boss3UpperFaceTask::StepPetals() {
  if (!Boss3FirstGateOpen()) return;
  for (ShapeModelRef& petal : petals) {
    if (!PetalEnded(petal)) petal.time += petal.speed / Boss3FrameFactor();
  }
}

void Boss3UpperFaceTask::AdvanceMotion() { Boss3AdvanceMotion(*this); }

bool Boss3UpperFaceTask::MotionEnded() const { return Boss3MotionEnded(*this); }

// Ends the face's hold on the attack, while `active_parts` keeps counting it until `Closing` has
// folded it. Each path out of an attack must come here exactly once, or `holders` no longer tells
// which face is the last.
void Boss3UpperFaceTask::LetGo() {
  if (--boss->holders < 0) boss->holders = 0;
  part_flags &= ~kPartAttacking;
}

// Decides both whether `disp` steps the face's motion and whether `postctrl` takes hits. The bare
// 2, 5 and 7 are state numbers, so renumbering the states changes which of them can be hit.
bool Boss3UpperFaceTask::Registered() const {
  return state != kFaceIdle && state != 2 && state != 5 && state != 7;
}

void Boss3UpperFaceTask::ctrl() {
  ++frame_counter;
  if (BossGone(boss) || boss->phase == kBoss3Leaving || boss->phase == kBoss3Stopped) {
    // `disp` and `postctrl` test `boss` for null, so clearing it keeps them from touching the boss
    // if they still run after the kill.
    boss = nullptr;
    KillSelf();
    return;
  }
  Boss3SharedState& shared = GetBoss3SharedState();
  if (word_box_id >= 0 &&
      Boss3FaceLockTakesBox(GetWordBoxLock(word_box_id, 0), GetWordBoxLock(word_box_id, 1), shared.face_lock)) {
    // A key missed on the tongue's lock box takes the box away: the side is
    // held back for the lock and the word it had typed is lost. A taken box
    // is a missing one, so the tongue makes a new box with a new word and
    // the lash can still be answered.
    ShowWordBox(word_box_id, false);
    EnableWordBox(word_box_id, false);
    shared.face_lock = true;
    RemoveWordBox();
    platform::LogDebug("boss 3: face %d's tongue box is taken by a lock miss", index);
  }
  if (state == kFaceTongueOut) {
    // Runs on the first frame of the tongue and again whenever the box has been taken away,
    // because the id is then negative. The new box also releases the shared lock.
    if (word_box_id < 0) {
      AttachWordBox(0);
      ShowWordBox(word_box_id, true);
      ClearWordBoxFlags(word_box_id, 0xF00);
      SetWordBoxFlags(word_box_id, 0x200);
      SetWordBoxFlags(word_box_id, 0x100000);
      shared.face_lock = false;
      Boss3LogWordBox("tongue", index, *this);
    }
    const float depth = view_position.z;
    // The box's colour mode follows the distance from the camera, with view z negative in front of
    // it: -10 gives 0x40, -20 gives 0x30 and -30 gives 0x20.
    SetWordBoxColourMode(word_box_id, depth > -15.0f ? 0x40 : depth > -25.0f ? 0x30 : 0x20);
  } else if (state == kFaceVolleyStrike || state == kFaceTongueStrike) {
    SetWordBoxColourMode(word_box_id, 0x50);
  } else {
    RemoveWordBox();
  }
  StepPetals();
  // The box was handled above with the state as it stood before this step, so a state change made
  // here reaches the box on the next frame.
  if (const StateFunction step =
          kFaceStates.entries[static_cast<std::size_t>(std::clamp(state, 0, kFaceStateCount - 1))])
    (this->*step)();
}

void Boss3UpperFaceTask::Idle() {
  // `home` follows the boss only while the face is idle. During an attack it stays put, so petals
  // and tongue root do not shift under the players.
  home = {boss->position.x + record.x, boss->position.y + record.y, boss->position.z + record.z};
  // Bit `index` of the mask picks the face: with a mask of 5, faces 0 and 2 open and face 1 stays
  // idle.
  if (boss->attack_just_started == 0 || (boss->part_mask & (1 << index)) == 0) return;
  const bool both = Boss3BothSides();
  if (boss->attack_type == kBoss3Volley) {
    boss->PlaySound(0x351EA9);
    Open(0.05f);
    state = kFaceVolleyOpening;
    // The product is cut to a whole number: a base of 30 at a speed factor of 1.25 gives 37.
    hit_points = static_cast<std::int32_t>(static_cast<float>(Boss3VolleyFaceBase(both)) *
                                           Boss3SpeedFactor(boss->attack_level));
  } else if (boss->attack_type == kBoss3Lash) {
    // The path is chosen when the attack starts and used once the petals are open, so a later
    // change of route does not bend this lash.
    tongue_path = Boss3TonguePath(boss->route);
    boss->PlaySound(0x351EA9);
    Open(0.05f);
    state = kFaceLashOpening;
    hit_points = static_cast<std::int32_t>(static_cast<float>(Boss3LashFaceBase(both)) *
                                           Boss3SpeedFactor(boss->attack_level));
    boss->camera_move_request = 1;
  } else {
    return;
  }
  // Reached only for a volley or a lash; other attack types return above and leave the counters
  // alone. `sub_bar` takes the count before it is raised, so the first face to open gets bar 0 and
  // the next bar 1.
  ++boss->holders;
  ++boss->active_parts;
  part_flags |= kPartAttacking;
  sub_bar = boss->sub_bar_count++;
  hit_points_max = hit_points;
  boss->PlaySound(0x151FA9);
  platform::LogDebug("boss 3: face %d opens for attack type %d", index, boss->attack_type);
}

void Boss3UpperFaceTask::VolleyOpening() {
  if (Broken()) {
    Open(-0.05f);
    state = kFaceClosing;
    LetGo();
    boss->PlayRandomGrunt();
    return;
  }
  // Petal 0 stands for the whole ring, since `Open` gives the six petals one speed. Zeroing the
  // speeds afterwards holds them open until something folds them.
  if (PetalEnded(petals[0])) {
    petals[0].flags &= ~kShapeAnimationEnded;
    channels[0].speed = Boss3SpeedFactor(boss->attack_level);
    for (ShapeModelRef& petal : petals) petal.speed = 0.0f;
    state = kFaceVolleyStrike;
  }
  AddCameraLookPoint(position, 2.0f, true);
}

void Boss3UpperFaceTask::VolleyStrike() {
  if (Broken()) {
    Open(-0.1f);
    state = kFaceClosing;
    LetGo();
    boss->PlayRandomGrunt();
    return;
  }
  AdvanceMotion();
  // Compared with >= because a step can jump over the frame: a time going from 76.5 to 78 still
  // throws, and the change of state keeps it from throwing twice.
  if (channels[0].time >= kThrowFrame) {
    boss->PlaySound(0x371EA9);
    boss->PlaySound(0x161FA9);
    SpawnBoss3Pollen(*this);
    AddTimedVibrationBoth(5, 0.8f);
    boss->camera_move_request = 1;
    LetGo();
    state = kFaceVolleyFollowThrough;
  } else if (GetStageNumber() != kBoss3TutorialStage) {
    PutBoss3Advice(boss->advice_texture);
  }
  AddCameraLookPoint(position, 2.0f, true);
}

// There is no test for a broken face here: the pollen is already out and the hold already
// released, so the motion just plays to its end before the petals fold.
void Boss3UpperFaceTask::VolleyFollowThrough() {
  AdvanceMotion();
  if (MotionEnded()) {
    Open(-0.1f);
    state = kFaceClosing;
  }
}

void Boss3UpperFaceTask::Closing() {
  // The folding petals may overshoot below zero, so their time is set back to exactly 0 for the
  // next opening. Only here does the face leave `active_parts`.
  if (petals[0].time > 0.0f) return;
  channels[0].time = 0.0f;
  --boss->active_parts;
  for (ShapeModelRef& petal : petals) petal.speed = petal.time = 0.0f;
  state = kFaceIdle;
}

void Boss3UpperFaceTask::LashOpening() {
  if (Broken()) {
    Open(-0.05f);
    state = kFaceLashClosing;
    LetGo();
    boss->PlayRandomGrunt();
    return;
  }
  if (PetalEnded(petals[0])) {
    petals[0].flags &= ~kShapeAnimationEnded;
    // The tongue's root, kind and zero length are set before the path, and `TongueOut` then grows
    // it from there.
    base.position = home;
    SetKind(kChainTongue);
    grown = 0.0f;
    SetPath(tongue_path);
    state = kFaceTongueOut;
    // Holds the face's motion still while the tongue grows; the strike starts it again from frame
    // 0.
    channels[0].speed = 0.0f;
    for (ShapeModelRef& petal : petals) petal.speed = 0.0f;
    boss->PlaySound(0x141EA9);
  }
  AddCameraLookPoint(position, 2.0f, true);
}

void Boss3UpperFaceTask::TongueBroken() {
  // Asked before `LetGo`, which lowers the count: 1 means that this is the last face still holding
  // the attack, so the sounds for the end of a lash play once.
  if (boss->holders == 1) {
    boss->PlaySound(0x151EA9);
    boss->PlayRandomGrunt();
  }
  LetGo();
  state = kFaceTongueRecoil;
  ApplyMotion(kBoss3FaceMotion, kTongueRecoilFrame, ScaleFrames50Hz(5));
  channels[0].speed = 4.0f;
  CreateFcvEffect(45, position, EffectAngles{0, (angle_y + 0x4000) & 0xFFFF, 0}, 1.0f, 0);
  boss->PlaySound(0x151FA9);
}

void Boss3UpperFaceTask::TongueOut() {
  if (Broken()) {
    TongueBroken();
    return;
  }
  if (MotionEnded()) channels[0].speed = 0.0f;
  AdvanceMotion();
  const float step = Boss3SpeedFactor(boss->attack_level) / Boss3FrameFactor();
  // The last step is cut to the path's end: with a length of 10, 9.5 grown and a step of 1, the
  // tongue stops at 10 and goes over to the strike.
  if (grown + step < path_length) {
    Grow(grown + step, boss->part_yaw, kTongueFixedFrom);
  } else {
    Grow(path_length, boss->part_yaw, kTongueFixedFrom);
    state = kFaceTongueStrike;
    ApplyMotion(kBoss3FaceMotion, 0.0f, ScaleFrames50Hz(3));
    channels[0].speed = 1.5f * step;
  }
  AddCameraLookPoint(position, 100.0f, true);
}

void Boss3UpperFaceTask::TongueStrike() {
  if (Broken()) {
    TongueBroken();
    return;
  }
  AdvanceMotion();
  if (channels[0].time >= kThrowFrame) {
    boss->PlaySound(0x371EA9);
    boss->PlaySound(0x161FA9);
    if (boss->holders == 1) boss->PlaySound(0x151EA9);
    LetGo();
    SpawnBoss3Pollen2(*this);
    // The motion is not restarted as in `TongueBroken`: it is already past the throw and simply
    // runs on to its end.
    state = kFaceTongueRecoil;
  }
  AddCameraLookPoint(position, 100.0f, true);
}

void Boss3UpperFaceTask::TongueRecoil() {
  AdvanceMotion();
  if (MotionEnded()) {
    state = kFaceTongueIn;
    channels[0].speed = 0.0f;
    channels[0].time = 0.0f;
    // Whatever lies beyond the fixed part is dropped at once, so that `TongueIn` only has to draw
    // in the short rest.
    grown = std::min(grown, kTongueFixedFrom);
  }
  AddCameraLookPoint(position, 10.0f, true);
}

// Draws the tongue in at a pace that ignores the attack level. With a frame factor of 1, a length
// of 6 goes 4.5, 3, 1.5, 0, and on the fourth step the petals begin to fold. They wait until then
// so that they do not shut on the tongue.
void Boss3UpperFaceTask::TongueIn() {
  grown -= 1.5f / Boss3FrameFactor();
  if (grown > 0.0f) {
    Grow(grown, boss->part_yaw, kTongueFixedFrom);
  } else {
    grown = 0.0f;
    Open(-0.1f);
    state = kFaceLashClosing;
  }
  AddCameraLookPoint(position, 0.5f, true);
}

void Boss3UpperFaceTask::disp() {
  if (boss == nullptr) return;
  KzPushIdentity();
  KzTranslate(home.x, home.y, home.z);
  RotateZYX(static_cast<Angle16>(home_angles[0]), static_cast<Angle16>(home_angles[1]),
            static_cast<Angle16>(home_angles[2]));
  KzRotateY(0x4000);
  for (std::size_t i = 0; i < kPetals.size(); ++i) DrawPetal(i);
  KzPopMatrix();
  // The range test relies on the tongue states being numbered in one unbroken run.
  if (state >= kFaceTongueOut && state <= kFaceTongueIn) {
    Draw(frame_counter, kTongueFixedFrom);
    const TentacleSegment& tip = Tip();
    KzPushIdentity();
    KzTranslate(tip.position.x, tip.position.y, tip.position.z);
    RotateZYX(static_cast<Angle16>(tip.angle_x), static_cast<Angle16>(tip.angle_y),
              static_cast<Angle16>(tip.angle_z));
    KzRotateY(static_cast<Angle16>(-0x4000));
    KzTranslate(3.0f, 0.0f, 0.0f);
    // Moves the face onto the tongue's tip, 3 units further out. Hits, camera and effects follow
    // the tip because they read `position`, and the next `ctrl` sees the pose left here.
    ReadPose(*KzGetCurrentMatrix(), position, angle_x, angle_y, angle_z);
    KzPopMatrix();
  } else {
    position = home;
    angle_x = home_angles[0];
    angle_y = home_angles[1];
    angle_z = home_angles[2];
  }
  // The idle face shows only its petals.
  if (Registered()) StepMotion();
}

void Boss3UpperFaceTask::DrawPetal(std::size_t i) {
  const PetalRow& row = kPetals[i];
  ShapeModelRef& petal = petals[i];
  KzPushCurrent();
  KzTranslate(row.offset.x, row.offset.y, row.offset.z);
  RotateZYX(static_cast<Angle16>(row.angles[0]), static_cast<Angle16>(row.angles[1]),
            static_cast<Angle16>(row.angles[2]));
  // A petal held open has speed 0 but a time above 0, so it still counts as moving and keeps its
  // opened shape.
  const bool moving = petal.time > 0.0f || petal.speed != 0.0f;
  if (moving && GetShapeData(petal.shape_set) != nullptr && petal.models[FrameParity() & 1] != nullptr) {
    DrawShapeModel(petal);
  } else {
    // Without its shape (its bank or its copies missing) an opening petal
    // is drawn closed and its end judged as the draw would have.
    if (moving) {
      // The opening states wait for this flag and would hang without it. At time 0.96 and speed
      // 0.05 the sum 1.01 sets it; once the speed is 0, 0.96 clears it again and the petal is free
      // to fold.
      if (petal.speed + petal.time > kPetalOpenTime) {
        petal.flags |= kShapeAnimationEnded;
      } else {
        petal.flags &= ~kShapeAnimationEnded;
      }
    }
    Matrix4 world{};
    KzGetMatrix(&world);
    DrawModelAt(row.model, world);
  }
  KzPopMatrix();
}

void Boss3UpperFaceTask::postctrl() {
  if (boss == nullptr) return;
  if (!Registered()) {
    // Drops hits that arrived while the face cannot be hit, so they do not count against its next
    // attack.
    hit_flags = 0;
    ColliObjTask::flags &= ~0x7u;
    return;
  }
  const std::int32_t d = TakeHits();
  // The states in which the face still holds the attack. Hits are taken in the others too, but
  // they cost nothing there.
  const bool counts = state == kFaceVolleyOpening || state == kFaceVolleyStrike ||
                      state == kFaceLashOpening || state == kFaceTongueOut || state == kFaceTongueStrike;
  if (counts) {
    if (d > 0) {
      // One counted hit empties the face's points, however large `d` is.
      hit_points = 0;
      Boss3PartBlood(position, radius, 2);
      if (state == kFaceTongueOut) {
        // Knocks the tongue back but leaves at least 2 units: at a frame factor of 1, a length of
        // 10 becomes 6 and a length of 5 becomes 2.
        grown = std::max(2.0f, grown - 4.0f / Boss3FrameFactor());
        ApplyMotion(kBoss3FaceMotion, kHitRecoilFrame, ScaleFrames50Hz(3));
        channels[0].speed = 4.0f;
      }
      platform::LogDebug("boss 3: face %d is hit in state %d", index, state);
    }
    GetBossLife().parts[static_cast<std::size_t>(std::clamp(sub_bar, 0, 3))] =
        MeterRatio(hit_points, hit_points_max);
  }
  RegisterCollision();
}

void CreateBoss3UpperFace(const Boss3PartRecord& record, Boss3Task& boss, int index) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss3UpperFaceTask>(record, boss, index);
}

// ----- Under-face parts ---------------------------------------------------------------

Boss3UnderFaceTask::Boss3UnderFaceTask(const Boss3PartRecord& record, Boss3Task& owner, int part_index)
    : index(part_index) {
  Init(&owner, kBoss3UnderFaceKind, 4.0f);
  // Turned the opposite way from the upper faces and decorations, which pass 0xC000: the two
  // quarter turns lie half a turn apart.
  ReadPose(PoseInBossFrame(owner, record, static_cast<Angle16>(0x4000)), position, angle_x, angle_y, angle_z);
  InitShapeModelRef(shape);
  shape.shape_set = kUnderFaceShape;
  shape.animation = kUnderFaceShapeFrame;
  shape.time = shape.speed = 0.0f;
  LoadModelBankAndWait(ShapeSetBaseModel(shape.shape_set));
  AttachShapeModel(shape);
  AddState(this, &Boss3UnderFaceTask::ctrl, kBoss3PartCtrlPriority, "&Boss3UnderFaceTask::ctrl", this);
  AddState(this, &Boss3UnderFaceTask::disp, kBoss3PartDispPriority, "&Boss3UnderFaceTask::disp", this);
  AddState(this, &Boss3UnderFaceTask::postctrl, kBoss3PartPostCtrlPriority, "&Boss3UnderFaceTask::postctrl",
           this);
}

Boss3UnderFaceTask::~Boss3UnderFaceTask() { DetachShapeModel(shape); }

void Boss3UnderFaceTask::ctrl() {
  if (BossGone(boss)) {
    boss = nullptr;
    KillSelf();
    return;
  }
  if (Boss3FirstGateOpen()) shape.time += shape.speed / Boss3FrameFactor();
  // Ends the flinch begun in `postctrl`. Immunity is lifted only here, so if the end flag never
  // came the part would stay immune.
  if (shape_state == 7 && (shape.flags & kShapeAnimationEnded) != 0) {
    shape.flags &= ~kShapeAnimationEnded;
    shape.speed = shape.time = 0.0f;
    shape_state = 0;
    SetImmune(false);
  }
}

void Boss3UnderFaceTask::disp() {
  if (boss == nullptr) return;
  KzPushIdentity();
  KzTranslate(position.x, position.y, position.z);
  KzRotateY(0x8000);
  RotateZYX(static_cast<Angle16>(angle_x), static_cast<Angle16>(angle_y), static_cast<Angle16>(angle_z));
  const bool shape_ready = GetShapeData(shape.shape_set) != nullptr && GetShapeFrame(shape.animation) != nullptr &&
                           shape.models[FrameParity() & 1] != nullptr;
  // The shape is drawn only during a flinch and only when its data, frame and this frame's copy
  // are there. The branch below must still set the end flag, as `ctrl` waits for it: time 59 plus
  // speed 1.5 passes 60 and ends the flinch.
  if (shape.speed != 0.0f && shape_ready) {
    DrawShapeModel(shape);
  } else {
    // Without its shape (its banks or its copies missing) a flinching part
    // is drawn still and its end judged as the draw would have.
    if (shape.speed != 0.0f && shape.speed + shape.time > kUnderFaceFlinchLength)
      shape.flags |= kShapeAnimationEnded;
    // The still model needs a quarter turn more than the shape to face the same way.
    KzRotateY(0x4000);
    Matrix4 world{};
    KzGetMatrix(&world);
    DrawModelAt(kUnderFaceModel, world);
  }
  KzPopMatrix();
}

void Boss3UnderFaceTask::postctrl() {
  if (boss == nullptr) return;
  // The result is dropped: a hit here starts a flinch and takes nothing from a life bar.
  TakeHits();
  RegisterCollision();
  // A hit during a flinch is ignored, so steady fire cannot restart the motion, the effect and the
  // voices on each frame.
  if (hit_flags != 0 && (part_flags & kPartImmune) == 0) {
    SetImmune(true);
    shape_state = 7;
    shape.speed = 1.5f / Boss3FrameFactor();
    CreateFcvEffect(45, position, EffectAngles{angle_x, angle_y, angle_z}, 1.0f, 0);
    constexpr std::array<std::int32_t, 3> kVoices = {0x101FA9, 0x111FA9, 0x121FA9};
    boss->PlaySound(kVoices[static_cast<std::size_t>(NextRandom() % 3)]);
    boss->PlaySound(0x060EA9);
  }
}

void CreateBoss3UnderFace(const Boss3PartRecord& record, Boss3Task& boss, int index) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss3UnderFaceTask>(record, boss, index);
}

// ----- Decorations ------------------------------------------------------------------

Boss3DecorateTask::Boss3DecorateTask(const Boss3PartRecord& part, Boss3Task& owner, int part_index)
    : index(part_index), record(part), boss(&owner), kind(Boss3DecorationKind(part.kind)) {
  ReadPose(PoseInBossFrame(owner, part, static_cast<Angle16>(0xC000)), position, angle_x, angle_y, angle_z);
  model_set_index = kBoss3DecorationModelSet;
  channels[0].motion = Boss3DecorationMotions(kind)[0];
  SetupModel(1.0f);
  channels[0].time = 0.0f;
  channels[0].speed = 1.0f;
  AddState(this, &Boss3DecorateTask::ctrl, kBoss3PartCtrlPriority, "&Boss3DecorateTask::ctrl", this);
  AddState(this, &Boss3DecorateTask::disp, kBoss3PartDispPriority, "&Boss3DecorateTask::disp", this);
}

// Blends into the motion for the mode from its first frame. Calling it again with the same mode
// restarts that motion, so callers must call it only on a change.
void Boss3DecorateTask::StartMode(int next) {
  mode = next;
  ApplyMotion(Boss3DecorationMotions(kind)[static_cast<std::size_t>(std::clamp(next, 0, 4))], 0.0f,
              ScaleFrames50Hz(5));
  channels[0].speed = 1.0f;
}

void Boss3DecorateTask::ctrl() {
  if (BossGone(boss)) {
    boss = nullptr;
    KillSelf();
    return;
  }
  position = {boss->position.x + record.x, boss->position.y + record.y, boss->position.z + record.z};
  // Mode 4 is final: no case below leaves it, and the test for it keeps the motion from restarting
  // on each frame.
  if (mode != 4 &&
      (boss->phase == kBoss3Leaving || boss->phase == kBoss3Defeat || boss->phase == kBoss3Stopped))
    StartMode(4);
  const bool motion_ended = ended != 0;
  // The rest is chosen when a reaction ends. A change of `high_look` during a rest shows only
  // after the next reaction.
  const int rest = boss->high_look != 0 ? 1 : 0;
  switch (mode) {
    case 0:
    case 1:
      // A broken attack is tested first, so it wins if both flags are set in one frame.
      if (boss->attack_broken != 0) {
        StartMode(2);
      } else if (boss->attack_just_started != 0) {
        StartMode(3);
      }
      break;
    case 2:
      // If parts are still named in the mask the attack goes on, so the decoration returns to the
      // attack motion instead of resting.
      if (motion_ended) StartMode(boss->part_mask != 0 ? 3 : rest);
      break;
    case 3:
      if (boss->attack_broken != 0) {
        StartMode(2);
      } else if (motion_ended) {
        StartMode(rest);
      }
      break;
    default:
      break;
  }
  Boss3AdvanceMotion(*this);
}

void Boss3DecorateTask::disp() {
  if (boss == nullptr) return;
  KzPushIdentity();
  StepMotion();
  KzPopMatrix();
}

void CreateBoss3Decoration(const Boss3PartRecord& record, Boss3Task& boss, int index) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss3DecorateTask>(record, boss, index);
}

}  // namespace kwal
