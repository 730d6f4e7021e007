/*
 * Runs one tentacle of the boss through idle, wind-up, extend, strike, recoil, retract and regrow.
 * ctrl moves the state and poses the chain, disp draws it and copies the tip into position, and
 * postctrl takes hits and keeps the word box. A cut in postctrl only zeroes hit_points; the next
 * Extend or Strike sees it through Broken and withdraws. Leaving idle raises holders and
 * active_parts on the boss, and LetGo and Regrow lower them again, so a new way out of an attack
 * must still pass both.
 */
#include "boss/boss3/boss3_tentacle_task.h"

#include <algorithm>
#include <cmath>

#include "boss/boss3/boss3_parts_common.h"
#include "boss/boss_frame.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_box_commands.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// WindUp counts hold down from this and Regrow counts it back up, one a call, so each lasts 32
// calls.
constexpr int kHoldFull = 32;
// Cleared before one kind bit is set, so a box never carries two: 0x200 in a plain attack, 0x100
// in the quiz.
constexpr std::uint32_t kBoxKindFlags = 0xF00;
// The quiz's choices stand in one column under the theme; the lowest ends
// above the bottom rows kept free for the players' panels (y 405), so the
// column is a little tighter than the theme's spacing.
constexpr std::array<float, 3> kQuizBoxY = {205.0f, 284.0f, 363.0f};

float SinAngle(float angle) { return std::sin(angle * 6.28318530718f / 65536.0f); }

}  // namespace

Boss3TentacleTask::Boss3TentacleTask(const Boss3PartRecord& record, Boss3Task& owner, int part_index)
    : index(part_index) {
  Init(&owner, kBoss3TentacleKind, 4.0f);
  sphere_offset = {0.0f, 0.0f, 2.5f};
  // Applies the boss's frame first and the record's second, so the record's offset and angles are
  // relative to the boss. The result is stored once in base, which the poses start from.
  KzPushIdentity();
  KzTranslate(owner.position.x, owner.position.y, owner.position.z);
  RotateZYX(static_cast<Angle16>(owner.angle_x), static_cast<Angle16>(owner.angle_y),
            static_cast<Angle16>(owner.angle_z));
  KzTranslate(record.x, record.y, record.z);
  RotateZYX(static_cast<Angle16>(record.angle_x), static_cast<Angle16>(record.angle_y),
            static_cast<Angle16>(record.angle_z));
  KzGetTranslation(&base.position);
  const EulerAngles angles = MatrixToAnglesZYX();
  KzPopMatrix();
  base.angle_x = angles.x;
  base.angle_y = angles.y;
  base.angle_z = angles.z;
  position = base.position;
  model_set_index = kBoss3TentacleModelSet;
  channels[0].motion = kBoss3TentacleMotion;
  SetupModel(1.0f);
  // Speed 0 holds the head at its rest frame until Extend reaches the path's end and starts the
  // bite.
  channels[0].time = kTentacleRestFrame;
  channels[0].speed = 0.0f;
  SetKind(kChainTentacle);
  hold = kHoldFull;
  state = kTentacleIdle;
  AddState(this, &Boss3TentacleTask::ctrl, kBoss3PartCtrlPriority, "&Boss3TentacleTask::ctrl", this);
  AddState(this, &Boss3TentacleTask::disp, kBoss3PartDispPriority, "&Boss3TentacleTask::disp", this);
  AddState(this, &Boss3TentacleTask::postctrl, kBoss3PartPostCtrlPriority, "&Boss3TentacleTask::postctrl",
           this);
}

Boss3TentacleTask::~Boss3TentacleTask() {
  // The pointer is compared with the current boss before it is used, because the boss may already
  // be gone. When ctrl ends the task it has cleared boss, so no sound plays.
  if (GetCurrentBoss3() == boss && boss != nullptr) boss->PlaySound(0x151EA9);
  RemoveWordBox();
}

// True when this tentacle is cut or the whole attack is broken. hit_points is 0 until Idle starts
// an attack, so the answer means something only after that.
bool Boss3TentacleTask::Broken() const { return boss->attack_broken != 0 || hit_points <= 0; }

bool Boss3TentacleTask::QuizAttack() const { return GetBoss3SharedState().attack_index == 2; }

