/*
 * Runs the fight against a floating boss as a per-frame task. A pattern number picks a member
 * function from a table: SetPattern changes it and loads the matching words, and ChooseNextPattern
 * picks the follow-up once the boss gets up. PreCtrl applies the hits, runs the knocked-down step
 * or the pattern function, moves the boss, and copies the result into the shared Boss5FightState.
 * PostCtrl advances the motion clocks, feeds the camera, wipes the used hit bits and offers the
 * boss to collision again. An emptied open guard leads through BreakGuard to DownedStep, and an
 * emptied life through StartDefeat to the defeat pattern.
 */
#include "boss/boss5/boss5_task.h"

#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_wordbox.h"
#include "boss/boss_frame.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "gamestate/game_record.h"
#include "gamestate/user_data.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/pad/pad_vibration.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_placement.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "world/camera_point.h"

namespace kwal {

// The pattern table, filled before the first boss is spawned.
struct Boss5PatternTable {
  // SetPattern uses the pattern number as the index, so this order must match the pattern
  // constants. ApplyHits also relies on the five attacks, from orbit to barrage, being
  // consecutive.
  std::array<Boss5Task::PatternFunction, kBoss5PatternCount> entries{
      &Boss5Task::Entrance,    &Boss5Task::Defeat,       &Boss5Task::Finale,
      &Boss5Task::OrbitAttack, &Boss5Task::RamAttack,    &Boss5Task::SummonAttack,
      &Boss5Task::ZoomAttack,  &Boss5Task::FinalBarrage, &Boss5Task::Roulette};
};

namespace {

const Boss5PatternTable kPatterns;

// Camera path of the entrance's first part. DropDebris also tests the next id, 140, for the ride
// down.
constexpr int kEntrancePath = 139;
// These four bits are cleared before the boss bit is set, so its box carries a single kind.
constexpr int kBoxKindFlags = 0xF00;
constexpr std::uint32_t kBossBoxFlag = 0x100;
// The boxes keep below the life meter, which ends at y 104 under the score
// and its bar: the boss flies high, and its box would cover them. A box's
// rectangle holds an 8-pixel margin around what it draws.
constexpr int kBoxesTop = 96;
// A flash counts through these frames: 4363 to 4382 is 20 frames, and the finale's later end makes
// it 150.
constexpr std::int16_t kFlashFirst = 4363;
constexpr std::int16_t kFlashLast = 4382;
constexpr std::int16_t kFlashLastFinale = 4512;
constexpr int kDeflectGlowFrames = 20;

int FramesPerSecond() { return ScaleFrames50Hz(60); }

// Returns -1 for an unknown name, and SetPattern passes the result on as it is, so the names there
// must match the list exactly.
int WordListIndex(std::string_view name) {
  for (int i = 0; i < kWordListNameCount; ++i) {
    if (WordListName(i) == name) return i;
  }
  return -1;
}

// `PickActiveSides`: from the play-side selector, both sides in random order.
ActiveSides PickSides() {
  // -1 marks an empty place, which the loops in ApplyHits skip.
  const int selector = GetSideGlobals().play_style;
  if (selector == 0 || selector == 1) return {selector, -1};
  if (selector == kBothSidesPlay) return (NextRandom() & 1) == 0 ? ActiveSides{0, 1} : ActiveSides{1, 0};
  return {-1, -1};
}

// The play situation the hurt rules read: the sides in play, and whether one
// side was chosen to play alone.
int PlayerCount() { return GetSideGlobals().playing_side_count; }
bool SingleSide() {
  const int selector = GetSideGlobals().play_style;
  return selector == 0 || selector == 1;
}

Boss5Task* g_current_boss5 = nullptr;

}  // namespace

Boss5Task* GetCurrentBoss5() { return g_current_boss5; }

Boss5Task::Boss5Task(std::span<const std::uint8_t> record) : ColliObjTask(this, 10.0f) {
  // The reset comes first because the constructor then fills this same shared state with life,
  // flags and position.
  ResetBoss5FightState();
  Boss5FightState& fight = GetBoss5FightState();
  if (!Init(record)) platform::LogError("KZ_ERROR: the boss's placement record is shorter than its head");
  model_set_index = static_cast<std::int16_t>(sub_type);
  // The record carries the start mode in its angle field. It is read here because angle_y is
  // overwritten below with the real facing, 0x8000, half of a 0x10000 turn.
  start_mode = angle_y;
  if (start_mode != 1 && start_mode != 2) {
    // A record of another start mode would leave the boss without a pattern.
    platform::LogWarning("boss 5: start mode %d is unknown; it starts as mode 1", start_mode);
    start_mode = 1;
  }
  // The model is set up with this motion in channel 0. Start mode 1 replaces it below with its own
  // start motion.
  channels[0].motion = start_mode == 2 ? kBoss5FinaleMotion : kBoss5HoverMotion;
  if (start_mode != 2) MotObjTask::flags &= ~kMotRootMotionXZ;
  SetupModel(1.0f);
  Boss5SetupLightStrips(strips, *this);

  life = life_max = life_reference = kBoss5Life;
  fight.life_seen = fight.life_last_panel = kBoss5Life;
  AddLiveTargets(1);
  AddActiveEnemies(1);
  behaviour = kBoss5Idle;
  fight.flags = kBoss5Idle;
  fight.smoothed_position = position;
  velocity = acceleration = Vec3{};
  guard = guard_max = kBoss5Guard;
  for (std::int32_t& model : random_models) model = 4154 + NextRandom() % 40;

  angle_y = 0x8000;
  // The meter waits for the end of the entrance (or never shows in the
  // finale alone).
  GetBossLife().visible = 0;
  if (start_mode == 1) {
    position = Vec3{0.0f, 60.0f, 0.0f};
    channels[0].motion = kBoss5StartMotion;
    SetPattern(kBoss5Entrance);
  } else {
    channels[0].motion = kBoss5FinaleMotion;
    SetPattern(kBoss5Finale);
  }
  // Taken again because mode 1 has just moved the boss; otherwise the smoothed position would
  // glide in from the record's place. The pattern then runs once, so start_point includes whatever
  // that first step does to the position.
  fight.smoothed_position = position;
  (this->*pattern_function)();
  start_point = position;
  AddState(this, &Boss5Task::PreCtrl, 0x1, "&Boss5Task::PreCtrl", this);
  AddState(this, &Boss5Task::Ctrl, 0x10004, "&Boss5Task::Ctrl", this);
  AddState(this, &Boss5Task::PostCtrl, 0x20001, "&Boss5Task::PostCtrl", this);
  if (pattern != kBoss5Finale) CreateBoss5Komono(kKomonoRotor, position);
  SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 3);
  SetWordListLevel(kSetWordLevel, kModeWordSlot, 3);
  // The boss is published only at the end of construction, so code that finds it through these
  // pointers sees its life, pattern and position already set.
  fight.boss = this;
  g_current_boss5 = this;
  SetWordBoxPlacementTop(kBoxesTop);
  platform::LogDebug("boss 5: spawned in start mode %d at (%.1f, %.1f, %.1f)", start_mode, position.x,
                     position.y, position.z);
}

