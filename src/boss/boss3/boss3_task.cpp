/*
 * Runs the third boss: its life, phases, attacks, camera moves and sounds. PreCtrl charges the
 * queued hits against the life, Ctrl draws the model and sets the life meter, and PostCtrl runs
 * the phase's hook, which steps the script; the script calls back into the boss through the host
 * methods. Parts report hits through TakeHits, which queues them in a linked list that
 * ApplyPartDamage walks. g_shared carries the attack index, the quiz and the pollen state between
 * the boss and its parts. A phase change needs both SetPhase and the script's Enter.
 */
#include "boss/boss3/boss3_task.h"

#include <algorithm>
#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "boss/boss3/boss3_advice.h"
#include "boss/boss3/boss3_face_tasks.h"
#include "boss/boss3/boss3_root_task.h"
#include "boss/boss3/boss3_tentacle_task.h"
#include "boss/boss3/camera_path_length.h"
#include "boss/boss_frame.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/game_record.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "platform/log.h"
#include "render3d/texture_loaders.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/pad/pad_vibration.h"
#include "stage/player/player_services.h"
#include "stage/side_flash_lights.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "stage/time_slow.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"
#include "world/camera_point.h"

namespace kwal {

namespace {

// Outlives any one boss, so the constructor resets the quiz result, pollen, genre, category and
// face lock by hand. attack_index is not among them; StartAttack sets it before each attack.
Boss3SharedState g_shared;
Boss3Task* g_current_boss3 = nullptr;

constexpr std::int32_t kStageModePlay = 2;
constexpr float kLookHeight = 45.0f;
constexpr float kHighLookHeight = 62.83933f;
constexpr Angle16 kLaunchPitch = 0x3000;
constexpr std::uint32_t kHitBits = 0x7;

constexpr std::array<std::int32_t, 8> kDefeatSounds = {0x391EA9, 0x171FA9, 0x151EA9, 0x171EA9,
                                                       0x191EA9, 0x2D1EA9, 0x2F1EA9, 0x311EA9};

// Both tests are needed: 0x151EA9 lies inside the range but fails on its low half, while 0x171FA9
// passes. Keys that pass share one cooldown in PlaySound.
bool IsVoiceKey(std::int32_t key) { return key >= 0x0A1FA9 && key <= 0x191FA9 && (key & 0xFFFF) == 0x1FA9; }

// Used as a divisor in the camera move, so a unit that is zero or negative becomes 1.
float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }

int FramesPerSecond() { return FrameRate > 0 ? FrameRate : 60; }

bool BothSides() { return GetSideGlobals().play_style == kBothSidesPlay; }

std::int32_t Draw() { return NextRandom(); }

Vec3 CameraPosition() {
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return {};
  return camera->slots[static_cast<std::size_t>(camera->current_slot)].position;
}

// Ring records: the three upper faces stand high on the stem; the
// decorations, the tentacles, the roots and the under-face parts below.
constexpr std::array<Boss3PartRecord, 20> kStandingParts = {{
    {4, 0.0f, 62.839f, 0.0f, 0, -5461, 0}, {4, 0.0f, 62.839f, 0.0f, 0, 38229, 0},
    {4, 0.0f, 62.839f, 0.0f, 0, 81920, 0}, {5, 14.0f, 0.0f, 0.0f, 0, 0, 0},
    {6, 9.9f, 0.0f, 9.9f, 0, 8192, 0},     {7, 0.0f, 0.0f, 14.0f, 0, 16384, 0},
    {8, -9.9f, 0.0f, 9.9f, 0, 24576, 0},   {5, -14.0f, 0.0f, 0.0f, 0, 32768, 0},
    {6, -9.9f, 0.0f, -9.9f, 0, 40960, 0},  {7, 0.0f, 0.0f, -14.0f, 0, 49152, 0},
    {8, 9.9f, 0.0f, -9.9f, 0, 57344, 0},   {5, 20.0f, 2.0f, 8.0f, 0, 4096, 0},
    {6, 8.0f, 2.0f, 20.0f, 0, 12288, 0},   {7, -8.0f, 2.0f, 20.0f, 0, 20480, 0},
    {8, -20.0f, 2.0f, 8.0f, 0, 28672, 0},  {5, -20.0f, 2.0f, -8.0f, 0, 36864, 0},
    {6, -8.0f, 2.0f, -20.0f, 0, 45056, 0}, {7, 8.0f, 2.0f, -20.0f, 0, 53248, 0},
    {8, 20.0f, 2.0f, -8.0f, 0, 61440, 0},  {-1, 0.0f, 0.0f, 0.0f, 0, 0, 0},
}};

// The order matters to SpawnPartList, which numbers parts by runs of equal kind: three of kind 1,
// two of kind 2, then 24 of kind 3 and the -1 record that ends the list.
constexpr std::array<Boss3PartRecord, 30> MakeGroundParts() {
  std::array<Boss3PartRecord, 30> list{};
  list[0] = {1, 0.0f, 48.595f, 0.0f, 0, 49152, 0};
  list[1] = {1, 0.0f, 48.595f, 0.0f, 0, 5461, 0};
  list[2] = {1, 0.0f, 48.595f, 0.0f, 0, 27306, 0};
  list[3] = {2, 0.0f, 0.0f, 0.0f, 0, 0, 0};
  list[4] = {2, 0.0f, 0.0f, 0.0f, 0, 32768, 0};
  // Eight parts per ring, each ring turned half a step from the one below.
  constexpr std::array<float, 3> kHeights = {42.0f, 46.0f, 50.0f};
  constexpr std::array<float, 3> kRadii = {10.5f, 10.0f, 9.5f};
  constexpr std::array<float, 8> kCos = {1.0f, 0.70711f, 0.0f, -0.70711f, -1.0f, -0.70711f, 0.0f, 0.70711f};
  constexpr std::array<float, 8> kSin = {0.0f, 0.70711f, 1.0f, 0.70711f, 0.0f, -0.70711f, -1.0f, -0.70711f};
  for (std::size_t ring = 0; ring < 3; ++ring) {
    for (std::size_t i = 0; i < 8; ++i) {
      const float r = kRadii[ring];
      // A full turn is 65536, so 8192 is one step of eight and 4096 the half step. Ring 1 with i
      // at 3 gives 24576 + 4096 = 28672. The half step is in the yaw alone; x and z come from i
      // and the ring's radius.
      const std::int32_t yaw = static_cast<std::int32_t>(i) * 8192 + static_cast<std::int32_t>(ring) * 4096;
      // The last part, ring 2 with i at 7, lands at 5 + 16 + 7 = 28, right before the end record
      // at 29.
      const std::size_t at = 5 + ring * 8 + i;
      list[at] = {3, r * kSin[i], kHeights[ring], r * kCos[i], 0, yaw, 0};
    }
  }
  list[29] = {-1, 0.0f, 0.0f, 0.0f, 0, 0, 0};
  return list;
}
constexpr std::array<Boss3PartRecord, 30> kGroundParts = MakeGroundParts();

}  // namespace