void Boss3TentacleTask::ctrl() {
  // This test comes before any other use of boss, and dead is read only if the pointer is still
  // the current boss. Clearing boss makes disp and postctrl return early if they still run.
  if (GetCurrentBoss3() != boss || boss->dead != 0) {
    boss = nullptr;
    KillSelf();
    return;
  }
  wave_phase += boss->high_look == 1 ? 2 : 1;
  if (boss->phase == kBoss3Leaving || boss->phase == kBoss3Defeat || boss->phase == kBoss3Stopped) ++fade;
  switch (state) {
    case kTentacleIdle:
      Idle();
      break;
    case kTentacleWindUp:
      WindUp();
      break;
    case kTentacleExtend:
      Extend();
      break;
    case kTentacleStrike:
      Strike();
      break;
    case kTentacleRecoil:
      Recoil();
      break;
    case kTentacleRetract:
      Retract();
      break;
    case kTentacleRegrow:
      Regrow();
      break;
    default:
      break;
  }
}

// Builds the swaying chain from hold: 32 asks for tip slot 9, and 0 leaves one body segment and
// the tip in slot 1. The capacity limit keeps the tip inside the array.
void Boss3TentacleTask::PoseIdleChain() {
  const int count = std::min(hold / 4 + 1, kTentacleSegmentCapacity - 1);
  const int fps = Boss3FramesPerSecond();
  float fade_scale = 1.0f;
  if (boss->phase == kBoss3Leaving || boss->phase == kBoss3Defeat || boss->phase == kBoss3Stopped) {
    // Falls from 1 to 0 over 3 * fps counts of fade, so the sway dies down and the chain ends up
    // straight. The floor of 0 stops it bending the other way afterwards.
    fade_scale = static_cast<float>(std::max(0, 3 * fps - fade)) / static_cast<float>(3 * fps);
  }
  KzPushIdentity();
  KzTranslate(base.position.x, base.position.y, base.position.z);
  RotateZYX(static_cast<Angle16>(base.angle_x), static_cast<Angle16>(base.angle_y),
            static_cast<Angle16>(base.angle_z));
  for (int i = 0; i <= count; ++i) {
    // A full turn is 65536, so the sway repeats every 128 counts of wave_phase. Neighbouring
    // tentacles are 32 counts, a quarter wave, apart, and each joint runs 20 ahead of the one
    // before. The swing is up to 4096, or 22.5 degrees.
    auto bend = static_cast<std::int32_t>(
        SinAngle(static_cast<float>((index * 32 + 20 * i + wave_phase) * 512)) * 4096.0f);
    // The first four joints lean one way throughout: halving and shifting turns -4096..4096 into
    // -6144..-2048.
    if (i < 4) bend = bend / 2 - 4096;
    bend = static_cast<std::int32_t>(static_cast<float>(bend) * fade_scale);
    // Rotations add up along the matrix, so each joint inherits the bends before it. The position
    // is read before the move along z, which makes it the segment's near end.
    KzRotateX(static_cast<Angle16>(bend));
    TentacleSegment& segment = segments[static_cast<std::size_t>(i)];
    KzGetTranslation(&segment.position);
    const EulerAngles angles = MatrixToAnglesZYX();
    segment.angle_x = angles.x;
    segment.angle_y = angles.y;
    segment.angle_z = angles.z;
    segment.length = i == count ? 1.0f : (i == count - 1 ? 4.0f - static_cast<float>(hold % 4) : 4.0f);
    KzTranslate(0.0f, 0.0f, segment.length);
  }
  KzPopMatrix();
  // DrawSegments skips length 0, so this hides what a longer chain left in the later slots.
  for (int i = count + 1; i < kTentacleSegmentCapacity; ++i)
    segments[static_cast<std::size_t>(i)].length = 0.0f;
  segment_count = count;
}

void Boss3TentacleTask::Idle() {
  PoseIdleChain();
  if (boss->attack_just_started == 0 || boss->attack_type != kBoss3Tentacles ||
      (boss->part_mask & (1 << index)) == 0)
    return;
  // Position of this tentacle counted from the boss's sector. The second remainder keeps it in
  // 0..2: index 0 with sector 2 gives -2, then 1.
  const int entry = ((index - boss->sector) % 3 + 3) % 3;
  const Boss3TentacleLeg leg = Boss3TentacleRoute(boss->route)[static_cast<std::size_t>(entry)];
  colour_timer = 0;
  path = leg.path;
  // This route has no leg for the tentacle. It stays idle, and returning before the counters rise
  // leaves nothing to give back.
  if (path == -1) return;
  target_side = leg.side == 2 ? NextRandom() % 2 : leg.side;
  state = kTentacleWindUp;
  // Only the first tentacle to join plays the sound; LetGo plays its counterpart when the last one
  // leaves.
  if (++boss->holders == 1) boss->PlaySound(0x141EA9);
  ++boss->active_parts;
  part_flags |= kPartAttacking;
  sub_bar = boss->sub_bar_count++;
  // Routes with a third tentacle halve the hit points of each one.
  const float share = Boss3RouteHasThirdTentacle(boss->route) ? 0.5f : 1.0f;
  hit_points = static_cast<std::int32_t>(static_cast<float>(Boss3TentacleBase(Boss3BothSides())) *
                                         Boss3SpeedFactor(boss->attack_level) * share);
  hit_points_max = hit_points;
}