Boss5Task::~Boss5Task() {
  GetBossLife().visible = 0;
  GetStagePlayGlobals().damage_enabled = 0;
  StopPadVibrationAll();
  Boss5RestoreLightStrips(strips);
  SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 3);
  SetWordListLevel(kSetWordLevel, kModeWordSlot, 10);
  // The pointers are cleared only if they still name this boss, so a successor that has already
  // registered itself keeps them.
  if (GetBoss5FightState().boss == this) GetBoss5FightState().boss = nullptr;
  if (g_current_boss5 == this) g_current_boss5 = nullptr;
  SetWordBoxPlacementTop(0);
  RemoveWordBox();
  Unregister();
}

// ----- The pattern machine ------------------------------------------------

void Boss5Task::SetPattern(int next) {
  // Clamping keeps the table index valid: -1 becomes pattern 0. The new function is not called
  // here; it starts from step 0 at PreCtrl's next call, unless the caller runs it at once, as the
  // constructor and StartDefeat do.
  const int n = std::clamp(next, 0, kBoss5PatternCount - 1);
  platform::LogDebug("boss 5: pattern %d -> %d (life %.2f)", pattern, n, life);
  previous_pattern = pattern;
  pattern = static_cast<std::int8_t>(n);
  pattern_function = kPatterns.entries[static_cast<std::size_t>(n)];
  pattern_step = 0;
  // Replaces the old box with a fresh one of the boss's kind. It starts shown but not enabled.
  auto rebuild_box = [this]() {
    RemoveWordBox();
    if (word_box_id < 0 && AttachWordBox(0) >= 0) {
      ClearWordBoxFlags(word_box_id, kBoxKindFlags);
      SetWordBoxFlags(word_box_id, kBossBoxFlag);
    }
    EnableWordBox(word_box_id, false);
    ShowWordBox(word_box_id, true);
  };
  switch (n) {
    case kBoss5Defeat:
      LoadWordListFile(kModeWordSlot, WordListIndex("boss_05_07"));
      break;
    case kBoss5Orbit:
    case kBoss5Ram: {
      // The word levels depend on both the attack and the difficulty, so the list is drawn again
      // on entering either of these patterns.
      const Boss5LevelBounds bounds = Boss5WordLevels(n, GetUserData().difficulty);
      LoadWordListAtRandomLevel(kGeneralWordSlot, bounds.low, bounds.high);
      rebuild_box();
      break;
    }
    case kBoss5Summon:
      RemoveWordBox();
      break;
    case kBoss5Zoom:
      LoadWordListFile(kGeneralWordSlot, WordListIndex("general_040"));
      break;
    case kBoss5Barrage:
      LoadWordListFile(kGeneralWordSlot, WordListIndex("general_150"));
      LoadWordListFile(kModeWordSlot, WordListIndex("general_030"));
      break;
    default:
      break;
  }
}