Boss3SharedState& GetBoss3SharedState() { return g_shared; }

std::span<const Boss3PartRecord> Boss3StandingPartList() { return kStandingParts; }
std::span<const Boss3PartRecord> Boss3GroundPartList() { return kGroundParts; }

Boss3Task* GetCurrentBoss3() { return g_current_boss3; }

int Boss3RuleIndex() { return GetStagePlayGlobals().play_mode; }

// ----- DmgPartsClass ----------------------------------------------------------

void DmgPartsClass::Init(Boss3Task* owner, int part_kind, float collision_radius) {
  boss = owner;
  kind = part_kind;
  radius = collision_radius;
  sub_bar = 0;
  part_flags = 0;
  hit_flags = 0;
  next = nullptr;
}

void DmgPartsClass::SetImmune(bool on) {
  if (on) {
    part_flags |= kPartImmune;
  } else {
    part_flags &= ~kPartImmune;
  }
}

// Turns the collision bits of this part into damage: one value per side in damage, their sum as
// the result. The values stay on the part because the boss reads them later from its list, and
// hit_flags keeps a copy of the word from before its low bits are cleared. A part without a
// waiting hit returns 0 with its damage zeroed.
std::int32_t DmgPartsClass::TakeHits() {
  damage = {0, 0};
  hit_flags &= ~kHitBits;
  std::uint32_t& word = ColliObjTask::flags;
  // In attack 2 a hit on a part with a visible word box sets quiz_result to 2 whatever the choice,
  // but the hit itself survives only if the judge carries kWordQuizAnswer. A missing judge counts
  // as a choice that does not fit, and a hidden or missing box drops the hit without touching
  // quiz_result.
  if ((word & kColliHitWaits) != 0 && g_shared.attack_index == 2) {
    // The quiz counts only the choice that fits the theme.
    const SingleWordBoxClass* box = GetWordBox(word_box_id);
    if (box != nullptr && box->visible != 0) {
      g_shared.quiz_result = 2;
      const TypingJudge* judge = judges.For(0);
      // The word lists mark the fitting choices in the record's attributes.
      if (judge == nullptr || ((judge->flags | judge->attributes) & kWordQuizAnswer) == 0)
        word &= ~kColliHitWaits;
    } else {
      word &= ~kColliHitWaits;
    }
  }
  if ((word & kColliHitWaits) == 0) return 0;
  hit_flags = word;
  hit_depth = view_position.z;
  // hit_flags and hit_depth are already filled, so an immune part still records that it was hit;
  // it is not queued, so it costs the boss no life.
  if ((part_flags & kPartImmune) != 0) {
    word &= ~kHitBits;
    return 0;
  }
  if (boss != nullptr) boss->AddHitPart(this);
  std::int32_t sum = 0;
  const HitSides hits = TakeHitSides(word, GetActiveSides());
  const bool both = BothSides();
  for (int i = 0; i < hits.count; ++i) {
    const int side = hits.sides[static_cast<std::size_t>(i)];
    ++GetSideRecord(side).hits_this_frame;
    const std::int32_t value = Boss3PartDamage(kind, (part_flags & kPartAttacking) != 0, both);
    damage[static_cast<std::size_t>(side)] = value;
    sum += value;
    if ((word & kColliEmbedded) == 0 && kind != kBoss3BurstRootKind && kind != kBoss3RootKind) {
      // The flash value grows with the depth in front of the camera: a hit_depth of -20 with a
      // radius of 4 gives -15 and so 150. From a sum of 0 upward it is 0.
      const float depth = hit_depth + radius + 1.0f;
      FlashSideLight(side, depth > 0.0f ? 0.0f : depth * -10.0f);
    }
  }
  word &= ~kHitBits;
  return sum;
}

