/*
 * Runs one boss fight as four states: PreCtrl decides whether the word box is open and applies
 * hits, Ctrl grounds the boss and steps its motion, Accessory draws the weapon and cap, and
 * PostCtrl runs the action's logic and moves the motion clocks on. The fight itself is an action
 * number that picks member functions from a table. An action usually waits for the camera to reach
 * the current route step, then takes requested_action and queues the one after it. The route
 * script calls back into the boss to start motions, refill the segment life and fire sounds and
 * effects. The behaviour bits, the route cursor and segment_life tie the hits in PreCtrl to the
 * actions in PostCtrl.
 */
#include "boss/boss1/boss1_task.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/shadows/shadow_manager.h"
#include "app/sound/sound_effects.h"
#include "boss/boss1/boss1_cap_task.h"
#include "boss/boss1/boss4_ring.h"
#include "boss/positioned_sound.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "platform/log.h"
#include "render3d/scene_lights.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/hud/shot_effects.h"
#include "stage/pad/pad_vibration.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "stage/time_slow.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "world/effects/fcv_eff_task.h"
#include "world/props/parking_car.h"
#include "world/rope/enemy_chain_task.h"

namespace kwal {

// The two action tables, filled before the first boss is spawned; every
// entry not named here does nothing.
struct Boss1ActionTables {
  using Fn = Boss1Task::ActionFunction;
  // Called near the start of PreCtrl, before the meter, the word box and the hits are worked out.
  std::array<Fn, kBoss1ActionCount> pre{};
  // Called at the start of PostCtrl, before the motion clocks advance.
  std::array<Fn, kBoss1ActionCount> post{};