void Boss5Task::ChooseNextPattern() {
  SetCurrentCameraModeByte(1);
  // 0x12406 is kBoss5LookSuppressed, kBoss5NoStagger, kBoss5KeepGuard, kBoss5Invulnerable and
  // kBoss5NoLook together. One attack's exceptions must not leak into the next.
  behaviour &= ~0x12406u;
  Boss5FightState& fight = GetBoss5FightState();
  fight.look_lock = 0;
  PlayBoss5Se("lsbs_mov3_off");
  const Boss5NextPattern next = ChooseBoss5Pattern(pattern, life, life_max, NextRandom() % 3);
  if (next.clear_look_lock) fight.look_lock = 0;
  if (next.reset_flight) fight.flight_segment = 0;
  // A negative choice keeps the current pattern and its step.
  if (next.pattern >= 0) SetPattern(next.pattern);
}

// ----- The states ---------------------------------------------------------

void Boss5Task::PreCtrl() {
  Boss5FightState& fight = GetBoss5FightState();
  UpdateShake(pattern == kBoss5Entrance || pattern == kBoss5Finale);
  // The stall count moves only while the pattern stays the same. A change skips one step but does
  // not clear the count; HurtPlayers does that.
  if (pattern == last_frame_pattern) {
    const Boss5Stall stall = StepBoss5Stall({fight.stall_frames, fight.stall != 0}, true, FramesPerSecond());
    fight.stall_frames = stall.frames;
    fight.stall = stall.raised ? 1 : 0;
  }
  last_frame_pattern = pattern;

  // A deflection sets the frame to 0. The scale then grows by 0.22 for about five frames up to
  // 1.1, and the alpha falls from 0.7 by a fifteenth of that per frame, reaching about zero at
  // frame 20. The counter also runs without a glow; the flag tells whether one is active.
  if (++deflect_glow_frame > kDeflectGlowFrames) {
    deflect_glow_frame = 0;
    behaviour &= ~kBoss5DeflectGlow;
    deflect_glow_scale = 0.0f;
    deflect_glow_alpha = 0.7f;
  }
  deflect_glow_scale += 0.22f;
  if (deflect_glow_scale > 1.1f) {
    deflect_glow_scale = 1.1f;
    deflect_glow_alpha -= 0.046666667f;
  }
  if (++critical_flash_frame > (pattern == kBoss5Finale ? kFlashLastFinale : kFlashLast)) {
    behaviour &= ~(kBoss5CriticalFlash | kBoss5CriticalFlashBig);
    critical_flash_frame = kFlashFirst;
  }

  // Saved before any movement this frame, so the distance moved can be worked out. The hit mark is
  // cleared just before ApplyHits may set it.
  fight.previous_position = position;
  fight.hit_this_frame = 0;
  ApplyHits();
  // While the boss is down its pattern stands still, except in the orbit, which keeps running. The
  // pattern is tested after DownedStep, so an orbit chosen there starts in the same frame.
  if ((behaviour & kBoss5Downed) != 0) {
    DownedStep();
    if (pattern == kBoss5Orbit && pattern_function != nullptr) (this->*pattern_function)();
  } else if (pattern_function != nullptr) {
    (this->*pattern_function)();
  }

  // Acceleration goes in before the velocity is used, so it moves the boss in the same frame. Both
  // are amounts per frame.
  KzVec3AddAssign(&velocity, acceleration);
  KzVec3AddAssign(&position, velocity);

  fight.position = position;
  fight.angles = {angle_x, angle_y, angle_z};
  fight.flags = behaviour;
  fight.life_seen = life;
  if (pattern == kBoss5Orbit) {
    fight.smoothed_position = position;
  } else if (pattern != kBoss5Defeat) {
    // Closes a third of the gap per frame, or half in 50 Hz mode: a gap of 30 becomes 20, then
    // about 13.3. The orbit copies the position exactly, and the defeat leaves the smoothed point
    // where it was.
    const float divisor = Is50HzMode ? 2.0f : 3.0f;
    Vec3 step{};
    KzVec3Sub(fight.smoothed_position, position, &step);
    KzVec3Scale(step, &step, 1.0f / divisor);
    KzVec3AddAssign(&fight.smoothed_position, step);
  }
  EntranceCrackles();
  DropDebris();
}