void DmgPartsClass::RegisterCollision() {
  ColliObjTask::flags &= ~kHitBits;
  Vec3 centre = sphere_at_bone ? bone_point : position;
  // A tentacle's sphere sits at an offset that turns with the part, so its centre is worked out
  // from position and angles here, replacing the bone point or position chosen above.
  if (kind == kBoss3TentacleKind) {
    KzPushIdentity();
    KzTranslate(position.x, position.y, position.z);
    RotateZYX(static_cast<Angle16>(angle_x), static_cast<Angle16>(angle_y), static_cast<Angle16>(angle_z));
    KzTransformPoint(sphere_offset, &centre);
    KzPopMatrix();
  }
  view_position = CameraViewPoint(centre);
  view_aim_point = view_position;
  registerCollisionObject(this);
}

// ----- Boss3Task ------------------------------------------------------------

struct Boss3PhaseHooks {
  // Filled before the first boss is spawned; the empty entries do nothing.
  Boss3PhaseHooks() {
    // All pre hooks stay null, and so do the post hooks of phases 4 and 5. The script is therefore
    // not run in the stopped phase; PreCtrl ends the boss there by setting dead.
    post[kBoss3Entrance] = &Boss3Task::ScriptHook;
    post[kBoss3Fight] = &Boss3Task::FightHook;
    post[kBoss3Leaving] = &Boss3Task::ScriptHook;
    post[kBoss3Defeat] = &Boss3Task::ScriptHook;
  }
  std::array<Boss3Task::Hook, kBoss3PhaseCount> pre{};
  std::array<Boss3Task::Hook, kBoss3PhaseCount> post{};
};

namespace {
const Boss3PhaseHooks kPhaseHooks;
}  // namespace