// Draws the idle chain in before the path growth starts. Broken is not tested here, so a hit
// during wind-up takes effect on the first Extend.
void Boss3TentacleTask::WindUp() {
  PoseIdleChain();
  if (--hold <= 0) {
    hold = 0;
    grown = 0.0f;
    state = kTentacleExtend;
    SetPath(path);
    boss->camera_move_request = 1;
    boss->PlaySound(0x0E1FA9);
  }
  AddCameraLookPoint(position, 10.0f, true);
}

// Called once per attack, since each caller leaves Extend or Strike in the same call. active_parts
// stays raised until Regrow is done.
void Boss3TentacleTask::LetGo() {
  if (--boss->holders <= 0) {
    boss->holders = 0;
    boss->PlaySound(0x151EA9);
    boss->PlayRandomGrunt();
  }
  part_flags &= ~kPartAttacking;
}

void Boss3TentacleTask::Extend() {
  if (Broken()) {
    LetGo();
    state = kTentacleRetract;
    boss->PlaySound(0x2B1EA9);
    return;
  }
  const bool answered = QuizAttack() && GetBoss3SharedState().quiz_result != 0;
  // Once the quiz has a result, a tentacle that is not cut grows at 5 units instead of the level's
  // speed.
  const float step = (answered ? 5.0f : Boss3SpeedFactor(boss->attack_level)) / Boss3FrameFactor();
  if (grown + step < path_length) {
    Grow(grown + step, boss->part_yaw, 0.0f);
  } else {
    // Growing to path_length itself, not by a full step, puts the head exactly on the path's end.
    Grow(path_length, boss->part_yaw, 0.0f);
    state = kTentacleStrike;
    colour_timer = 0;
    channels[0].time = kTentacleRestFrame;
    channels[0].speed = step;
    boss->PlaySound(0x2A1EA9);
  }
  AddCameraLookPoint(position, 100.0f, true);
}

void Boss3TentacleTask::Strike() {
  // Tested before the motion advances, so a cut made before the strike frame cancels the blow.
  if (Broken()) {
    LetGo();
    state = kTentacleRetract;
    boss->PlaySound(0x2B1EA9);
    return;
  }
  Boss3AdvanceMotion(*this);
  if (channels[0].time >= kTentacleStrikeFrame) {
    if (Boss3HurtPlayer(*boss, 2, target_side, 17))
      platform::LogDebug("boss 3: tentacle %d strikes side %d", index, target_side);
    LetGo();
    state = kTentacleRecoil;
  }
  AddCameraLookPoint(position, 100.0f, true);
}

void Boss3TentacleTask::Recoil() {
  Boss3AdvanceMotion(*this);
  if (Boss3MotionEnded(*this)) {
    state = kTentacleRetract;
    // Puts the head back to its rest frame, so it withdraws in the pose it grew with.
    channels[0].speed = 0.0f;
    channels[0].time = kTentacleRestFrame;
  }
  AddCameraLookPoint(position, 10.0f, true);
}

void Boss3TentacleTask::Retract() {
  // Lowering grown before the call makes Grow see no growth, so it poses the whole chain again
  // from the base.
  grown -= 2.0f / Boss3FrameFactor();
  if (grown > 0.0f) {
    Grow(grown, boss->part_yaw, 0.0f);
  } else {
    grown = 0.0f;
    state = kTentacleRegrow;
  }
  AddCameraLookPoint(position, 0.5f, true);
}

void Boss3TentacleTask::Regrow() {
  PoseIdleChain();
  if (++hold >= kHoldFull) {
    hold = kHoldFull;
    state = kTentacleIdle;
    // Only now does the tentacle stop counting as active, long after its hold on the player was
    // given up.
    --boss->active_parts;
  }
}