void Boss5Task::PostCtrl() {
  Boss5FightState& fight = GetBoss5FightState();
  // Holding freezes both motion channels. Otherwise their speeds are put back to 1 here, so
  // another speed set earlier in the frame does not reach the clocks.
  if ((behaviour & kBoss5Hold) == 0) {
    channels[0].speed = channels[1].speed = 1.0f;
    AdvanceMotionClock(*this, 0);
    AdvanceMotionClock(*this, 1);
  }
  // The suppressed flag outlasts the lock itself; ChooseNextPattern is one place that clears it.
  if (fight.look_lock == 1) {
    behaviour |= kBoss5LookSuppressed;
  } else if ((behaviour & (kBoss5NoLook | kBoss5NoLookScene)) == 0) {
    AddCameraLookPoint(position, 1.0f, true);
  }
  // ApplyHits has used these bits by now. Left standing, they would count the same hit again next
  // frame.
  ClearHitBits(ColliObjTask::flags);
  for (std::uint32_t& word : hit_words) word &= ~0x7u;
  view_position = CameraViewPoint(position);
  // While the beam is active the boss is not offered to collision.
  if (fight.beam_active == 0) registerCollisionObject(this);
}

// ----- Hits ------------------------------------------------------------------

void Boss5Task::DeflectHit(int side) {
  Boss5FightState& fight = GetBoss5FightState();
  behaviour |= kBoss5DeflectGlow;
  PlayBoss5Se("lsbs_shot9");
  deflect_glow_frame = 0;
  deflect_glow_scale = 0.0f;
  deflect_glow_alpha = 0.7f;
  // Drops the forwarded hit as well, so a blocked shot does not land later.
  fight.forwarded_hits &= ~((1u << side) | kForwardedPending);
}