Boss3Task::Boss3Task(std::span<const std::uint8_t> record) : ColliObjTask(0.0f) {
  if (!Init(record)) platform::LogError("KZ_ERROR: the boss's placement record is shorter than its head");
  g_current_boss3 = this;
  not_targetable = 1;
  level = std::clamp(GetDynamicDifficulty(), 0, kBoss3MaxLevel);
  attack_just_started = 0;
  attack_count = 0;
  g_shared.quiz_result = 0;
  g_shared.pollen_ends_fight = 0;
  g_shared.live_pollen = 0;
  g_shared.genre = kBoss3AnyGenre;
  g_shared.category = kBoss3AnyCategory;
  g_shared.face_lock = false;
  part_mask = 0;
  high_look = 0;
  attack_type = kBoss3NoAttack;
  // SetPhase stores only the phase and its hooks, and Enter loads only the script. Calling one
  // without the other would run a script under the hook of a different phase.
  SetPhase(kBoss3Entrance);
  script_.Enter(kBoss3Entrance);
  script_.set_next_phase(kBoss3Fight);
  life_row = Boss3LifeFor(GetStagePlayGlobals().play_level, GetSideGlobals().play_style);
  life = max_life = life_row.life;
  CreateBossLifeMeter();
  AddLiveTargets(1);
  // One sub-bar at 1.0 keeps the bar test in Boss3AttackBreaks from firing when PreCtrl runs
  // below: a count of 1 with an empty bar would sum to 0 and count as a broken attack.
  BossLife& meter = GetBossLife();
  meter.total = 1.0f;
  meter.parts[0] = 1.0f;
  sub_bar_count = 1;
  history = {Boss3HistoryEntry{0, -1}, Boss3HistoryEntry{0, -1}};
  behaviour = 0;
  dead = 0;
  SpawnPartList(Boss3StandingPartList());

  AddState(this, &Boss3Task::PreCtrl, kBossPreCtrlPriority, "&Boss3Task::PreCtrl", this);
  AddState(this, &Boss3Task::Ctrl, kBossCtrlPriority, "&Boss3Task::Ctrl", this);
  AddState(this, &Boss3Task::PostCtrl, kBossPostCtrlPriority, "&Boss3Task::PostCtrl", this);
  // The three states are run once by hand so that the boss has already had a full pass when it is
  // created. The flag keeps them from replacing or removing task states while the constructor is
  // still running.
  constructing_ = true;
  PreCtrl();
  Ctrl();
  PostCtrl();
  constructing_ = false;
  advice_texture = LoadTextureFile(kBoss3AdviceArchive, kBoss3AdviceMember);
  if (advice_texture == nullptr) platform::LogError("boss 3: the advice picture %s is missing", kBoss3AdviceMember);
  platform::LogDebug("boss 3: life %d at play level %d, level %d", life,
                     static_cast<int>(GetStagePlayGlobals().play_level), level);
}

Boss3Task::~Boss3Task() {
  if (advice_texture != nullptr) KzTextureRelease(advice_texture);
  if (g_current_boss3 == this) g_current_boss3 = nullptr;
  // Balances the 1 added in the constructor. The scripts keep a pair of their own on the same
  // counter: the entrance adds one with {13, 1} and the leaving takes it back with {13, 0}.
  AddLiveTargets(-1);
  Unregister();
}

void Boss3Task::SetPhase(int next) {
  if (next != phase) platform::LogDebug("boss 3: phase %d -> %d at frame %u", phase, next, static_cast<unsigned>(GlobalFrameCount));
  phase = next;
  // Only the hook lookup is clamped. The phase itself is stored as given, so a number past the
  // table gets the empty hooks of the last entry.
  const auto at = static_cast<std::size_t>(std::clamp(next, 0, kBoss3PhaseCount - 1));
  pre_hook = kPhaseHooks.pre[at];
  post_hook = kPhaseHooks.post[at];
}

// ----- The states -------------------------------------------------------------

void Boss3Task::PreCtrl() {
  attack_just_started = 0;
  if (pre_hook != nullptr) (this->*pre_hook)();
  // Reaching the stopped phase is what ends the boss: dead makes this state switch to the kill
  // thunk, while Ctrl and PostCtrl remove themselves when they see it.
  if (phase == kBoss3Stopped) {
    dead = 1;
  } else if ((behaviour & kBoss3DamageSuspended) == 0) {
    ApplyPartDamage();
  }
  if (dead != 0 && !constructing_) SetStateByName(this, &KillSelfThunk, "&Boss3Task::PreCtrl");
}

void Boss3Task::Ctrl() {
  if (dead != 0) {
    if (!constructing_) RemoveState(this);
    return;
  }
  KzPushIdentity();
  KzTranslate(position.x, position.y, position.z);
  RotateZYX(static_cast<Angle16>(angle_x), static_cast<Angle16>(angle_y), static_cast<Angle16>(angle_z));
  Matrix4 world{};
  KzGetMatrix(&world);
  KzPopMatrix();
  DrawModelAt(kBoss3Model, world);
  GetBossLife().total = MeterRatio(life, max_life);
}

