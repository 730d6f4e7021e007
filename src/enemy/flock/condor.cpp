/*
 * Runs a group that lets its perched birds go one after another, and the frame work its birds
 * share: changing state, showing the word box, taking typed hits and giving the camera a point to
 * look at. The group makes the birds from its record and steers them by writing their target,
 * requested_state, frozen and freeze_point; it reads back current_state to learn how far they are.
 * In both classes a step only requests a state, and PreCtrl then runs the entry work and takes the
 * state over. A bird removes itself from the group in its destructor, and the group ends once its
 * list is empty.
 */
#include "enemy/flock/condor.h"

#include <cmath>

#include "app/sound/sound_effects.h"
#include "enemy/flock/condor_tables.h"
#include "enemy/flock/creature_options.h"
#include "enemy/flock/flock_common.h"
#include "stage/effects/effect_hooks.h"
#include "engine/direction_angles.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/hud/shot_effects.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/time_slow.h"
#include "typing/play_sides.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr std::int32_t kPerchMotion = 851;
constexpr std::uint32_t kSideHitBits = 0x7;
constexpr std::uint32_t kBoxFlagsCleared = 0xF00;
constexpr std::uint32_t kBoxFlagsSet = 0x200;
constexpr int kFreezeDelay = 50;
constexpr int kEarliestRelease = 6;
constexpr int kReleaseWithoutShot = 40;
constexpr int kReleaseEveryone = 60;
constexpr int kBothWaysStage = 76;
// The damage each typed word deals by the damage row (which stays at 0).
constexpr int kDamageRows[3] = {1, 1, 1};

void (*g_dive_counter)() = nullptr;

}  // namespace

void SetCondorDiveCounter(void (*counter)()) { g_dive_counter = counter; }

// ----- The group -----------------------------------------------------------------

TCondorParent::TCondorParent(const CondorRecord& record) : meeting_point(record.meeting_point) {
  SYSTEM_TASK* node = &task_node;
  for (const CondorBirdRecord& bird : record.birds) {
    // bird_count is both the slot and the index given to the bird, so a failed bird leaves no gap:
    // if the second of three cannot be made, the third gets index 1. The index later sets the side
    // of the flight out and staggers the cries and dives.
    TCondor* made = CreateTask<TCondor>(node->list, node->list->prev, node, bird, bird_count, this);
    if (made == nullptr) {
      platform::LogWarning("the task heap is full: condor %d was not made", bird_count);
      continue;
    }
    birds[bird_count++] = made;
  }
}

TCondorParent::~TCondorParent() {
  // Birds outlive a group torn down with the stage: they must not reach it.
  for (int i = 0; i < bird_count; ++i) birds[i]->group = nullptr;
}

void TCondorParent::RemoveBird(const TCondor* bird) {
  for (int i = 0; i < bird_count; ++i) {
    if (birds[i] != bird) continue;
    for (int j = i; j + 1 < bird_count; ++j) birds[j] = birds[j + 1];
    birds[--bird_count] = nullptr;
    return;
  }
}

TCondorParent1::TCondorParent1(const CondorRecord& record) : TCondorParent(record) {
  AddState(this, &TCondorParent::Ctrl, 0x10001, "&TCondorParent::Ctrl", this);
  AddState(this, &TCondorParent1::PreCtrl, 0x20001, "&TCondorParent1::PreCtrl", this);
}

void TCondorParent1::PreCtrl() {
  // requested_state starts at 1 and current_state at 0, so the first call draws the release times.
  // States 3 and 4 need no entry work.
  if (requested_state != current_state) {
    if (requested_state == 1) EnterWaiting();
    if (requested_state == 2) EnterReleased();
    current_state = requested_state;
  }
  ++frame_counter;
}

void TCondorParent1::Step() {
  if (bird_count == 0) {
    KillSelf();
    return;
  }
  switch (current_state) {
    case 1:
      StepWaiting();
      break;
    case 2:
      StepReleased();
      break;
    case 3:
      StepFrozen();
      break;
    case 4:
      StepWatching();
      break;
    default:
      break;
  }
}