void Boss5Task::ApplyHits() {
  Boss5FightState& fight = GetBoss5FightState();
  std::uint32_t& colli = ColliObjTask::flags;
  const Vec3 eye = GetCameraPos();
  Vec3 to_boss{};
  KzVec3Sub(eye, position, &to_boss);
  // The clamp keeps the distance given to Boss5HitValue between 1 and 300, even with the camera
  // inside the boss.
  const float distance = std::clamp(
      std::sqrt(to_boss.x * to_boss.x + to_boss.y * to_boss.y + to_boss.z * to_boss.z), 1.0f, 300.0f);
  behaviour &= ~(kBoss5StrongHit | kBoss5WeakHit);
  hit_cooldown = std::max(0, hit_cooldown - 1);

  ActiveSides sides = GetActiveSides();
  const bool defeated = (behaviour & kBoss5Defeated) != 0;
  const bool invulnerable = (behaviour & kBoss5Invulnerable) != 0;
  // Blocked hits still get a glow and a sound, but not once the boss is defeated.
  if (!defeated && (invulnerable || hit_cooldown > 0)) {
    for (const int side : sides) {
      if (side != 0 && side != 1) continue;
      if (((colli | fight.forwarded_hits) & (1u << side)) != 0) DeflectHit(side);
    }
  }

  // In the attacks, raw side bits do not count directly. A waiting hit becomes hit_due and moves
  // the word on; without one the bits are erased, leaving forwarded hits as the other way in.
  if (pattern >= kBoss5Orbit && pattern <= kBoss5Barrage) {
    if ((colli & kColliHitWaits) != 0 && hit_state != 0) {
      hit_state = 0;
      fight.hit_due = 1;
      ResetWord();
    } else {
      colli &= ~(kColliHitBySide0 | kColliHitBySide1);
    }
  }
  if (fight.hit_due != 0) {
    // Both side bits are raised, but only the sides from PickSides are looped over, so in single
    // play one side is credited.
    if ((behaviour & (kBoss5Hold | kBoss5NoLook)) == 0) colli |= kColliHitBySide0 | kColliHitBySide1;
    sides = PickSides();
  }

  // A due hit gets past invulnerability but not the cooldown. It stays due through this return, so
  // it can land on the first frame after the cooldown.
  if ((invulnerable && fight.hit_due == 0) || hit_cooldown > 0 || defeated) return;
  fight.hit_due = 0;
  const bool forwarded_pending = (fight.forwarded_hits & kForwardedPending) != 0;
  constexpr std::size_t kWeakIndex = 1;  // slot 2 is the second hit bone
  for (const int side : sides) {
    if (side != 0 && side != 1) continue;
    if (((colli | fight.forwarded_hits) & (1u << side)) == 0) continue;
    ++GetSideRecord(side).hits_this_frame;
    fight.hit_this_frame = 1;
    // Index 1 holds slot 2, the weak point, so a counted hit strikes at least that bone even if no
    // bone was marked.
    hit_words[kWeakIndex] |= 1u << side;
    for (std::size_t bone = 0; bone < hit_words.size(); ++bone) {
      if ((hit_words[bone] & (1u << side)) == 0) continue;
      const bool weak_point = kBoss5HitBones[bone] == kBoss5WeakPointSlot;
      if ((behaviour & kBoss5Downed) == 0) {
        const bool open = (behaviour & kBoss5GuardOpen) != 0;
        if (open && weak_point) {
          behaviour |= kBoss5CriticalFlash;
          critical_flash_frame = kFlashFirst;
          // Hitting the weak point through an open guard also earns two seconds of play time and a
          // strong quake.
          flash_countdown = 16;
          AddPlayTime(FramesPerSecond() * 2);
          GetStagePlayGlobals().quake_level = 15;
        }
        const float value = Boss5HitValue(pattern, open, weak_point, distance);
        // One hit on a standing boss empties the whole guard, unless kBoss5KeepGuard is set.
        if ((behaviour & kBoss5KeepGuard) == 0) guard = 0.0f;
        behaviour |= value > 0.25f ? kBoss5StrongHit : kBoss5WeakHit;
      }
      // Applied for each marked bone, so three marked bones cost three cuts. It runs whether the
      // boss is down or not; the pattern sets the size, and life stops at zero.
      life = std::max(0.0f, life - Boss5LifeCut(pattern, life_max));
    }
    platform::LogDebug("boss 5: side %d hits in pattern %d: life %.2f, guard %.0f", side, pattern, life,
                       guard);
  }
  // Played after the loop, so two sides hitting in one frame sound once, and a strong hit hides a
  // weak one.
  if ((behaviour & kBoss5StrongHit) != 0) {
    if (!forwarded_pending) PlayBoss5Se("lsbs_shot1");
    PlayBoss5Se("las_dmgs01");
  } else if ((behaviour & kBoss5WeakHit) != 0) {
    PlayBoss5Se("bullet_met4");
  }
  if (forwarded_pending) {
    fight.forwarded_hits &= ~(kForwardedSide0 | kForwardedSide1 | kForwardedPending);
    // Tells the sender of the forwarded hit that the guard is empty.
    if (guard <= 0.0f) fight.forwarded_hits |= kForwardedBrokeGuard;
  }
  // Defeat is tested first, so a hit that empties both life and guard does not also knock the boss
  // down.
  if (life <= 0.0f) {
    StartDefeat();
  } else if ((behaviour & kBoss5GuardOpen) != 0 && (behaviour & kBoss5Downed) == 0 && guard <= 0.0f) {
    BreakGuard();
  }
}