void Boss3Task::PostCtrl() {
  if (dead != 0) {
    if (!constructing_) RemoveState(this);
    return;
  }
  if (post_hook != nullptr) (this->*post_hook)();
  // Empties whatever ApplyPartDamage did not take, so hits queued while damage is suspended are
  // lost, not saved up. A part must queue its hit after this point and before the next PreCtrl for
  // it to count.
  hit_head = hit_tail = nullptr;
  SoundTick();
}

void Boss3Task::ScriptHook() {
  script_.Run(*this);
  OfferLookPoint();
}

void Boss3Task::FightHook() {
  // Defeat comes at the row's threshold, which need not be 0. There is no return: the script run
  // further down already executes the defeat script, whose {19, 1} suspends damage in this same
  // frame. SetPhase has swapped the post hook, so this branch is not entered again.
  if (life <= life_row.threshold) {
    platform::LogDebug("boss 3: defeated at frame %u after %d attacks",
                       static_cast<unsigned>(GlobalFrameCount), attack_count);
    SetPhase(kBoss3Defeat);
    script_.Enter(kBoss3Defeat);
    ResetCameraSlots();
    for (std::int32_t key : kDefeatSounds) PlaySound(key);
    StopPadVibrationAll();
  }
  const Vec3 camera = CameraPosition();
  const YawPitch to_player =
      VecToYawPitch(camera.x - position.x, camera.y - position.y, camera.z - position.z);
  // Half a turn away from the direction to the camera, wrapped to 16 bits: a yaw of 0x2000 becomes
  // 0xA000.
  facing_yaw = static_cast<std::uint16_t>(to_player.yaw - 0x8000);
  // The launch frame stands at the camera, turned towards the boss and then pitched by
  // kLaunchPitch. It follows the camera only while high_look is 1 and otherwise keeps its last
  // value.
  if (high_look == 1) {
    const YawPitch to_boss =
        VecToYawPitch(position.x - camera.x, position.y - camera.y, position.z - camera.z);
    KzPushIdentity();
    KzTranslate(camera.x, camera.y, camera.z);
    KzRotateY(static_cast<Angle16>(to_boss.yaw));
    KzRotateX(kLaunchPitch);
    KzGetMatrix(&launch_frame);
    KzPopMatrix();
  }
  script_.Run(*this);
  OfferLookPoint();
}

// Called after the script has run, so a script that switches the look point off, as the leaving
// does, takes effect in the same frame.
void Boss3Task::OfferLookPoint() {
  if ((behaviour & kBoss3NoLookPoint) != 0) return;
  const float height = high_look == 1 ? kHighLookHeight : kLookHeight;
  AddCameraLookPoint(Vec3{position.x, position.y + height, position.z}, 1.0f, true);
}

// ----- The script's host ----------------------------------------------------------

bool Boss3Task::CameraReached(int path, int time) {
  const EventSkipState& skip = GetEventSkipState();
  // A skipped event may never bring the camera to the wanted path and time, so a skip counts as
  // arrival; without it the entrance script would wait on.
  if (skip.skip_requested != 0 || skip.skipping != 0) return true;
  const CameraPathProgress camera = GetCameraPathProgress();
  // The path must match exactly: a camera on another path does not count, however late its time.
  return camera.path_id == path && camera.time >= static_cast<float>(time);
}

bool Boss3Task::IsStageModePlay() { return GetStagePlayGlobals().screen_state == kStageModePlay; }

bool Boss3Task::IsAttackBusy() { return active_parts > 0 || camera_moving != 0; }

void Boss3Task::AddEnemiesPresent(int delta) { AddLiveTargets(delta); }

void Boss3Task::AddEnemiesAlive(int delta) { AddActiveEnemies(delta); }

void Boss3Task::SetLookPointOff(bool off) {
  if (off) {
    behaviour |= kBoss3NoLookPoint;
  } else {
    behaviour &= ~kBoss3NoLookPoint;
  }
}

void Boss3Task::ResetCameraSlots() {
  if (CameraTask* camera = GetCameraTask()) camera->ResetSlots();
}

std::int32_t Boss3Task::Random() { return NextRandom(); }

void Boss3Task::SuspendDamage(bool on) {
  if (on) {
    behaviour |= kBoss3DamageSuspended;
  } else {
    behaviour &= ~kBoss3DamageSuspended;
  }
}

// The second batch of parts, made when the entrance script gets past its camera wait; the upper
// faces and decorations exist since the constructor.
void Boss3Task::SpawnStandingParts() {
  position = {0.0f, 0.0f, 0.0f};
  SpawnPartList(Boss3GroundPartList());
}