void Boss3TentacleTask::disp() {
  if (boss == nullptr) return;
  Draw(wave_phase);
  // position follows the tip, so the look points, the blood and the next frame's checks use the
  // head and not the root.
  const TentacleSegment& tip = Tip();
  position = tip.position;
  angle_x = tip.angle_x;
  angle_y = tip.angle_y;
  angle_z = tip.angle_z;
  StepMotion();
}

void Boss3TentacleTask::postctrl() {
  if (boss == nullptr) return;
  Boss3SharedState& shared = GetBoss3SharedState();
  // Hits are read before the box can be removed below, and the damage is acted on after that.
  const std::int32_t d = TakeHits();
  if (shared.quiz_result == 2) {
    shared.quiz_answered = 1;
    RemoveWordBox();
  }
  switch (state) {
    case kTentacleExtend: {
      const float depth = view_position.z;
      // The mode steps up as view z rises: -60 gives 0x20, -30 gives 0x30 and -10 gives 0x40.
      SetWordBoxColourMode(word_box_id, depth > -20.0f ? 0x40 : depth > -45.0f ? 0x30 : 0x20);
      break;
    }
    case kTentacleWindUp:
      SetWordBoxColourMode(word_box_id, 0x20);
      break;
    case kTentacleStrike:
      SetWordBoxColourMode(word_box_id, 0x50);
      break;
    default:
      RemoveWordBox();
      shared.quiz_answered = 1;
      break;
  }
  // Relies on wind-up, extend and strike having consecutive numbers.
  const bool holds_box = state >= kTentacleWindUp && state <= kTentacleStrike;
  if (holds_box && word_box_id < 0) {
    if (!QuizAttack()) {
      AttachWordBox(0);
      ShowWordBox(word_box_id, true);
      ClearWordBoxFlags(word_box_id, kBoxKindFlags);
      SetWordBoxFlags(word_box_id, 0x200);
      Boss3LogWordBox("tentacle", index, *this);
    } else if (shared.quiz_result == 0) {
      // Each of the three tentacles comes through here, so the index test makes the theme box
      // once.
      if (index == 0) CreateBoss3QuizOdaiTask();
      // These flags steer the word choice made while attaching, and are set back to 0 below so
      // that later choices are not affected.
      SetWordSelectFlags(index == shared.quiz_correct_choice ? 0x2000 : 0x4000);
      AttachWordBox(1);
      PlaceWordBox(word_box_id, 320.0f, kQuizBoxY[static_cast<std::size_t>(std::clamp(index, 0, 2))], 0.0f);
      for (int p = 0; p < 2; ++p)
        if (TypingJudge* judge = judges.For(p)) judge->flags |= 0x200;
      SetWordSelectFlags(0);
      ShowWordBox(word_box_id, true);
      EnableWordBox(word_box_id, true);
      ClearWordBoxFlags(word_box_id, kBoxKindFlags);
      SetWordBoxFlags(word_box_id, 0x100);
      if (index == 2) ResetWordModeCandidates();
      Boss3LogWordBox(index == shared.quiz_correct_choice ? "right choice" : "wrong choice", index, *this);
    }
  }
  if (holds_box && d > 0) {
    // Any damage cuts the tentacle, however many points it had. big records whether it was still
    // whole, so a further hit on a cut one sheds less blood.
    const bool big = hit_points > 0;
    hit_points = 0;
    int size = big ? 2 : 1;
    if (QuizAttack()) {
      if (index == shared.quiz_correct_choice) {
        shared.quiz_result = 1;
      } else {
        shared.quiz_result = 2;
        size = 1;
      }
    }
    Boss3PartBlood(position, radius, size);
    platform::LogDebug("boss 3: tentacle %d is cut", index);
  }
  if (holds_box) {
    BossLife& meter = GetBossLife();
    const auto bar = static_cast<std::size_t>(std::clamp(sub_bar, 0, 3));
    meter.parts[bar] = MeterRatio(hit_points, hit_points_max);
    // The right choice empties the first three bars together, though only one tentacle was hit.
    if (QuizAttack() && shared.quiz_result == 1) meter.parts[0] = meter.parts[1] = meter.parts[2] = 0.0f;
  }
  if (colour_timer > 0) {
    --colour_timer;
    if (state == kTentacleExtend)
      channels[0].time = kTentacleRestFrame + 10.0f * SinAngle(static_cast<float>(colour_timer * 4096));
  }
  RegisterCollision();
}

void CreateBoss3Tentacle(const Boss3PartRecord& record, Boss3Task& boss, int index) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss3TentacleTask>(record, boss, index);
}

}  // namespace kwal