void Boss5Task::BreakGuard() {
  AddBoss5Rank(PlayerCount() == 2 ? 2 : 1);
  AddPlayTime(FramesPerSecond() * 10);
  // The guard closes as the boss goes down. PreCtrl tests the downed flag right after ApplyHits,
  // so DownedStep begins in this same frame.
  behaviour = (behaviour & ~kBoss5GuardOpen) | kBoss5Downed;
  if (pattern == kBoss5Orbit || pattern == kBoss5Ram) behaviour |= kBoss5DownedInAttack;
  if (pattern == kBoss5Summon) PlayBoss5Se("glass1");
  if (pattern == kBoss5Orbit) behaviour |= kBoss5ShockRing;
  downed_step = 0;
  platform::LogDebug("boss 5: the guard breaks in pattern %d; the boss is down (life %.2f)", pattern, life);
}

void Boss5Task::StartDefeat() {
  // No side joins or continues into the fall and the finale.
  GameFlags &= ~kGameFlagJoinAllowed;
  life = 0.0f;
  // Clearing the downed flag keeps DownedStep from choosing another attack over the defeat.
  behaviour = (behaviour & ~kBoss5Downed) | kBoss5Invulnerable | kBoss5Defeated;
  // The shots and minions still about hurt nobody through the fall.
  GetStagePlayGlobals().damage_enabled = 0;
  platform::LogDebug("boss 5: defeated");
  SetPattern(kBoss5Defeat);
  (this->*pattern_function)();
}

void Boss5Task::DownedStep() {
  // Step 0 starts the stagger, step 1 waits, and step 2 gets the boss up. Step 1 falls through, so
  // waiting and rising can share a frame.
  switch (downed_step) {
    case 0:
      behaviour = (behaviour & ~kBoss5Latch) | kBoss5DownedInAttack | kBoss5MinionSignal;
      if ((behaviour & kBoss5NoStagger) == 0) StartMotion(kBoss5StaggerMotion, 10);
      PlayBoss5Se("las_dmgl02");
      velocity = Vec3{};
      downed_step = 1;
      return;
    case 1: {
      if (pattern == kBoss5Orbit) {
        const Vec3 eye = GetCameraPos();
        // Angles use 0x10000 for a full turn: a yaw of pi/2 gives 0x4000, and the mask turns -pi/2
        // into 0xC000. The step of 0x200 is about 2.8 degrees per frame.
        const double yaw = std::atan2(eye.x - position.x, eye.z - position.z);
        angle_y = TurnAngleToward(
            angle_y, static_cast<std::int32_t>(yaw * 32768.0 / 3.14159265358979) & 0xFFFF, 0x200);
      }
      // From summon to barrage the boss stays down until the last minion is gone, even if the
      // stagger motion has ended.
      if (pattern >= kBoss5Summon && pattern <= kBoss5Barrage && GetBoss5FightState().live_minions > 0)
        return;
      if ((behaviour & kBoss5NoStagger) == 0 && !MotionEnded()) return;
      downed_step = 2;
      behaviour &= ~kBoss5Latch;
      [[fallthrough]];
    }
    case 2:
      behaviour &= ~kBoss5Downed;
      hit_cooldown = 0;
      // If the guard was refilled while the boss was down, the current pattern carries on instead.
      if (guard <= 0.0f) ChooseNextPattern();
      return;
    default:
      return;
  }
}