void Boss3Task::SpawnPartList(std::span<const Boss3PartRecord> list) {
  int previous_kind = -1;
  int index = 0;
  for (const Boss3PartRecord& record : list) {
    if (record.kind == -1) break;
    // The index counts within a run of the same kind. The three records of kind 4 get 0, 1 and 2,
    // while the decorations 5, 6, 7, 8, 5 each get 0 because their neighbours differ.
    index = record.kind == previous_kind ? index + 1 : 0;
    previous_kind = record.kind;
    switch (record.kind) {
      case 1:
        CreateBoss3Tentacle(record, *this, index);
        break;
      case 2:
        CreateBoss3Root(record, *this, index);
        break;
      case 3:
        CreateBoss3UnderFace(record, *this, index);
        break;
      case 4:
        CreateBoss3UpperFace(record, *this, index);
        break;
      case 5:
      case 6:
      case 7:
      case 8:
        CreateBoss3Decoration(record, *this, index);
        break;
      default:
        break;
    }
  }
}

// ----- Attacks -------------------------------------------------------------------

void Boss3Task::StartAttack() {
  // A copy of the level, so that a change of level during the attack does not alter the speed of
  // its camera move.
  attack_level = level;
  attack_just_started = 1;
  // With sub_bar_count at 0 the bars are left out of Boss3AttackBreaks, so bars emptied in the
  // last attack cannot break the new one. Clearing attack_broken also allows the time bonus to be
  // given again.
  holders = active_parts = attack_broken = sub_bar_count = 0;
  camera_move_request = camera_moving = player_hit = 0;

  const int stage = GetStageNumber();
  const int index = Boss3AttackIndex(attack_count, stage);
  g_shared.attack_index = index;
  SetWordCompleteHook(nullptr);
  const Boss3AttackRow& row = Boss3AttackOf(index);
  const int difficulty = GetUserData().difficulty;
  if (index == 0) {
    g_shared.genre = kBoss3AnyGenre;
    g_shared.category = kBoss3AnyCategory;
    SetWordGenre(g_shared.genre);
    SetWordCategory(g_shared.category);
  } else {
    // The genre and category carry over from earlier attacks through g_shared; values past these
    // limits leave the word selection as it is.
    if (g_shared.genre < 6) SetWordGenre(g_shared.genre);
    if (g_shared.category < 60) SetWordCategory(g_shared.category);
  }
  const int list = Boss3WordListIndex(index, difficulty, stage);
  if (list >= 0) LoadWordListFile(row.word_slot, list);
  attack_type = row.attack_type;
  high_look = row.high_look;
  if (index == 2) {
    SetBrainWordMode(1, 8, 0, 10);
    g_shared.quiz_result = 0;
    g_shared.quiz_answered = 0;
    g_shared.quiz_correct_choice = NextRandom() % 3;
  } else if (index == 3) {
    g_shared.quiz_result = 0;
    g_shared.quiz_answered = 0;
  }
  ++attack_count;

  const Vec3 camera = CameraPosition();
  const YawPitch yaw = VecToYawPitch(camera.x - position.x, camera.y - position.y, camera.z - position.z);
  // Sector and yaws are taken from where the camera stands now and hold for the whole attack, even
  // though the camera then moves.
  sector = Boss3Sector(static_cast<std::uint16_t>(yaw.yaw));
  const Boss3SectorYaws yaws = Boss3SectorYawsFor(attack_type, sector);
  camera_yaw = yaws.camera;
  part_yaw = yaws.part;

  camera_move_request = 0;
  AddState(this, &Boss3Task::chgCamCtrlWait, 4, "&Boss3Task::chgCamCtrlWait", this);

  // The picker sees the entry of the previous attack, so this must come before history_index moves
  // on below. The two slots are used in turn, and the new attack overwrites the older one.
  route =
      Boss3PickRoute(index, attack_type, difficulty, history[static_cast<std::size_t>(history_index)], &Draw);
  GetBossLife().part_count = Boss3SubBarCount(index, attack_type, route);
  // Other attack types leave the mask at the 0 set by the constructor or EndAttack.
  if (attack_type == kBoss3Tentacles) {
    part_mask = 7;
  } else if (attack_type == kBoss3Volley || attack_type == kBoss3Lash) {
    part_mask = Boss3FaceMask(sector);
  }
  history_index = (history_index + 1) % 2;
  history[static_cast<std::size_t>(history_index)] = {attack_type, route};
  platform::LogDebug("boss 3: attack %d (type %d, route %d, sector %d) at frame %u, level %d", index,
                     attack_type, route, sector, static_cast<unsigned>(GlobalFrameCount), level);
}