// Each bird's release time adds the sum of all earlier ones, so the birds go
// one after another with growing gaps.
void TCondorParent1::EnterWaiting() {
  release_started = 0;
  release_clock = 0;
  int sum = 0;
  for (int& time : release_times) {
    // With every draw 0 the times are 5, 10, 20, 40 and 80. The last lies beyond kReleaseEveryone,
    // so that bird goes when the clock reaches 61.
    time = 5 + RandomUpTo(4) + sum;
    sum += time;
  }
}

bool TCondorParent1::SideFired() {
  const int style = GetSideGlobals().play_style;
  if (style == kBothSidesPlay) return GetSideRecord(0).shot_flag != 0 || GetSideRecord(1).shot_flag != 0;
  // Nobody playing (-1) fires nothing.
  if (style == 0 || style == 1) return GetSideRecord(style).shot_flag != 0;
  return false;
}

void TCondorParent1::StepWaiting() {
  if (TimeSlowGate() == 0 || frame_counter < kEarliestRelease) return;
  // This latches: one shot, or 40 frames without one, starts the release clock for good, and later
  // frames need no further shot.
  if (release_started == 0 && (SideFired() || frame_counter > kReleaseWithoutShot)) release_started = 1;
  if (release_started == 0) return;
  ++release_clock;
  bool all_out = true;
  for (int i = 0; i < bird_count; ++i) {
    TCondor* bird = birds[i];
    // A bird killed on its perch also counts as out, since kCondorDeath (10) is above
    // kCondorTakeOff (4).
    if (bird->current_state >= kCondorTakeOff) continue;
    if (release_times[i] == release_clock || release_clock > kReleaseEveryone) {
      // The target must be set by the time the bird enters its flight out, because
      // FlightPointBeside measures from it.
      bird->target = meeting_point;
      bird->requested_state = kCondorTakeOff;
    }
    // Cleared even for a bird released just now: its current_state changes only in its own
    // PreCtrl, so the group moves on in a later frame.
    all_out = false;
  }
  if (all_out) requested_state = 2;
}

void TCondorParent1::EnterReleased() { countdown = kFreezeDelay; }

void TCondorParent1::StepReleased() {
  if (TimeSlowGate() == 0) return;
  if (--countdown > 0) return;
  for (int i = 0; i < bird_count; ++i) {
    // Only the look point is frozen: PostCtrl hands freeze_point to the camera while the bird
    // itself flies on.
    birds[i]->frozen = 1;
    birds[i]->freeze_point = birds[i]->position;
  }
  requested_state = 3;
}

void TCondorParent1::StepFrozen() {
  if (TimeSlowGate() == 0) return;
  for (int i = 0; i < bird_count; ++i) {
    // One bird still taking off keeps the view frozen for the whole group; birds already in the
    // flight out or beyond do not.
    if (birds[i]->current_state == kCondorTakeOff) return;
  }
  for (int i = 0; i < bird_count; ++i) birds[i]->frozen = 0;
  requested_state = 4;
}

void TCondorParent1::StepWatching() { AddCameraLookPoint(meeting_point, 0.1f, true); }

void CreateCondorParent1(std::span<const std::uint8_t> record) {
  const std::optional<CondorRecord> group = ReadCondorRecord(record, SpawnImage());
  if (!group) return;
  if (SpawnTask<TCondorParent1>(*group) == nullptr) {
    platform::LogWarning("the task heap is full: a condor group was not made");
    return;
  }
  platform::LogDebug("condor group: %zu birds", group->birds.size());
}

// ----- A bird ----------------------------------------------------------------------