void Boss5Task::HurtPlayers() {
  const Boss5Hurt hurt = Boss5HurtPlan(PlayerCount(), SingleSide(), GetSideGlobals().play_style);
  AddBoss5Rank(hurt.rank_delta);
  for (int side = 0; side < 2; ++side) {
    if (hurt.side[side] && DamagePlayer(2, side, 13) != 0)
      platform::LogDebug("boss 5: the attack hurts side %d (lives %d)", side, GetSideRecord(side).lives);
  }
  Boss5FightState& fight = GetBoss5FightState();
  // An attack that reaches this point ends the stall, so its count starts over.
  fight.stall = 0;
  fight.stall_frames = 0;
}

void Boss5Task::UpdateShake(bool hard) {
  const int quake = GetStagePlayGlobals().quake_level;
  if (quake <= 0) {
    StopPadVibrationAll();
  } else {
    // A quake level of 15 gives a strength of 0.3 normally and 1.5 in the entrance and finale.
    StartPadVibrationAll(static_cast<float>(quake) * (hard ? 0.1f : 0.02f));
  }
}

void Boss5Task::UpdateMeterInputs() {
  BossLife& meter = GetBossLife();
  // The tests avoid dividing by zero; a bar without a maximum reads as empty.
  meter.total = life_max > 0.0f ? life / life_max : 0.0f;
  meter.parts[0] = guard_max > 0.0f ? guard / guard_max : 0.0f;
}

// ----- Pieces ------------------------------------------------------------------

void Boss5Task::EntranceCrackles() {
  if (pattern != kBoss5Entrance) return;
  const CameraPathProgress camera = GetCameraPathProgress();
  if (camera.path_id != kEntrancePath) return;
  // The camera time is cut to whole frames so that it can be compared exactly. With a spacing of
  // 5, quakes come at 190, 195 and so on up to 215.
  const int t = static_cast<int>(camera.time);
  if (t == 195 || t == 210) PlayBoss5Se("arc_kuttuki");
  const int every = ScaleFrames50Hz(5);
  if (t >= 190 && t <= 215 && every > 0 && t % every == 0) GetStagePlayGlobals().quake_level = 5;
}

void Boss5Task::DropDebris() {
  const CameraPathProgress camera = GetCameraPathProgress();
  const int n = Boss5DebrisDivisor(pattern, camera.path_id == kEntrancePath, life);
  // One chance in n per frame; n of 1 drops a piece each frame. Testing for zero or less first
  // also protects the remainder.
  if (n <= 0 || NextRandom() % n != 0) return;
  const int bone = NextRandom() % 20;
  CreateBoss5Effect(kEffectDebris, BonePosition(kBoss5HitBones[static_cast<std::size_t>(bone)]));
  // The ride down into the arena crackles with half of the falling debris.
  if (pattern == kBoss5Entrance && camera.path_id == kEntrancePath + 1 && (NextRandom() & 1) == 0 &&
      camera.time < 970.0f) {
    PlayBoss5Se("arc_kuttuki");
  }
}

bool Boss5Task::MotionEnded() const {
  const float length = static_cast<float>(GetMotionInfo(channels[0].motion).length);
  // Turns true two steps early: at speed 1, a motion of length 100 counts as ended from time 98.
  return channels[0].time + 2.0f * channels[0].speed >= length;
}

void Boss5Task::StartMotion(std::int32_t motion, std::int32_t blend) {
  // Without bone slots there is no pose to blend from, so the motion is set directly and starts at
  // zero.
  if (!bone_slots) {
    channels[0].motion = motion;
    channels[0].time = 0.0f;
    return;
  }
  ApplyMotion(motion, 0.0f, blend);
}

Vec3 Boss5Task::BonePosition(int slot) const {
  // An invalid slot or a missing model gives the boss's own position, so callers get a usable
  // point.
  if (!bone_slots || actor == nullptr || slot < 0 || slot >= kMotBoneSlotCount) return position;
  // Row 3 of the world matrix holds the translation.
  const Matrix4& m = bone_slots[slot].world_matrix;
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void CreateBoss5Task(std::span<const std::uint8_t> record) {
  // Without a current task to spawn from, the request is dropped.
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss5Task>(record);
}

}  // namespace kwal