void Boss3Task::EndAttack() {
  // player_hit is cleared at the start of each attack, so this rewards only an attack that ended
  // without it being set. The level must change before attack_level copies it.
  if (player_hit == 0) ChangeLevel(2);
  attack_type = kBoss3NoAttack;
  part_mask = 0;
  attack_level = level;
}

void Boss3Task::ChangeLevel(int n) { level = Boss3ChangedLevel(level, n, Boss3RuleIndex()); }

// The list is threaded through the parts' own next pointers, so a part may be in it only once.
// Adding the tail again would link it to itself, and adding an earlier part again would cut off
// those behind it. The boss does not own the parts.
void Boss3Task::AddHitPart(DmgPartsClass* part) {
  if (part == nullptr) return;
  // A part already in this frame's list stays where it is.
  for (DmgPartsClass* p = hit_head; p != nullptr; p = p->next)
    if (p == part) return;
  part->next = nullptr;
  if (hit_tail != nullptr) {
    hit_tail->next = part;
  } else {
    hit_head = part;
  }
  hit_tail = part;
}

// Takes each active side's damage off in turn and stops at 0: life 10 with damage 6 and 7 goes to
// 4 and then to 0. Entries other than 0 and 1 in active are skipped, which also keeps the index
// within damage.
std::int32_t Boss3LifeAfterHit(std::int32_t life, const DmgPartsClass& part,
                               const std::array<int, 2>& active) {
  for (int side : active) {
    if (side < 0 || side > 1) continue;
    const std::int32_t value = part.damage[static_cast<std::size_t>(side)];
    if (value != 0 && life > 0) life = std::max(0, life - value);
  }
  return life;
}

// Breaks when the bars in use are empty together, or when life is at or below the threshold. Two
// bars of 0 and 0.3 hold; two of 0 break. With a count of 0 only the life decides, and a count
// larger than the span is cut to it.
bool Boss3AttackBreaks(int sub_bar_count, std::span<const float> sub_bars, std::int32_t life,
                       std::int32_t threshold) {
  float sum = 0.0f;
  const int bars = std::min(sub_bar_count, static_cast<int>(sub_bars.size()));
  for (int i = 0; i < bars; ++i) sum += sub_bars[static_cast<std::size_t>(i)];
  return (sub_bar_count >= 1 && sum <= 0.0f) || life <= threshold;
}

void Boss3Task::ApplyPartDamage() {
  // The ending waits until the last live pollen is gone, then sets life to 0 for FightHook's
  // threshold test. Queued hits no longer matter; PostCtrl drops them.
  if (g_shared.pollen_ends_fight != 0 && g_shared.live_pollen <= 0) {
    life = 0;
    return;
  }
  const ActiveSides active = GetActiveSides();
  for (DmgPartsClass* part = hit_head; part != nullptr; part = part->next) {
    if ((part->hit_flags & kColliHitWaits) == 0) continue;
    const std::int32_t before = life;
    life = Boss3LifeAfterHit(life, *part, active);
    if (life != before)
      platform::LogDebug("boss 3: a kind-%d part takes %d, life %d", part->kind, before - life, life);
    part->hit_flags &= ~kHitBits;
  }
  // attack_broken latches until the next StartAttack, so the extra time is granted once per attack
  // and not on each frame the bars stay empty. At 60 frames per second it is 600 frames.
  if (attack_broken == 0) {
    if (Boss3AttackBreaks(sub_bar_count, GetBossLife().parts, life, life_row.threshold)) {
      const int rule = Boss3RuleIndex();
      if (rule == 1 || rule == 2) AddPlayTime(FramesPerSecond() * 10);
      attack_type = kBoss3NoAttack;
      attack_broken = 1;
    }
  }
  hit_head = hit_tail = nullptr;
}

// ----- The camera move ----------------------------------------------------------------

void Boss3Task::chgCamCtrlWait() {
  if (dead != 0 || phase == kBoss3Leaving || phase == kBoss3Defeat || phase == kBoss3Stopped ||
      attack_broken != 0) {
    RemoveState(this);
    return;
  }
  // The state idles here until a move is asked for, then hands over to chgCamCtrlMove. A broken
  // attack or the end of the fight removes it before any move begins.
  if (camera_move_request == 0) return;
  camera_path = Boss3CameraPathOfRoute(route);
  camera_time = 0.0f;
  camera_end = CameraPathLength(camera_path);
  camera_move_request = 0;
  camera_moving = 1;
  SetState(this, &Boss3Task::chgCamCtrlMove, this);
}