  Boss1ActionTables() {
    pre.fill(nullptr);
    post.fill(nullptr);
    post[1] = &Boss1Task::ActHiddenWait;
    post[2] = &Boss1Task::ActApproach;
    post[3] = &Boss1Task::ActStand;
    post[4] = &Boss1Task::ActAttack;
    post[5] = &Boss1Task::ActWalkOn;
    post[6] = &Boss1Task::ActEnter;
    post[7] = &Boss1Task::ActDown;
    post[8] = &Boss1Task::ActLast;
    // Action 9 has a pre-step and no post-step, so the total is already zero when the same PreCtrl
    // call updates the meter and tests for death.
    pre[9] = &Boss1Task::ActEmptyLife;
  }
};

namespace {

const Boss1ActionTables kActionTables;

// Not an owner: the constructor points it at the newest boss, and the destructor clears it only if
// it still names the boss being destroyed.
Boss1Task* g_current_boss1 = nullptr;

constexpr int kWordSlot = 1;
constexpr int kBossWordKind = 1;
constexpr std::uint32_t kBoxKindFlags = 0xF00;
constexpr std::uint32_t kBossBoxFlag = 0x200;
constexpr int kHeadSlot = 4;
constexpr int kWeaponSlot = 16;
constexpr int kReferenceSlot = 17;
constexpr int kSoundSlot = 1;
// ApplyHit scans slots 1 to 27, both included.
constexpr int kLastHitSlot = 27;
constexpr std::int32_t kWeaponModel = 3821;
constexpr std::int32_t kWeaponSound = 3673769;
constexpr std::int32_t kStrikeLandSound = 4265;
constexpr std::int32_t kRecoverSound = 399785;
constexpr std::int32_t kCameraPathPosition = 860;
constexpr float kLookDrop = 3.0f;
constexpr float kBoxAboveHead = 7.0f;

// Routes on which the boss is lifted off the ground ray (it climbs or jumps).
bool IsOffGroundRoute(int route) {
  return route == 15 || route == 18 || route == 21 || route == 30 || route == 34 || route == 37;
}

// While one of these motions plays, StartStepMotion keeps ground_ray_ off, so Ctrl leaves the
// height alone.
bool IsGroundRayMotion(std::int32_t motion) {
  return motion == 738 || motion == 739 || motion == 813 || motion == 814;
}

// The stages in which every counted hit takes one cell of the total.
bool TakesCellPerHit(int stage) { return stage == 4 || stage == 16 || stage == 17; }

bool IsStumbleRoute(int route) {
  return route == 19 || route == 20 || route == 22 || route == 31 || route == 32 || route == 33;
}

// Points are row vectors: the translation sits in the fourth row and is added whole, as if the
// point had w = 1.
Vec3 Transform(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Keeps the bone's axes and moves only its origin, so the offset is measured along the bone's own
// axes and turns with it.
Matrix4 AtOffset(const Matrix4& bone, const Vec3& offset) {
  Matrix4 out = bone;
  const Vec3 at = Transform(bone, offset);
  out.m[3][0] = at.x;
  out.m[3][1] = at.y;
  out.m[3][2] = at.z;
  return out;
}

float MotionLengthOf(std::int32_t motion) { return static_cast<float>(GetMotionInfo(motion).length); }

// The reciprocal of MotionFrameUnit: a unit of 2 gives 0.5. Zero or less gives 1 and avoids a
// division by zero.
float FrameStep() { return MotionFrameUnit > 0.0f ? 1.0f / MotionFrameUnit : 1.0f; }

int Difficulty() { return GetUserData().difficulty; }

}  // namespace

Boss1Task* GetCurrentBoss1() { return g_current_boss1; }

// Only queues the action. It starts when the running action next calls TakeRequestedAction, and a
// transition that sets its own request before then replaces it.
void EneHumanSetAction(Boss1Task& boss, int action) { boss.requested_action = action; }

Boss1Task::Boss1Task(std::span<const std::uint8_t> record) : ColliObjTask(this, 10.0f) {
  if (!Init(record)) platform::LogError("KZ_ERROR: the boss's placement record is shorter than its head");
  model_set_index = static_cast<std::int16_t>(sub_type);
  g_current_boss1 = this;

  const int stage = GetStageNumber();
  // The stage picks the family, the family the variant, and the variant the row of motions and
  // sounds used through the fight. Family 4 is the one that fights with word box rings.
  family = Boss1Family(stage);
  variant = Boss1Variant(family);
  const Boss1VariantRow& row = GetBoss1Variant(variant);
  channels[0].motion = row.first_motion;
  SetupModel(1.0f);

  const LevelBounds levels = Boss1WordLevels(family, Difficulty());
  LoadWordListAtRandomLevel(kWordSlot, levels.low, levels.high);
  AttachWordBox(kBossWordKind);
  // The whole group of kind bits is cleared first so that 0x200 is the only one left set.
  ClearWordBoxFlags(word_box_id, kBoxKindFlags);
  SetWordBoxFlags(word_box_id, kBossBoxFlag);

  ResetBoss4Ring();
  // Set before the preset is read, because the total life is computed from it.
  cells = Boss1Cells(stage);
  const int play_level = GetStagePlayGlobals().play_level;
  const std::optional<Boss1Start> start = FindBoss1Start(stage, GetSubStageNumber());
  has_preset = start.has_value();
  if (start) {
    const Boss1Preset& preset = GetBoss1Preset(start->preset);
    action = preset.action;
    requested_action = preset.requested;
    cursor_.route = preset.route;
    // A boss that starts hidden stays so until ActHiddenWait sets this bit again; Accessory and
    // CorrectPosition do nothing meanwhile.
    if (!preset.visible) MotObjTask::flags &= ~kMotModelBound;
    total_life = Boss1TotalLife(preset, play_level, cells);
    segment_life = Boss1SegmentLife(preset.life_first, play_level);
    if (start->camera_to_860) {
      if (CameraTask* camera = GetCameraTask()) {
        camera->slots[static_cast<std::size_t>(camera->current_slot)].path_time =
            static_cast<float>(kCameraPathPosition);
      }
    }
  } else {
    // Without a preset the boss has no life to lose and no route to walk; in
    // the boss stages its downs would never reach the cells and it would
    // hold the enemy counter for good, so the stage could never go on.
    platform::LogError("boss 1: stage %d has no preset for area %u; the boss ends at once", stage,
                       static_cast<unsigned>(GetSubStageNumber()));
    dead = 1;
  }
  // The preset wrote action directly, so the step functions must be looked up here before PreCtrl
  // and PostCtrl first run.
  LoadActions();
  StartRoute(cursor_, cursor_.route);

  // These are the full values behind the meter ratios, so they are copied only after the preset
  // has set the life.
  total_life_max = total_life;
  segment_life_max = segment_life;
  // -1 means no side has emptied the segment yet.
  final_side = -1;

  CreateBossLifeMeter();
  // Balanced by the destructor. The count of active enemies is separate and follows
  // alive_counted_.
  AddLiveTargets(1);
  head_armour = kBoss1HeadArmour;
  behaviour = 0;
  lunge_correction = 0;

  AddState(this, &Boss1Task::PreCtrl, kBossPreCtrlPriority, "&Boss1Task::PreCtrl", this);
  AddState(this, &Boss1Task::Ctrl, kBossCtrlPriority, "&Boss1Task::Ctrl", this);
  AddState(this, &Boss1Task::Accessory, kBossAccessoryPriority, "&Boss1Task::Accessory", this);
  AddState(this, &Boss1Task::PostCtrl, kBossPostCtrlPriority, "&Boss1Task::PostCtrl", this);
  // Posed in the frame it is spawned.
  constructing_ = true;
  // While constructing_ is set, a dead boss does not remove its states or switch to the kill
  // state, and no ring is started. A boss without a preset therefore gets through these calls and
  // is ended by the first PreCtrl after construction.
  PreCtrl();
  Ctrl();
  PostCtrl();
  Accessory();
  constructing_ = false;
  shadows_.Create(*this, kBoss1ShadowKinds);
  RegisterShadowPutter(this);
  chain_owner_ = ChainOwner::Register(this);
  CreateEnemyChains(chain_owner_, *this);
}

Boss1Task::~Boss1Task() {
  // Done first, so the chains stop resolving to the boss before anything else is taken down.
  chain_owner_.Forget();
  if (g_current_boss1 == this) {
    g_current_boss1 = nullptr;
    // Boxes of a ring would forward their hits to a boss that is gone.
    if (GetBoss4Ring().mode != kRingNone) EndBoss4Ring();
  }
  AddLiveTargets(-1);
  // A boss destroyed while still up gives its count back here; one that has lain down already did
  // so in LieDown.
  if (alive_counted_) AddActiveEnemies(-1);
  shadows_.Remove();
  UnregisterShadowPutter(this);
  ClearTimeSlowGate2();
  RemoveWordBox();
  Unregister();
}

// ----- The action machine -----------------------------------------------

void Boss1Task::SetAction(int next) {
  // Keeps the number a valid index for the tables: -1 becomes 0 and anything too large becomes the
  // last action. The step pointers stay on the old action until LoadActions runs.
  const int clamped = std::clamp(next, 0, kBoss1ActionCount - 1);
  if (clamped != action) {
    platform::LogDebug(
        "boss 1: action %d -> %d on route %d at frame %u (total life %d, segment %d, downs %d)", action,
        clamped, cursor_.route, static_cast<unsigned>(GlobalFrameCount), total_life, segment_life, downs);
  }
  action = clamped;
}

// Actions without an entry give null, which PreCtrl and PostCtrl test for before calling.
void Boss1Task::LoadActions() {
  pre_step = kActionTables.pre[static_cast<std::size_t>(action)];
  post_step = kActionTables.post[static_cast<std::size_t>(action)];
}

// Called from within a step, this lets that step run to its end; the new action's functions are
// first used the next time a state calls them.
void Boss1Task::ChangeAction(int next) {
  SetAction(next);
  LoadActions();
}

// The request is not cleared, so callers normally queue the following one straight afterwards;
// otherwise the same action would be taken again.
void Boss1Task::TakeRequestedAction() { ChangeAction(requested_action); }

// The alive_counted_ test makes a second rise without a down in between add nothing. Each rise
// also reopens final_side for the new segment.
void Boss1Task::RiseToFight() {
  if (!alive_counted_) AddActiveEnemies(1);
  alive_counted_ = true;
  final_side = -1;
}

// Takes back what RiseToFight added, and does nothing if the boss was not counted.
void Boss1Task::LieDown() {
  if (alive_counted_) AddActiveEnemies(-1);
  alive_counted_ = false;
}

// ----- The states ---------------------------------------------------------

void Boss1Task::PreCtrl() {
  // Reset before any step can start a motion. StartMotion sets it, and PostCtrl then leaves the
  // clocks alone so the new motion shows its chosen start frame.
  motion_changed_ = false;
  if (pre_step != nullptr) (this->*pre_step)();
  BossLife& meter = GetBossLife();
  meter.total = MeterRatio(total_life, total_life_max);
  meter.parts[0] = MeterRatio(segment_life, segment_life_max);

  // Remembered so that only the change from shut to open is logged.
  const bool was_open = open_;
  open_ = UpdateOpen();
  if (open_ && !was_open) {
    const TypingJudge* judge = judges.For(0);
    platform::LogDebug("boss 1: the word box opens at frame %u for \"%s\"",
                       static_cast<unsigned>(GlobalFrameCount),
                       judge != nullptr ? GetJudgeDisplay(*judge).keys.data() : "");
  }
  ShowWordBox(word_box_id, open_);
  EnableWordBox(word_box_id, open_);

  const int stage = GetStageNumber();
  // Outside the boss stages an empty total is enough. In them, with 6 cells, a boss with no life
  // and 5 downs lives on, and the sixth down ends it.
  const bool dying = total_life <= 0 && (!IsBoss1Stage(stage) || downs >= cells);
  if (dying) dead = 1;
  if (dead == 0) {
    // After a flinch, hits stay ignored until channel 0 has finished blending. The bit is cleared
    // in that frame, so hits are taken again from the next one.
    if ((behaviour & kBoss1HitsSuspended) == 0) {
      ApplyHits();
    } else if ((channels[0].state & kChannelBlending) == 0) {
      behaviour &= ~kBoss1HitsSuspended;
    }
  }
  // PreCtrl is replaced by the kill state, while the other three states see dead and remove
  // themselves.
  if (dead != 0 && !constructing_) SetStateByName(this, &KillSelfThunk, "&Boss1Task::PreCtrl");
}

void Boss1Task::Ctrl() {
  if (dead != 0) {
    if (!constructing_) RemoveState(this);
    return;
  }
  // In the hidden wait the boss is neither grounded nor animated.
  if (action == 1) return;
  if (!IsOffGroundRoute(cursor_.route) && ground_ray_) {
    // The ray spans 1000 units each way: at a height of 20 it runs from 1020 down to -980. If it
    // hits nothing, the stage's floor height is used.
    const Vec3 top{position.x, position.y + 1000.0f, position.z};
    const Vec3 bottom{position.x, position.y - 1000.0f, position.z};
    position.y = rayTestObjects(top, bottom, this) != 0 ? GetMeshQueryResult().point.y
                                                        : GetStagePlayGlobals().floor_height;
  }
  // The light is set for the boss's place only while its motion is stepped; the restore below
  // keeps it from spilling onto other drawing.
  BackupSceneLight(3);
  UpdateBGLight(position);
  StepMotion();
  RestoreSceneLight(3);
}

void Boss1Task::Accessory() {
  if (dead != 0) {
    if (!constructing_) RemoveState(this);
    return;
  }
  // A hidden boss, or one without bones, has nothing to hang the weapon and cap on.
  if ((MotObjTask::flags & kMotModelBound) == 0 || !bone_slots) return;
  BackupSceneLight(1);
  UpdateBGLight(position);
  DrawModelAt(kWeaponModel, AtOffset(bone_slots[kWeaponSlot].world_matrix, {4.1667f, -8.3683f, 0.3589f}));
  if ((behaviour & kBoss1CapOff) == 0) {
    DrawModelAt(kBoss1CapModel, AtOffset(bone_slots[kHeadSlot].world_matrix, Boss1CapOffset(kBoss1CapModel)));
  }
  RestoreSceneLight(1);
}

void Boss1Task::PostCtrl() {
  if (dead != 0) {
    if (!constructing_) RemoveState(this);
    return;
  }
  // Runs before the clocks move, so an action tests MotionEnded and MotionFrame for the frame just
  // played.
  if (post_step != nullptr) (this->*post_step)();
  if (action == 1) return;
  // A motion started this frame is not advanced at once. The second flag freezes the boss at the
  // end of motion 804, as set by ActLast.
  if (!motion_changed_ && (behaviour & kBoss1FinalMotionEnded) == 0) {
    AdvanceMotionClock(*this, 0);
    AdvanceMotionClock(*this, 1);
  }
  CorrectPosition();
  // The marks ApplyHit made this frame are dropped so they cannot count again in the next.
  hit_marks_ = 0;
  // Events fired by the post-step above read the value stored by an earlier frame, since it is
  // refreshed only here.
  reference_point_ = CameraViewPoint(SlotPosition(kReferenceSlot));
  // The word box rides above the head, clear of the body it names.
  const Vec3 head = SlotPosition(kHeadSlot);
  view_aim_point = CameraViewPoint(head);
  view_position = CameraViewPoint(Vec3{head.x, head.y + kBoxAboveHead, head.z});
  // Reached only by a living boss outside action 1, so a hidden one is not entered as a target.
  registerCollisionObject(this);
}

void Boss1Task::PutShadow() {
  // The routes that run indoors under low light cast none.
  const int route = cursor_.route;
  if (route == 16 || route == 17 || route == 35 || route == 36) return;
  shadows_.Put(*this);
}

// ----- The word box and the hits ------------------------------------------

bool Boss1Task::UpdateOpen() {
  // The box needs all of these: no flinch, action 3 or 4, life left in the segment, and a motion
  // that allows it.
  bool open = (behaviour & kBoss1HitsSuspended) == 0 && (action == 3 || action == 4) && segment_life > 0 &&
              !IsBoxClosedMotion(CurrentMotion());
  if (family == 4) {
    for (int side = 0; side < kPlaySideCount; ++side) {
      if (GetSideRecord(side).invincible_frames > 0) open = false;
    }
    // Asked last because the call may start a ring. It must happen only when the box would
    // otherwise open.
    if (open) open = RingLetsBoxOpen();
  }
  return open;
}

// While a ring is up the boss's own box stays shut; once the ring is typed it
// takes the last word. Without a ring, the next one is called up in place of
// the box.
bool Boss1Task::RingLetsBoxOpen() {
  Boss4RingState& ring = GetBoss4Ring();
  if (ring.mode == kRingOnScreen) return false;
  if (ring.mode == kRingCleared) return true;
  const int route = cursor_.route;
  const int kind = Boss4RingKind(route, ring.counter);
  // Past the table of ring kinds the boss fights with its own box: keeping
  // it shut and counting on would leave a fight nobody could finish.
  if (kind == kNoRing) return true;
  if (constructing_) return false;
  StartBoss4Ring(kind, Difficulty());
  if (route >= 13 && route <= 40) ResetWord();
  // Ring boxes take their shares from the segment, so it starts full for each ring.
  segment_life = segment_life_max;
  // Together with the route, the counter chooses which ring comes next.
  ++ring.counter;
  return false;
}

void Boss1Task::ApplyHits() {
  std::uint32_t& flags = ColliObjTask::flags;
  const HitSides hits = TakeHitSides(flags, GetActiveSides());
  if ((flags & kColliHitWaits) == 0) return;
  bool counted = false;
  // The |= applies the hits of all sides; a short-circuiting || would skip the later ones once one
  // had counted.
  for (int i = 0; i < hits.count; ++i) counted |= ApplyHit(hits.sides[static_cast<std::size_t>(i)]);
  if (counted && action == 3 && cursor_.step != nullptr) {
    const CameraPathProgress camera = GetCameraPathProgress();
    const RouteStep& step = *cursor_.step;
    const float margin = static_cast<float>(GetBoss1Variant(variant).flinch_margin);
    // A flinch is played only if the camera is on the step's path with more than the margin left
    // to go. With a step at 500 and a margin of 40, a hit at 450 flinches and one at 470 does not.
    if (camera.path_id == step.path && camera.time < static_cast<float>(step.position) - margin) {
      // Family 4 plays the flinch too, but goes on taking hits during it.
      if (family != 4) behaviour |= kBoss1HitsSuspended;
      StartMotion(GetBoss1Variant(variant).flinch_motion, 0.0f, 5);
    }
  }
  // Comes after the loop, so each hit above was judged by the ring's state before this typing was
  // noted.
  if (family == 4) NoteBoss4RingTyped();
  // Without this the same hit would be applied again in the next frame.
  ClearHitBits(flags);
}

bool Boss1Task::ApplyHit(int side) {
  // Read once at the start, because EndBoss4Ring below can change the mode.
  const bool ring_up = GetBoss4Ring().mode == kRingOnScreen;
  // A ring box's shot hits the body anywhere but the head.
  const int aim = ring_up ? RandomRingBone() : kHeadSlot;
  hit_marks_ |= std::uint64_t{1} << aim;
  FireShotAt(CameraViewPoint(SlotPosition(aim)), side);
  bool counted = false;
  for (int slot = 1; slot <= kLastHitSlot; ++slot) {
    if ((hit_marks_ & (std::uint64_t{1} << slot)) == 0) continue;
    // The weapon deflects the shot: effect and sound only, with no damage and no count for the
    // side.
    if (slot == kWeaponSlot) {
      const Vec3 at = SlotPosition(kWeaponSlot);
      CreateFcvEffect15(at, EffectAngles{0, angle_y, 0}, Vec3{1.0f, 1.0f, 1.0f}, 0);
      PlaySe(kWeaponSound);
      continue;
    }
    ++GetSideRecord(side).hits_this_frame;
    counted = true;
    // Outside the stand and the attack a hit still counts for the side but costs the boss nothing.
    if (action != 3 && action != 4) continue;
    // Saved before the segment is zeroed. A word on the boss's own box always empties the segment:
    // with 30 left of it and a total of 100, the total drops to 70.
    const std::int32_t damage = segment_life;
    std::int32_t cell = 0;
    if (!ring_up) {
      // An even share of the full total: 600 over 6 cells gives 100 a hit, however much the
      // segment held. No cells gives 0 instead of a division by zero.
      cell = cells > 0 ? total_life_max / cells : 0;
      if (GetBoss4Ring().mode == kRingCleared) EndBoss4Ring();
      segment_life = 0;
      ClearTimeSlowGate2();
      StopTimeSlow();
    }
    ResetWord();
    // A ring box already took its own share off the segment (and, in the
    // stages that count segments, off the total): the hit it forwards takes
    // nothing more.
    if (TakesCellPerHit(GetStageNumber())) {
      // While a ring is up cell is still 0, so this takes nothing.
      total_life -= cell;
    } else if (!ring_up) {
      total_life -= damage;
    }
    // The first side to empty the segment is kept until the next rise.
    if (segment_life <= 0 && final_side == -1) final_side = side;
    if (slot == kHeadSlot) {
      head_armour -= damage;
      KnockOffHeadPieces();
    }
  }
  return counted;
}

int Boss1Task::RandomRingBone() {
  const int pick = NextRandom() % kLastHitSlot;  // slots 0 to 27 without the head
  // Stepping over the head: a pick of 3 stays 3, 4 becomes 5 and 26 becomes 27.
  return pick < kHeadSlot ? pick : pick + 1;
}

void Boss1Task::KnockOffHeadPieces() {
  // The rule depends on the armour left and on the pieces already gone, which the behaviour bits
  // record. The sound plays even when nothing falls.
  const HeadPieceRule rule = HeadPieceFor(head_armour, behaviour);
  if (rule.piece != HeadPiece::kNone) {
    CreateBoss1CapTask(rule.model, *this);
    behaviour |= rule.bit;
    if (rule.part_variant >= 0) SelectSlotPart(rule.part_variant, kHeadSlot);
  }
  PlaySe(rule.sound);
}

// ----- The actions ----------------------------------------------------------

bool Boss1Task::CameraReachedStep() const {
  // True only when there is a step and it is not the route's end, so callers may use cursor_.step
  // without a further test.
  return cursor_.step != nullptr && !IsRouteEnd(*cursor_.step) &&
         IsStepReached(*cursor_.step, GetCameraPathProgress());
}

void Boss1Task::ActHiddenWait() {
  if (cursor_.step != nullptr && IsFightEnd(*cursor_.step)) {
    // Action 9 empties the total life, which leads to the boss's removal.
    ChangeAction(9);
    return;
  }
  if (!CameraReachedStep()) return;
  MotObjTask::flags |= kMotModelBound;
  TakeRequestedAction();
  // A request of 2 starts the approach at once, so the stand is queued. With another action taken
  // first, the approach is queued instead.
  if (action == 2) {
    RiseToFight();
    requested_action = 3;
  } else {
    requested_action = 2;
  }
  // Follows the decision above because it may move the cursor off the step just tested, and
  // EnterRoute may replace the request.
  FollowRoute();
  RouteEvents();
}

void Boss1Task::ActApproach() {
  // Reaching the step takes the queued action, normally the stand, and queues the attack behind
  // it.
  if (CameraReachedStep()) {
    TakeRequestedAction();
    requested_action = 4;
  }
  FollowRoute();
  RouteEvents();
  OfferLookPoint();
}

void Boss1Task::ActStand() {
  ColourByNearness();
  if (CameraReachedStep() && IsAttackMotion(cursor_.step->motion)) {
    // The segment was emptied if the word was completed during the stand. The down waits for this
    // moment, when the camera reaches the attack step.
    if (segment_life > 0) {
      behaviour |= kBoss1SecondRecover | kBoss1AttackArmed | kBoss1AttackStarted;
      if (IsStumbleRoute(cursor_.route)) RequestTimeSlow(kBossTimeSlowFrames);
      TakeRequestedAction();
      requested_action = 5;
      FollowRoute();
      PlaySe(GetBoss1Variant(variant).attack_start_sound);
    } else {
      GoDown(false);
      // FollowRoute is not called on this path, so the step is passed over by hand and its attack
      // motion never starts.
      ++cursor_.step;
    }
  } else {
    FollowRoute();
  }
  RouteEvents();
  OfferLookPoint();
  if (cursor_.route == 6) ParkedCars();
}

// The route is not followed during the attack. The attack motions therefore repeat until the
// segment is empty and GoDown ends the action.
void Boss1Task::ActAttack() {
  std::uint32_t mode = 64;
  if (MotionEnded()) {
    mode = 48;
  } else if (MotionFrame() >= MotionLengthOf(CurrentMotion()) / 2.0f) {
    // For a motion 120 frames long the colour mode is 64 below frame 60, 80 from there on, and 48
    // once the motion has ended.
    mode = 80;
  }
  SetWordBoxColourMode(word_box_id, mode);
  // Runs before the life test, so a blow due in this frame lands even if the boss then goes down.
  AttackMotionRules();
  if (segment_life <= 0 && action == 4) GoDown(true);
  RouteEvents();
  OfferLookPoint();
}

void Boss1Task::ActWalkOn() {
  // A step with motion -1 is where the boss leaves the scene: it is hidden, the queued action is
  // taken, and the step's value1 becomes the next request.
  if (CameraReachedStep() && cursor_.step->motion == -1) {
    MotObjTask::flags &= ~kMotModelBound;
    TakeRequestedAction();
    requested_action = cursor_.step->value1;
    behaviour &= ~(kBoss1SecondRecover | kBoss1AttackStarted | kBoss1Down);
  }
  FollowRoute();
  RouteEvents();
}

void Boss1Task::ActEnter() {
  if (CameraReachedStep()) {
    // EnterRoute sets this bit when a route is entered during action 6, so that the first step
    // reached there takes the request.
    if ((behaviour & kBoss1TakeRequestAtStep) != 0) {
      behaviour &= ~kBoss1TakeRequestAtStep;
      TakeRequestedAction();
      requested_action = 3;
    } else if (cursor_.step->motion == -1) {
      ChangeAction(cursor_.step->value1);
      requested_action = cursor_.step->value2;
      if (cursor_.step->value1 == 1) MotObjTask::flags &= ~kMotModelBound;
    }
    if (action == 2) RiseToFight();
  }
  FollowRoute();
  RouteEvents();
}

void Boss1Task::ActDown() {
  // These two routes lead straight to the last action, 25 going on to 26 and 40 to 41. No down is
  // counted yet; ActLast does that at the end of the fight.
  if (cursor_.route == 25 || cursor_.route == 40) {
    LieDown();
    ChangeAction(8);
    requested_action = 1;
    StartRoute(cursor_, cursor_.route == 25 ? 26 : 41);
    behaviour &= ~kBoss1Down;
    segment_life = segment_life_max = 0;
    FollowRoute();
    return;
  }
  const std::int32_t motion = CurrentMotion();
  // Either the variant's own down motion or the stumble 811, which is followed by 812.
  const bool down_motion = motion == GetBoss1Variant(variant).down_motion || motion == 811;
  if (down_motion && MotionEnded()) {
    LieDown();
    StartMotion(motion == 811 ? 812 : GetBoss1Variant(variant).stance_after_down, 10.0f, 10);
    cursor_.event = cursor_.first_event = DefaultEventList();
    ChangeAction(5);
    requested_action = 1;
    const int stage = GetStageNumber();
    if (cursor_.route == 1 && (GetStagePlayGlobals().route_select == 1 || stage == 11 || stage == 36)) {
      cursor_.step = Route1AlternativeSteps();
    }
    // Counted only when the fall has finished, so in the boss stages the last down plays out
    // before PreCtrl finds the boss dead.
    ++downs;
  }
  RouteEvents();
}

void Boss1Task::ActLast() {
  if (cursor_.step != nullptr && IsFightEnd(*cursor_.step)) {
    ++downs;
    ChangeAction(9);
  }
  if (CurrentMotion() == 804 && MotionEnded()) behaviour |= kBoss1FinalMotionEnded;
  FollowRoute();
  RouteEvents();
}

void Boss1Task::ActEmptyLife() { total_life = 0; }

// Going down, from the stand or in the middle of an attack.
void Boss1Task::GoDown(bool from_attack) {
  ChangeAction(7);
  requested_action = 5;
  // Ten times FrameRate: a rate of 60 adds 600.
  AddPlayTime(10 * FrameRate);
  const Boss1VariantRow& row = GetBoss1Variant(variant);
  if (!from_attack) {
    if (IsStumbleRoute(cursor_.route)) {
      StartMotion(811, 0.0f, 5);
      cursor_.event = cursor_.first_event = StumbleEventList();
    } else {
      StartMotion(row.down_motion, 0.0f, 5);
      cursor_.event = cursor_.first_event = DownEventList(variant);
    }
  } else {
    const std::int32_t motion = CurrentMotion();
    const float frame = MotionFrame();
    // An attack cut short in motion 798 depends on the frame: up to 38 the boss stumbles, past 38
    // it falls with the normal down motion, and past 85 it is also re-aimed.
    if (motion == 798 && frame <= 38.0f) {
      StartMotion(811, 4.0f, 5);
      cursor_.event = cursor_.first_event = StumbleEventList();
    } else {
      if ((motion == 798 && frame > 85.0f) || motion == 815) MotObjTask::flags |= kMotReaim;
      StartMotion(row.down_motion, 4.0f, 5);
      cursor_.event = cursor_.first_event = DownEventList(variant);
    }
    // The attack is broken off, so its pending blow must not land later.
    behaviour &= ~(kBoss1SecondRecover | kBoss1AttackArmed | kBoss1AttackStarted);
  }
  behaviour |= kBoss1Down;
  PlaySe(row.down_sound);
  lunge_correction = 0;
}

// The attack motions: arming, the slow motion before the blow, the blow
// itself and the recovery back to the stance.
void Boss1Task::AttackMotionRules() {
  // Motion, frame and arming are read once; a motion started below does not change which rules
  // apply in this call.
  const std::int32_t motion = CurrentMotion();
  const float frame = MotionFrame();
  const bool armed = (behaviour & kBoss1AttackArmed) != 0;
  const int route = cursor_.route;
  switch (motion) {
    case 742:
      // The wind-up: from this frame the attack is armed and the striking motion takes over. The
      // frame numbers here all pass through AdjustFrame50Hz.
      if (frame >= static_cast<float>(AdjustFrame50Hz(132))) {
        behaviour |= kBoss1AttackArmed;
        StartMotion(727, 0.0f, 10);
        PlaySe(334249);
      }
      break;
    case 727:
      if (armed && static_cast<int>(frame) == AdjustFrame50Hz(41))
        RequestTimeSlow(StrikeSlowFrames(Difficulty()));
      // StrikeHits clears the armed bit, so the blow lands once per wind-up though later frames
      // also pass the test.
      if (armed && frame >= static_cast<float>(AdjustFrame50Hz(65))) StrikeHits();
      if (MotionEnded()) {
        EndBoss4Ring();
        ResetWord();
        behaviour &= ~(kBoss1AttackArmed | kBoss1AttackStarted);
        // ActStand sets this bit when an attack starts and it is used up here, so the first
        // recovery is 728 and the repeats are 729.
        const bool second = (behaviour & kBoss1SecondRecover) != 0;
        behaviour &= ~kBoss1SecondRecover;
        StartMotion(second ? 728 : 729, 0.0f, 5);
        PlaySe(kRecoverSound);
        lunge_correction = 1;
      }
      break;
    case 728:
    case 729:
      // Back to the wind-up, which closes the loop 742, 727, 728 or 729.
      if (MotionEnded()) StartMotion(742, 10.0f, 10);
      break;
    case 816:
      if (frame >= static_cast<float>(AdjustFrame50Hz(138))) {
        behaviour |= kBoss1AttackArmed;
        // Routes 22 and 33 use 799. Motion 796 is left for 13, 14, 16, 17, 19, 20, 28, 29, 31, 32,
        // 35 and 36.
        if (route == 22 || route == 33) {
          StartMotion(799, 0.0f, 10);
        } else if (!(route == 15 || route == 18 || route == 21 || (route >= 23 && route <= 27) ||
                     route == 30 || route == 34) &&
                   route >= 13 && route <= 36) {
          StartMotion(796, 0.0f, 10);
        }
        PlaySe(1778345);
      }
      break;
    case 817:
      if (frame >= static_cast<float>(AdjustFrame50Hz(98))) {
        behaviour |= kBoss1AttackArmed;
        PlaySe(1778345);
        StartMotion(797, 0.0f, 10);
      }
      break;
    case 796:
    case 799:
    case 797:
    case 798: {
      const int slow_frame = motion == 798 ? -1 : 60;
      // The blow falls at frame 98 for 797, 60 for 798 and 100 for 796 and 799. Motion 798 has no
      // slow motion before it, marked by -1.
      const int blow_frame = motion == 797 ? 98 : (motion == 798 ? 60 : 100);
      if (armed && slow_frame >= 0 && static_cast<int>(frame) == AdjustFrame50Hz(slow_frame))
        RequestTimeSlow(300);
      if (armed && frame >= static_cast<float>(AdjustFrame50Hz(blow_frame))) {
        StrikeHits();
        if (motion == 796 || motion == 799) lunge_correction = 1;
        if (motion == 797 || motion == 798) --GetBoss4Ring().counter;
      }
      if (MotionEnded()) {
        StopTimeSlow();
        EndBoss4Ring();
        --GetBoss4Ring().counter;
        behaviour &= ~(kBoss1AttackArmed | kBoss1AttackStarted | kBoss1SecondRecover);
        const bool narrow = route == 22 || route == 33;
        if (motion == 797) {
          StartMotion(801, 0.0f, 5);
          lunge_correction = 1;
        } else if (motion == 798) {
          MotObjTask::flags |= kMotReaim;
          StartMotion(narrow ? 802 : 800, 1.0f, 1);
          lunge_correction = 1;
        } else {
          StartMotion(narrow ? 802 : 800, 0.0f, 5);
        }
        PlaySe(1843881);
      }
      break;
    }
    // The recoveries lead back to their own wind-ups: 800 and 802 to 816, and 801 to 817.
    case 800:
    case 802:
      if (MotionEnded()) StartMotion(816, 10.0f, 10);
      break;
    case 801:
      if (MotionEnded()) StartMotion(817, 10.0f, 10);
      break;
    default:
      break;
  }
}

// The blow lands: the sides the play selector names are hurt.
void Boss1Task::StrikeHits() {
  EndBoss4Ring();
  behaviour &= ~(kBoss1AttackArmed | kBoss1AttackStarted);
  const int selector = GetSideGlobals().play_style;
  platform::LogDebug("boss 1: the strike lands at frame %u", static_cast<unsigned>(GlobalFrameCount));
  for (int side = 0; side < kPlaySideCount; ++side) {
    // The selector is either the value for both sides or the index of the one side playing.
    if ((selector == kBothSidesPlay || selector == side) && DamagePlayer(3, side, 13) != 0)
      platform::LogDebug("boss 1: the strike hurts side %d", side);
  }
  PlaySe(kStrikeLandSound);
  ClearTimeSlowGate2();
  // Ends the slow motion requested ahead of the blow.
  StopTimeSlow();
}

// ----- The route ------------------------------------------------------------

void Boss1Task::FollowRoute() {
  // The boss passes itself as the walker, so StartStepMotion and EnterRoute are called back from
  // here.
  StepRoute(cursor_, GetCameraPathProgress(), GetStageNumber(), (behaviour & kBoss1Down) != 0, *this);
}

void Boss1Task::RouteEvents() {
  if (!IsTopStateBelow(1)) return;
  RunRouteEvents(cursor_, MotionFrame(), FrameStep(), *this);
}

void Boss1Task::StartStepMotion(const RouteStep& step) {
  const std::int32_t current = CurrentMotion();
  // A nonzero value1 is the start frame, with value2 as the blend; zero means start at 0 with a
  // blend of 5.
  if (step.value1 != 0) {
    if (current == 815) MotObjTask::flags |= kMotReaim;
    StartMotion(step.motion, static_cast<float>(step.value1), step.value2);
  } else {
    // The order matters: going from 738 to 739 turns the ray on and then off again, leaving it off
    // as the new motion needs.
    if (IsGroundRayMotion(current)) ground_ray_ = true;
    StartMotion(step.motion, 0.0f, 5);
    if (IsGroundRayMotion(step.motion)) ground_ray_ = false;
  }
  // A step with a preset moves the boss there outright; without one it keeps its place and angles.
  if (const PositionPreset* preset = GetPositionPreset(step.preset)) {
    position = {preset->x, preset->y, preset->z};
    angle_x = preset->angle_x;
    angle_y = preset->angle_y;
    angle_z = preset->angle_z;
  }
}

void Boss1Task::EnterRoute(int route, int requested) {
  const int play_level = GetStagePlayGlobals().play_level;
  // Each new route starts with a full segment of its own size.
  segment_life = segment_life_max = Boss1SegmentLife(route, play_level);
  // A negative value leaves the current request as it is.
  if (requested >= 0) requested_action = requested;
  if (action == 6) behaviour |= kBoss1TakeRequestAtStep;
}

void Boss1Task::FireEvent(const RouteEvent& event) {
  const int route = cursor_.route;
  const std::int32_t key = event.value == kRouteSoundValue ? RouteSoundKey(route) : event.value;
  auto positional = [&]() {
    const std::int32_t variant_key = PositionalSoundVariant(key);
    // A negative key means the sound has no positional variant, and nothing is played.
    if (variant_key >= 0) PlaySeAt(variant_key, SlotPosition(kSoundSlot));
  };
  switch (event.kind) {
    case 1:
      PlaySe(key);
      break;
    case 2: {
      // Angles run 65536 to the turn, so 9103 is about 50 degrees and 56433 is the same to the
      // other side. The cast wraps negatives: -1000 becomes 64536, which counts as in front.
      // Sounds outside that range are placed by position.
      const auto diff = static_cast<std::uint16_t>(GetCameraYawDiff(SlotPosition(kSoundSlot)));
      if (diff < 9103 || diff > 56433) {
        PlaySe(key);
      } else {
        positional();
      }
      break;
    }
    case 3:
    case 4:
      positional();
      break;
    case 5: {
      if (event.value == -1) break;
      // Here the event's value is a bone slot. The effect takes its x and z from the bone but its
      // height from the boss, and faces the opposite way by half a turn.
      const Vec3 slot = SlotPosition(event.value);
      CreateFcvEffect(RouteEffectId(route), Vec3{slot.x, position.y, slot.z},
                      EffectAngles{0, (angle_y + 32768) & 0xFFFF, 0}, 1.0f, 0);
      const int level = FootfallVibrationLevel(CurrentMotion(), reference_point_.z);
      GetStagePlayGlobals().quake_level = level;
      AddTimedVibrationBoth(5, static_cast<float>(level) / 10.0f);
      break;
    }
    case 6:
      if (event.value == 30) {
        CreateFcvEffect(30, Vec3{477.44f, -21.6f, -1349.34f}, EffectAngles{0, 49152, 0}, 1.0f, 0);
        GetStagePlayGlobals().quake_level = 25;
        AddTimedVibrationBoth(45, 0.6f);
      } else {
        CreateFcvEffect(event.value, position, EffectAngles{angle_x, angle_y, angle_z}, 1.0f, 0);
      }
      break;
    default:
      break;
  }
}

void Boss1Task::OfferLookPoint() {
  Vec3 head = SlotPosition(kHeadSlot);
  head.y -= kLookDrop;
  AddCameraLookPoint(head, 1.0f, false);
}

void Boss1Task::ParkedCars() {
  const CameraPathProgress camera = GetCameraPathProgress();
  const int index = NextParkedCar(behaviour, camera.time);
  if (index < 0) return;
  const ParkedCarTrigger& car = kParkedCarTriggers[index];
  // Marked as done before the flinch test, so a car whose moment comes during a flinch is skipped
  // for good, not delayed.
  behaviour |= car.done_bit;
  if ((behaviour & kBoss1HitsSuspended) != 0) return;
  SetParkedCarFlag(car.car_flag);
  PlaySe(car.sound);
}

void Boss1Task::CorrectPosition() {
  if ((MotObjTask::flags & kMotModelBound) == 0) return;
  CorrectionCamera camera{GetCameraPathProgress(), GetCameraViewMatrix(), GetCameraToWorldMatrix()};
  // The last argument is true from the end of a lunging blow until GoDown resets it.
  CorrectRoutePosition(cursor_.route, position, camera, lunge_correction == 1);
}

void Boss1Task::ColourByNearness() {
  if (cursor_.step == nullptr || IsRouteEnd(*cursor_.step)) return;
  const CameraPathProgress camera = GetCameraPathProgress();
  const bool reached = IsStepReached(*cursor_.step, camera);
  // On another path the distance means nothing, so a huge value stands for far away. On the same
  // path a step at 500 with the camera at 470 leaves 30.
  const float remaining = camera.path_id == cursor_.step->path
                              ? static_cast<float>(cursor_.step->position) - camera.time
                              : 1.0e9f;
  SetWordBoxColourMode(word_box_id, StandColourMode(remaining, reached));
}

// ----- Motion helpers ------------------------------------------------------

void Boss1Task::StartMotion(std::int32_t motion, float start, std::int32_t blend) {
  // Nothing is started when the model is unbound and there are no bones; motion_changed_ then
  // stays clear and the clocks run on.
  if ((MotObjTask::flags & kMotModelBound) == 0 && !bone_slots) return;
  ApplyMotion(motion, start, blend);
  motion_changed_ = true;
}

Vec3 Boss1Task::SlotPosition(int slot) const {
  // An unusable slot or a missing model gives the boss's own position, so callers always get a
  // point.
  if (!bone_slots || slot < 0 || slot >= kMotBoneSlotCount || actor == nullptr) return position;
  const Matrix4& m = bone_slots[slot].world_matrix;
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// ----- Spawning -----------------------------------------------------------

void CreateBoss1Task(std::span<const std::uint8_t> record) {
  // Without a current task to spawn from, nothing is created and the caller is not told.
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss1Task>(record);
}

}  // namespace kwal