TCondor::TCondor(const CondorBirdRecord& record, int bird_index, TCondorParent* owner)
    : ColliObjTask(this, kCondorCollisionRadius), index(static_cast<std::int16_t>(bird_index)), group(owner) {
  // current_state is still 0, so the first PreCtrl runs the entry function of the record's state,
  // unless that state is 0 itself.
  requested_state = record.first_state;
  position = record.start_position;
  previous_position = position_before = position;
  angle_x = saved_angles[0] = record.pitch;
  angle_y = saved_angles[1] = record.yaw;
  angle_z = saved_angles[2] = 0;
  MotObjTask::flags |= kMotRootMotionXYZ;
  model_set_index = kCondorModelSet;
  channels[0].motion = kPerchMotion;
  SetupModel(1.0f);
  MotObjTask::flags |= kMotRootMotionXYZ;
  hit_points = static_cast<std::int8_t>(CondorHitPoints(GetStageNumber(), CreatureDifficultyStep(),
                                                        GetSideGlobals().play_style == kBothSidesPlay));
  AddState(this, &TCondor::PreCtrl, 0x10001, "&TCondor::PreCtrl", this);
  AddState(this, &TCondor::MainCtrl, 0x20001, "&TCondor::MainCtrl", this);
  AddState(this, &TCondor::Put, 0x30004, "&TCondor::Put", this);
  AddState(this, &TCondor::PostCtrl, 0x40001, "&TCondor::PostCtrl", this);
  AttachWordBox(kCondorWordListKind);
  if (word_box_id >= 0) {
    ClearWordBoxFlags(word_box_id, kBoxFlagsCleared);
    SetWordBoxFlags(word_box_id, kBoxFlagsSet);
  }
  // The destructor takes both counts back, so they hold for the bird's whole life, including its
  // death fall.
  AddLiveTargets(1);
  AddActiveEnemies(1);
}

TCondor::~TCondor() {
  AddLiveTargets(-1);
  AddActiveEnemies(-1);
  if (group != nullptr) group->RemoveBird(this);
}

void TCondor::PlayCry(int k) const { PlaySe(CondorCry(GetStageNumber(), k)); }

void TCondor::UpdateWordBox() {
  const int stage = GetStageNumber();
  // On this stage the word is up from circling to the end of the claw, and the early return skips
  // the colour steps and the dive counter.
  if (stage == kBothWaysStage) {
    ShowWordBox(word_box_id, current_state >= kCondorCircle && current_state <= kCondorClaw);
    return;
  }
  if (word_box_id == -1) return;
  bool visible = current_state == kCondorDive || current_state == kCondorClaw;
  if (current_state == kCondorClaw && sub_state != 0) {
    // Past the claw it flies off: nobody may keep typing at it.
    visible = false;
    ReleaseWordBoxTarget(word_box_id);
  } else if (visible && stage == kCondorDrillStage && drill_counted == 0) {
    // drill_counted limits this to one call per word; CheckHit clears it when it attaches a new
    // word, so the next dive counts again.
    if (g_dive_counter != nullptr) g_dive_counter();
    drill_counted = 1;
  }
  ShowWordBox(word_box_id, visible);
  if (current_state == kCondorClaw) {
    SetWordBoxColourMode(word_box_id, 0x50);
  } else if (current_state == kCondorDive) {
    const float z = view_position.z;
    // The colour mode rises as the bird nears: a view z of -140 gives 0x20. From -70 on no branch
    // applies and the last mode stays until the claw sets 0x50.
    if (z < -160.0f) {
      SetWordBoxColourMode(word_box_id, 0x10);
    } else if (z < -130.0f) {
      SetWordBoxColourMode(word_box_id, 0x20);
    } else if (z < -100.0f) {
      SetWordBoxColourMode(word_box_id, 0x30);
    } else if (z < -70.0f) {
      SetWordBoxColourMode(word_box_id, 0x40);
    }
  } else {
    SetWordBoxColourMode(word_box_id, 0x10);
  }
}

void TCondor::PreCtrl() {
  // The range test guards the table index. Entry functions run before current_state changes, so
  // they can still tell the requested state from the old one.
  if (requested_state != current_state && requested_state < kCondorStateCount) {
    (this->*kEnter[requested_state])();
    current_state = requested_state;
  }
  // Must follow the state change: EnterClaw has then reset sub_state, which the dive leaves at 1
  // and which would hide the word at the start of the claw.
  UpdateWordBox();
  ++frames;
  // Set anew in each frame, so a step that wants the camera to ignore the bird has to clear it
  // every time.
  look_flag = 1;
  // Counts from take-off, where run_counting is set; CheckHit turns the count into the time bonus.
  if (run_counting != 0) ++run_frames;
}