// Carries the camera along the route's path. A broken attack does not stop a move under way, and
// IsAttackBusy holds the script until camera_moving is cleared here. Once no parts are active the
// step doubles, so a step of 1.5 becomes 3. A path of length 0 ends on the first call.
void Boss3Task::chgCamCtrlMove() {
  float step = Boss3SpeedFactor(attack_level) / FrameFactor();
  if (active_parts <= 0) step *= 2.0f;
  if (dead != 0 || phase == kBoss3Leaving || phase == kBoss3Stopped || camera_end <= camera_time) {
    camera_moving = 0;
    RemoveState(this);
    return;
  }
  float point[3];
  float target[3];
  std::int32_t roll = 0;
  CameraTask* camera = GetCameraTask();
  // Path points are relative to the boss: they are turned by the attack's camera_yaw and then
  // shifted by its position, so one path serves every sector.
  if (camera != nullptr && EvalPathTrack(camera_path, camera_time + step, point, target, &roll, nullptr)) {
    KzPushIdentity();
    KzRotateY(static_cast<Angle16>(camera_yaw));
    Vec3 turned{};
    Vec3 look{};
    KzTransformPoint(Vec3{point[0], point[1], point[2]}, &turned);
    KzTransformPoint(Vec3{target[0], target[1], target[2]}, &look);
    KzPopMatrix();
    CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
    // The old pose must be saved before the new one overwrites it.
    slot.previous_position = slot.position;
    slot.previous_angles[0] = slot.pitch;
    slot.previous_angles[1] = slot.yaw;
    slot.previous_angles[2] = slot.roll;
    slot.position = {turned.x + position.x, turned.y + position.y, turned.z + position.z};
    slot.look_at = {look.x + position.x, look.y + position.y, look.z + position.z};
    int pitch = 0;
    int yaw = 0;
    CalcLookAngles(slot.look_at, slot.position, &pitch, &yaw);
    slot.pitch = pitch;
    slot.yaw = yaw;
  }
  // While another game state is on top or a time gate is closed, the time stands still and the
  // same stretch of path is evaluated again.
  if (IsTopStateBelow(1) && TimeSlowGate() != 0 && TimeSlowGate2() != 0) camera_time += step;
}

// ----- Sounds -----------------------------------------------------------------------

void Boss3Task::PlaySound(std::int32_t key) {
  // Blocks only a direct repeat: SoundTick resets last_sound each frame, and a different key in
  // between lets the first play again.
  if (key == last_sound) return;
  const bool voice = IsVoiceKey(key);
  // A voice refused by the cooldown leaves last_sound and idle_frames untouched, so it does not
  // put off the idle sound.
  if (voice && voice_cooldown != 0) return;
  if (voice) voice_cooldown = FramesPerSecond();
  last_sound = key;
  idle_frames = 0;
  if (key == 0x0A1FA9 || key == 0x0B1FA9) {
    SeHandle handle = nullptr;
    PlaySeWithHandle(key == 0x0A1FA9 ? 0x0A1FAE : 0x0B1FAE, &handle);
    return;
  }
  PlaySe(key);
}

void Boss3Task::PlayRandomGrunt() { PlaySound(NextRandom() % 2 == 0 ? 0x131FA9 : 0x141FA9); }

// Runs after the phase's hook, so sounds played there are compared with each other before
// last_sound is cleared. The idle sound comes after more than three seconds of play without
// another sound: at 60 frames per second, when the count reaches 181. PlaySound then sets the
// count back to 0.
void Boss3Task::SoundTick() {
  if (GetStagePlayGlobals().screen_state == kStageModePlay) ++idle_frames;
  if (voice_cooldown > 0) --voice_cooldown;
  last_sound = 0;
  if (phase == kBoss3Fight && idle_frames > 3 * FramesPerSecond())
    PlaySound(NextRandom() % 2 == 0 ? 0x0A1FA9 : 0x0B1FA9);
}

// ----- Spawning --------------------------------------------------------------

void CreateBoss3Task(std::span<const std::uint8_t> record) {
  // Without a current task to spawn from, the request is dropped and no boss appears.
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss3Task>(record);
}

}  // namespace kwal