void TCondor::MainCtrl() {
  if (current_state < kCondorStateCount) (this->*kStep[current_state])();
}

void TCondor::Put() {
  if (motion_steps != 0) StepMotion();
}

void TCondor::PostCtrl() {
  // Taken at the end of the frame, so in the next step position minus previous_position is the way
  // moved in that step.
  previous_position = position;
  view_position = CameraViewPoint(position);
  registerCollisionObject(this);
  // Cleared once the step has had its chance to read them, so that one hit is not counted again in
  // the next frame.
  ColliObjTask::flags &= ~kSideHitBits;
  if (look_flag != 0) AddCameraLookPoint(frozen != 0 ? freeze_point : position, look_weight, true);
}

bool TCondor::CheckHit() {
  int hits = 0;
  bool finished = false;
  ForEachHittingSide(*this, [&](int side) {
    // Once one side has brought the bird down, another side hitting in the same frame gets no hit,
    // bonus or kill for it.
    if (finished) return;
    FireShotAt(view_position, side);
    if (GetStageNumber() == kCondorDrillStage) {
      // The drill's birds are only wounded: they fly off with a new word.
      hit_points = static_cast<std::int8_t>(hit_points - 2);
      requested_state = kCondorFlyOff;
      RemoveWordBox();
      drill_counted = 0;
      AttachWordBox(kCondorWordListKind);
      ClearWordBoxFlags(word_box_id, kBoxFlagsCleared);
      SetWordBoxFlags(word_box_id, kBoxFlagsSet);
    } else {
      // Elsewhere one word kills whatever the hit points: they go to 0 here and to -1 below. On
      // the drill stage a word costs 3, 2 above and 1 below, so a bird with 5 keeps 2.
      hit_points = 0;
    }
    ++GetSideRecord(side).hits_this_frame;
    ++hits;
    hit_points = static_cast<std::int8_t>(hit_points - kDamageRows[damage_row < 3 ? damage_row : 0]);
    if (hit_points <= 0) {
      // A quick kill earns more play time: 5 seconds within the first second after take-off, 3 up
      // to the third second, then 1.
      const int seconds = run_frames <= kFramesPerSecond ? 5 : (run_frames <= 3 * kFramesPerSecond ? 3 : 1);
      AddPlayTime(seconds * kFramesPerSecond);
      const Vec3 camera = GetCameraPos();
      const float dx = position.x - camera.x, dy = position.y - camera.y, dz = position.z - camera.z;
      RecordKillStats(run_frames, std::sqrt(dx * dx + dy * dy + dz * dz));
      platform::LogDebug("condor %d typed down by side %d", index, side);
      finished = true;
    }
  });
  if (hits > 0) {
    // The damaged look comes once, at 3 hit points or fewer: 3 / 5 is 0.6, while 4 / 5 is 0.8 and
    // too high.
    if (DeathDisplaySetting() != 2 && hit_points / 5.0f < 0.65f && broken_look < 1) {
      broken_look = 1;
      SelectSlotPart(1, 1);
    }
    Effects().CreateFcvEffect(83, position, EffectAngles{angle_x, angle_y, angle_z}, 1.0f, 0);
    PlayCry(4 + (NextRandom() & 1));
  }
  return hit_points <= 0;
}

void TCondor::TurnToward(int pitch_limit, const Vec3& point, std::int32_t angles[3]) {
  const YawPitch want = VecToYawPitch(point.x - position.x, point.y - position.y, point.z - position.z);
  const auto turn = [](std::int32_t from, std::int32_t to, int limit) {
    // The 16-bit wrap picks the shorter way round. From 30000 to -30000 the difference is -60000,
    // which wraps to 5536; with a limit of 512 the angle becomes 30512.
    const auto difference = static_cast<std::int16_t>(static_cast<std::uint16_t>(to - from));
    const int step = difference > limit ? limit : (difference < -limit ? -limit : difference);
    return static_cast<std::int32_t>(static_cast<std::int16_t>(static_cast<std::uint16_t>(from + step)));
  };
  angles[1] = turn(angles[1], want.yaw, 512);
  angles[0] = turn(angles[0], want.pitch, pitch_limit);
}

}  // namespace kwal
