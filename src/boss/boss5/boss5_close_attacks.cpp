// The fifth boss's close attacks: the summon (waves of four homing word
// shots), the orbit (laps around the players with a long word, then a dive)
// and the ram (three hops, a charge, then a slow ram under the boss's word).
#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_task.h"
#include "engine/angle_math.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/vector_math.h"
#include "gamestate/game_record.h"
#include "gamestate/user_data.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"

namespace kwal {
namespace {

// Runs three attacks as state machines: a call does the work of the current pattern_step and
// returns, and the step changes when a timer, flight, clip or distance test is met. Counters for
// waves, minions, spin and recoil live in the shared Boss5FightState, while timers, guard and path
// state are members of the task. Each attack enters at step 0, which prepares what later steps
// read, so jumping into the middle leaves stale values. The summon and the orbit loop back to an
// inner step until a strike or a count ends them; the ram runs through once and then picks the
// next pattern. Frame counts go through S and per-frame amounts are mostly divided by FrameFactor,
// which never returns zero or less.
float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }
int S(int frames) { return ScaleFrames50Hz(frames); }
void Quake(int level) { GetStagePlayGlobals().quake_level = level; }
// The test on n comes first because a scaled interval of 0 would make the modulo divide by zero. A
// counter of 0 also matches: with n = 10 the hits are 0, 10, 20 and so on.
bool EveryNth(int counter, int n) { return n > 0 && counter % n == 0; }
int Difficulty() { return GetUserData().difficulty; }
int RandomSign() { return (NextRandom() & 1) != 0 ? 1 : -1; }

// The camera eye plus (0, 0, -distance) turned by yaw and pitch.
Vec3 AroundCamera(float distance, std::int32_t yaw, std::int32_t pitch) {
  // Pitch is applied before yaw, and the vector is multiplied as a row, so the order of the two
  // calls matters. Only v.z is non-zero, which means the third matrix row alone decides the
  // direction. With both angles 0 the result is the eye moved by -distance along z.
  Matrix4 m = kIdentityMatrix;
  MatrixRotateX(static_cast<Angle16>(pitch), &m);
  MatrixRotateY(static_cast<Angle16>(yaw), &m);
  const Vec3 eye = GetCameraPos();
  const Vec3 v{0.0f, 0.0f, -distance};
  return {eye.x + v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
          eye.y + v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          eye.z + v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

bool HoverAllowed(std::uint32_t behaviour, std::int32_t cooldown) {
  return (behaviour & kBoss5Downed) == 0 && cooldown <= 0;
}

}  // namespace

// ----- Pattern 5 ----------------------------------------------------------------

void Boss5Task::SummonAttack() {
  // Steps 1 to 3 fly to a new spot and brake, 10 and 11 open the guard and wait for the clip, 12
  // launches and watches one wave, 13 and 14 rest and return to step 1. Going back to 1 rather
  // than 0 keeps waves_cleared, the guard value and the approach angles from wave to wave.
  Boss5FightState& fight = GetBoss5FightState();
  const int difficulty = Difficulty();
  auto spin_toward_rest = [this, &fight]() {
    // Integer division makes the spin die out completely within a few calls: with 9, a speed of
    // 0x80 (128) goes to 14, then 1, then 0.
    const int divisor = Is50HzMode ? 7 : 9;
    fight.spin_speeds[2] /= divisor;
    fight.spin_speeds[0] /= divisor;
    const std::int32_t step = static_cast<std::int32_t>(512.0f / FrameFactor());
    // Angles already within 0x100 of the goal are left alone, so the turn does not go on
    // correcting tiny differences.
    if (!IsAngleNear(fight.spin_angles[0], angle_y, 0x100))
      fight.spin_angles[0] = TurnAngleToward(fight.spin_angles[0], angle_y, step);
    if (!IsAngleNear(fight.spin_angles[2], 0, 0x100))
      fight.spin_angles[2] = TurnAngleToward(fight.spin_angles[2], 0, step);
    // Holds the clip at 50 for as long as the boss flies or brakes. Step 11 no longer calls this,
    // so the clip can run on to the 80 it waits for.
    if (channels[0].time > 50.0f) channels[0].time = 50.0f;
  };
  switch (pattern_step) {
    case 0:
      // A pitch of 0 doubles as the mark of the first approach, read by step 1 below.
      approach_pitch = approach_yaw = 0;
      guard = guard_max = static_cast<float>(Boss5SummonGuard(difficulty));
      fight.spin_speeds[2] = 0x80;
      fight.waves_cleared = 0;
      pattern_step = 1;
      [[fallthrough]];
    case 1: {
      velocity = Vec3{};
      StartMotion(825, 10);
      const int s = RandomSign();
      // Later pitches can't be 0, since the formulas below give 0x1001 to 0x2000, 0x6000 to
      // 0x6FFF, 0x9001 to 0xA000 or 0xE000 to 0xEFFF. The mark is therefore unambiguous.
      const bool first = approach_pitch == 0;
      // The new pitch stays in the same half circle as the last one and keeps at least 0x2000 away
      // from straight up or down. With a random part of 0x234 the upper case gives 0x6234 or
      // 0x1DCC.
      if (IsAngleNear(approach_pitch, 0x4000, 0x4000)) {
        approach_pitch = (0x4000 + s * (0x2000 + static_cast<int>(NextRandom() % 0x1000))) & 0xFFFF;
      } else {
        approach_pitch = (0xC000 + s * (0x2000 + static_cast<int>(NextRandom() % 0x1000))) & 0xFFFF;
      }
      // From the second approach on, half a turn is added first, so the boss crosses to the far
      // side of the camera. A yaw of 0x1000 becomes 0x9000, and an offset of +0x2800 then makes it
      // 0xB800.
      if (!first) approach_yaw += 0x8000;
      approach_yaw =
          (approach_yaw + RandomSign() * (0x2000 + static_cast<int>(NextRandom() % 0x2000))) & 0xFFFF;
      // A higher mood shortens the flight, and step 13 shortens the rest after a wave in the same
      // way.
      const int frames = fight.mood < 0 ? 55 : (fight.mood == 0 ? 45 : 30);
      FlyToIn(AroundCamera(200.0f, approach_yaw, approach_pitch), S(frames));
      PlayBoss5Se("lsbs_mov2");
      second_timer = 0;
      pattern_step = 2;
      return;
    }
    case 2:
      FaceCamera();
      spin_toward_rest();
      if (EveryNth(pattern_timer, S(10))) Quake(8);
      if (--pattern_timer <= 0) pattern_step = 3;
      return;
    case 3:
      FaceCamera();
      spin_toward_rest();
      if (EveryNth(++pattern_timer, S(10))) Quake(8);
      if (BrakeVelocity()) pattern_step = 10;
      return;
    case 10:
      FaceCamera(true);
      behaviour = (behaviour & ~(kBoss5MinionSignal | kBoss5Invulnerable)) | kBoss5GuardOpen;
      // Both counters must be 0 before step 12 runs: one limits the launches, the other holds the
      // step until the wave is gone.
      fight.live_minions = fight.minions_launched = 0;
      AddBoss5Rank(1);
      pattern_timer = 0;
      fight.window = 1;
      pattern_step = 11;
      return;
    case 11:
      if (EveryNth(++pattern_timer, S(10))) Quake(8);
      // Without bone slots the clip time is not waited for, so the attack can't hang here.
      if (channels[0].time >= 80.0f || !bone_slots) {
        glow1 = glow2 = 0.0f;
        fight.spin_speeds[2] = 0x80;
        pattern_step = 12;
      }
      return;
    case 12:
      RaiseBossLight(30, 50.0f);
      // At a frame factor of 1 both glows reach their caps after 30 calls (0.3 / 0.01 and 0.9 /
      // 0.03). Step 14 lowers them at the same rates.
      glow1 = std::min(0.3f, glow1 + 0.01f / FrameFactor());
      glow2 = std::min(0.9f, glow2 + 0.03f / FrameFactor());
      // The quakes last only as long as clip 825 plays; the switch to 826 ends them.
      if (channels[0].motion == 825) {
        if (EveryNth(++pattern_timer, S(10))) Quake(8);
        if (MotionEnded()) StartMotion(826, 10);
      }
      behaviour |= kBoss5NoLook;
      // One shot is launched per call, and the early return keeps the checks below from running
      // before the fourth is out. Otherwise a wave could count as cleared while still incomplete.
      if (fight.minions_launched < 4) {
        fight.minion_struck = 0;
        const int low = Boss5SummonWordLevel(difficulty, false);
        const int high = Boss5SummonWordLevel(difficulty, true);
        LoadWordListAtRandomLevel(kGeneralWordSlot, low, high);
        // The x component carries the launch number, 0 to 3, instead of a coordinate; y and z are
        // the boss's own.
        CreateBoss5Komono(kKomonoShot,
                          Vec3{static_cast<float>(fight.minions_launched), position.y, position.z});
        ++fight.live_minions;
        ++fight.minions_launched;
        return;
      }
      if (fight.live_minions > 0) return;
      // A shot that struck ends the whole pattern here, before the wave is counted.
      if (fight.minion_struck == 1) {
        platform::LogDebug("boss 5: a summoned shot struck; the attack ends");
        SetPattern(kBoss5Roulette);
        return;
      }
      ++fight.waves_cleared;
      platform::LogDebug("boss 5: summon wave %d cleared", fight.waves_cleared);
      // waves_cleared is zeroed only in step 0, so it adds up over the loop. Reaching the limit
      // raises hit_due, and the step sequence goes on to the rest either way.
      if (fight.waves_cleared >= Boss5SummonWavesToDown(difficulty)) {
        fight.hit_due = 1;
      } else {
        fight.minions_launched = 0;
      }
      pattern_step = 13;
      return;
    case 13:
      behaviour &= ~kBoss5NoLook;
      StartMotion(824, 10);
      pattern_timer = S(fight.mood < 0 ? 90 : (fight.mood == 0 ? 60 : 30));
      pattern_step = 14;
      return;
    case 14:
      LowerBossLight(30);
      glow1 = std::max(0.0f, glow1 - 0.01f / FrameFactor());
      glow2 = std::max(0.0f, glow2 - 0.03f / FrameFactor());
      if (channels[0].motion == 824 && MotionEnded()) StartMotion(kBoss5HoverMotion, 10);
      // The rest counts down only while Boss5AtLevel0 holds, but the light and the glows fade
      // regardless.
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer <= 0) {
        behaviour |= kBoss5Idle;
        pattern_step = 1;
      }
      return;
    default:
      // A step of 4 is passed on to the guard opening; other unlisted values leave the pattern
      // waiting.
      if (pattern_step == 4) pattern_step = 10;
      return;
  }
}

// ----- Pattern 3 ----------------------------------------------------------------

void Boss5Task::OrbitAttack() {
  // Steps 0 to 4 fly to the start of the orbit and charge the ring, 5 opens the guard, 6 circles,
  // 7 dives at the camera and 8 resumes on the other side. Steps 10 to 13 bring a downed boss back
  // to the orbit, then to step 5. The pattern ends only in step 5, once two strikes have landed.
  Boss5FightState& fight = GetBoss5FightState();
  const bool downed = (behaviour & kBoss5Downed) != 0;
  const bool stagger = channels[0].motion == kBoss5StaggerMotion;
  // Steps 4 and 7 are left out because they play clips 819 and 820, which this would replace with
  // the hover on the next call.
  if (HoverAllowed(behaviour, hit_cooldown) && pattern_step != 4 && pattern_step != 7 &&
      channels[0].motion != kBoss5HoverMotion)
    StartMotion(kBoss5HoverMotion, 10);
  // The camera's work.
  if (stagger) {
    SetCurrentCameraModeByte(3);
    AddCameraLookPoint(position, 100.0f, true);
  } else {
    SetCurrentCameraModeByte(1);
  }
  if (pattern_step >= 1 && pattern_step <= 6) GlideCameraEye(120, Vec3{});
  if (pattern_step >= 5) {
    // laps_left counts these camera cycles, not rounds of the path, which lap_counter holds. If S
    // leaves its counts unchanged, the camera looks ahead for 180 calls and gets no look point for
    // 60, and the 241st call takes one off. Three cycles thus take 723 calls.
    ++camera_cycle;
    if (camera_cycle <= S(180)) {
      behaviour |= kBoss5NoLook;
      AddCameraLookPoint(OrbitPointAhead(10), 100.0f, true);
    } else if (camera_cycle <= S(180) + S(60)) {
      behaviour |= kBoss5NoLook;
    } else {
      laps_left = std::max(0, laps_left - 1);
      camera_cycle = 0;
    }
  }
  const int table = Boss5OrbitTable(fight.mood, fight.rank);
  switch (pattern_step) {
    case 0:
      RemoveWordBox();
      velocity = Vec3{};
      pattern_timer = 0;
      glide = CameraGlide{};
      orbit_track = 317;
      pattern_step = 1;
      return;
    case 1:
      // Step 0 left the timer at 0, so this passes on the first call.
      if (--pattern_timer > 0) return;
      orbit_time = 0.0f;
      behaviour = (behaviour & ~kBoss5GuardOpen) | 0x4400;
      orbit_roll = 0;
      FlyToAt(OrbitPoint(0.0f), 4.0f);
      pattern_step = 2;
      return;
    case 2:
      TurnToward(flight_target, 0x400, false);
      if (FlightOver()) pattern_step = 3;
      return;
    case 3:
      velocity = Vec3{};
      ring_size = 0.1f;
      ring_alpha = 0.0f;
      pattern_timer = S(120);
      // The glide has to start afresh here, because step 4 holds back the charge until glide.step
      // reaches 3.
      glide = CameraGlide{};
      once = false;
      pattern_step = 4;
      return;
    case 4:
      RaiseBossLight(120, 50.0f);
      if (!IsAngleNear(fight.spin_angles[0], angle_y, 0x100))
        fight.spin_angles[0] = TurnAngleToward(fight.spin_angles[0], angle_y, 0x100);
      if (!IsAngleNear(fight.spin_angles[2], 0, 0x100))
        fight.spin_angles[2] = TurnAngleToward(fight.spin_angles[2], 0, 0x100);
      if (glide.step < 3) return;
      // The flag keeps the sound and the 40-frame blend from starting again on each call of this
      // step.
      if (!once) {
        PlayBoss5Se("little_chrg_01");
        StartMotion(819, 40);
        once = true;
      }
      if (Boss5AtLevel0()) {
        // Over 120 frames at factor 1 the ring turns 546 * 120 = 65520, just short of a full
        // 65536, and its alpha climbs from 0 to 1. Both pause with the timer.
        ring_turn = (ring_turn + static_cast<std::int32_t>(546.0f / FrameFactor())) & 0xFFFF;
        ring_alpha += (1.0f / 120.0f) / FrameFactor();
        ring_size = ring_size_limit = 4.0f;
        --pattern_timer;
      }
      if (pattern_timer > 0) return;
      fight.spin_speeds = {0, 0x400, 0};
      fight.spin_angles[0] = 0;
      fight.spin_angles[2] = 0xC000;
      ring_alpha = 1.0f;
      SetCurrentCameraModeByte(1);
      LowerBossLight(1);
      camera_cycle = 0;
      pattern_step = 5;
      return;
    case 5:
      // This step is entered again after every strike or recovery, so a box is attached only when
      // none is held. It sits at the centre of the 640 by 480 screen used in step 6.
      if (word_box_id < 0 && AttachWordBox(0) >= 0) {
        EnableWordBox(word_box_id, true);
        ShowWordBox(word_box_id, true);
        PlaceWordBox(word_box_id, 320.0f, 240.0f, -1.0f);
      }
      PlayBoss5Se("lsbs_mov3");
      guard = guard_max = 100.0f;
      laps_left = 3;
      lap_counter = 0;
      // The cleared bits include 0x40000 and 0x4, the pair step 7 sets on a strike. Leaving
      // 0x40000 set would stop the next dive from striking.
      behaviour = (behaviour & ~0x42C04u) | 0x2000040u;
      if (!downed) StartMotion(kBoss5HoverMotion, 10);
      pattern_timer = S(60);
      if (strikes_landed >= 2) {
        behaviour |= kBoss5ShockRing;
        ChooseNextPattern();
        return;
      }
      platform::LogDebug("boss 5: the orbit opens its guard");
      pattern_step = 6;
      return;
    case 6: {
      // Every finished camera cycle adds 0.4 to the speed. With a table value of 20 and factor 1
      // the boss starts at 2.0 and flies at 2.8 once laps_left is 1.
      orbit_speed =
          (static_cast<float>(table) / 10.0f + static_cast<float>(3 - laps_left) * 0.4f) / FrameFactor();
      const Vec3 view = CameraViewPoint(position);
      const float focal = GetCameraFocalLength();
      bool inside = false;
      // Points in front of the camera have a negative view z; the small margin also avoids
      // dividing by zero. With a focal length of 500, a view point of (100, 50, -500) lands at
      // (420, 190), which is inside.
      if (view.z < -0.01f) {
        const float sx = 320.0f + focal * view.x / -view.z;
        const float sy = 240.0f - focal * view.y / -view.z;
        inside = sx >= 0.0f && sx < 640.0f && sy >= 0.0f && sy < 480.0f;
      }
      // The boss can be hurt, and its word typed, only while its centre is on the screen. The two
      // must change together, or a word could be typed against an invulnerable boss.
      behaviour = inside ? (behaviour & ~kBoss5Invulnerable) : (behaviour | kBoss5Invulnerable);
      EnableWordBox(word_box_id, inside);
      if (!stagger) orbit_roll = (orbit_roll + static_cast<std::int32_t>(64.0f / FrameFactor())) & 0xFFFF;
      const Vec3 before = position;
      position = OrbitPoint(orbit_time);
      angle_x = 0;
      // Aims at a point one step further along the last movement, at the boss's own height, so it
      // faces where it flies without tilting.
      TurnToward(Vec3{position.x + (position.x - before.x), position.y, position.z + (position.z - before.z)},
                 0x400, false);
      if (Boss5AtLevel0()) {
        orbit_time += orbit_speed;
        if (orbit_time >= 400.0f) {
          // Subtracting keeps the overshoot, so the motion has no jump: 399 + 2.8 continues at
          // 1.8.
          orbit_time -= 400.0f;
          ++lap_counter;
          SetWordBoxColourMode(word_box_id, Boss5OrbitColourMode(lap_counter));
        }
      }
      if ((behaviour & kBoss5DownedInAttack) != 0) {
        pattern_step = 12;
        return;
      }
      if (laps_left == 0) {
        if (Boss5AtLevel0()) --pattern_timer;
        if (pattern_timer <= 0) {
          // A table value of 20 gives a dive of 65 frames; the two-side case takes 5 percent off,
          // and 61.75 is cut to 61. The floor of 1 protects the divisions below.
          float frames = static_cast<float>(85 - table);
          const SideGlobals& sides = GetSideGlobals();
          if (sides.playing_side_count == 2 && sides.play_style != 1) frames *= 0.95f;
          const int n = std::max(1, S(static_cast<int>(frames)));
          Vec3 d{};
          KzVec3Sub(position, GetCameraPos(), &d);
          // velocity is the offset from the eye to the boss, divided by the frame count. The ram
          // uses the same sign, so new code must keep to it.
          velocity = {d.x / static_cast<float>(n), d.y / static_cast<float>(n), d.z / static_cast<float>(n)};
          pattern_timer = n;
          StartMotion(820, 10);
          pattern_step = 7;
        }
      }
      return;
    }
    case 7:
      SetWordBoxColourMode(word_box_id, 0x50);
      behaviour &= ~kBoss5NoLook;
      TurnToward(GetCameraPos(), 0x300, true);
      if ((behaviour & kBoss5DownedInAttack) != 0) {
        behaviour |= kBoss5Invulnerable;
        pattern_step = 10;
        return;
      }
      --pattern_timer;
      // The dive counts as a strike on closeness or when its time is up, whichever comes first.
      // Bit 0x40000 guards against hurting the players twice in one dive.
      if ((KzVec3Distance(position, GetCameraPos()) < 40.0f || pattern_timer <= 0) &&
          (behaviour & 0x40000) == 0) {
        ++strikes_landed;
        HurtPlayers();
        behaviour |= 0x40004;
        pattern_step = 8;
      }
      return;
    case 8:
      SetWordBoxColourMode(word_box_id, 0x10);
      // Resumes half the path later, wrapped at 400: a time of 350 becomes 150.
      orbit_time = std::fmod(orbit_time + 200.0f, 400.0f);
      position = OrbitPoint(orbit_time);
      velocity = Vec3{};
      camera_cycle = 0;
      pattern_step = 5;
      return;
    case 10:
      // start_point must be taken before the flight begins, since step 11 measures the distance
      // covered from it. Comparing that with the full length ends the flight even if the boss
      // passes the target, and the position is then snapped to the orbit.
      start_point = position;
      fight.spin_speeds = {0xC00, 0x400, 0x100};
      FlyToAt(OrbitPoint(orbit_time), 2.0f);
      flight_distance = KzVec3Distance(start_point, flight_target);
      pattern_step = 11;
      return;
    case 11:
      if (KzVec3Distance(start_point, position) < flight_distance) return;
      position = OrbitPoint(orbit_time);
      velocity = Vec3{};
      pattern_step = 13;
      return;
    case 12:
      fight.spin_speeds = {0xC00, 0x400, 0x100};
      // A boss downed while circling is held at its orbit point, with orbit_time standing still,
      // until the downed flag clears.
      position = OrbitPoint(orbit_time);
      if (!downed) pattern_step = 13;
      return;
    default:
      if (downed) return;
      fight.spin_speeds = {0, 0x400, 0};
      fight.spin_angles[2] = 0xC000;
      camera_cycle = 0;
      pattern_step = 5;
      return;
  }
}

// ----- Pattern 4 ----------------------------------------------------------------

void Boss5Task::RamAttack() {
  // Steps 3 to 7 make three hops around the camera, 10 and 11 charge behind a closed guard, 12 is
  // the slow approach with the guard open, and 13 to 16 carry the boss past the camera, slow it
  // and turn it round.
  Boss5FightState& fight = GetBoss5FightState();
  const bool downed = (behaviour & kBoss5Downed) != 0;
  if (pattern_step == 12 && HoverAllowed(behaviour, hit_cooldown) && channels[0].motion != 820)
    StartMotion(820, 10);
  const Vec3 eye = GetCameraPos();
  switch (pattern_step) {
    case 0:
    case 1:
      behaviour = (behaviour & ~(kBoss5MinionSignal | kBoss5GuardOpen)) | kBoss5Idle;
      fight.spin_speeds[2] = 0x300;
      StartMotion(kBoss5HoverMotion, 10);
      pattern_timer = 0;
      pattern_step = 2;
      return;
    case 2:
      if (--pattern_timer > 0) return;
      StartMotion(820, 10);
      fight.spin_speeds = {0, 0x400, 0x300};
      pattern_step = 3;
      return;
    case 3:
      hops_done = 0;
      fight.recoil = {};
      pattern_step = 4;
      [[fallthrough]];
    case 4: {
      int pitch = 0, yaw = 0, roll = 0;
      GetCameraAngles(&pitch, &yaw, &roll);
      // The camera's own angle picks the half circle, and the random part moves up to 0x2FFF
      // either way from its middle. A camera pitch of 0x1000 with +0x1200 gives 0x5200.
      const std::int32_t p = ((IsAngleNear(pitch, 0x4000, 0x4000) ? 0x4000 : 0xC000) +
                              RandomSign() * static_cast<int>(NextRandom() % 0x3000)) &
                             0xFFFF;
      const std::int32_t y = ((IsAngleNear(yaw, 0x4000, 0x4000) ? 0x4000 : 0xC000) +
                              RandomSign() * static_cast<int>(NextRandom() % 0x3000)) &
                             0xFFFF;
      // The first two hops end 100 from the eye and the third 200, which leaves room for the
      // charge and the approach.
      FlyToAt(AroundCamera(hops_done < 2 ? 100.0f : 200.0f, y, p), 4.0f);
      PlayBoss5Se("lsbs_mov2");
      pattern_step = 5;
      return;
    }
    case 5:
      FaceCamera(true);
      if (FlightOver()) pattern_step = 6;
      return;
    case 6:
      if (BrakeVelocity()) pattern_step = 7;
      return;
    case 7:
      velocity = Vec3{};
      pattern_step = ++hops_done < 3 ? 4 : 10;
      return;
    case 10:
      velocity = Vec3{};
      // Clearing the downed mark here means the strike test in step 12 sees only a knock-down from
      // this charge or approach.
      behaviour = (behaviour & ~(kBoss5MinionSignal | kBoss5DownedInAttack)) | kBoss5Idle;
      StartMotion(828, 10);
      pattern_timer = S(120);
      fight.spin_speeds[0] = 0;
      fight.spin_speeds[1] = 0x400;
      // Only one beam may exist. If one is still active, bit 0x80000 is set instead, which also
      // silences the quakes of step 11.
      if (fight.beam_active == 0) {
        CreateBoss5Komono(kKomonoBeam,
                          Vec3{static_cast<float>(pattern_timer) * 0.5f, position.y, position.z});
        fight.beam_active = 1;
        behaviour &= ~0x80000u;
      } else {
        behaviour |= 0x80000u;
      }
      behaviour |= kBoss5Invulnerable | kBoss5KeepGuard;
      fight.recoil = {};
      pattern_step = 11;
      return;
    case 11:
      RaiseBossLight(60, 50.0f);
      // The gain is 0x10 per call, so 120 calls add 0x780: the second speed goes from 0x400 to
      // 0xB80, still below the cap.
      fight.spin_speeds[0] = std::min(fight.spin_speeds[0] + 0x10, 0x1000);
      fight.spin_speeds[1] = std::min(fight.spin_speeds[1] + 0x10, 0x1000);
      if ((behaviour & 0x80000u) == 0 && EveryNth(pattern_timer, S(10))) Quake(10);
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer > 0) return;
      if (word_box_id < 0 && AttachWordBox(0) >= 0) ShowWordBox(word_box_id, true);
      EnableWordBox(word_box_id, true);
      guard = guard_max = 150.0f;
      behaviour = (behaviour & ~(kBoss5Invulnerable | kBoss5KeepGuard)) | kBoss5GuardOpen;
      StartMotion(820, 10);
      LowerBossLight(1);
      platform::LogDebug("boss 5: the ram opens its guard");
      pattern_step = 12;
      return;
    case 12: {
      Vec3 aim{};
      KzVec3Sub(Vec3{position.x, position.y + 5.0f, position.z}, eye, &aim);
      // The floor keeps the division valid if the boss sits exactly on the eye. Direction and
      // speed are worked out anew on each call, so the approach follows a moving camera.
      const float length = std::max(0.001f, KzVec3Length(aim));
      const float speed = Boss5RamSpeed(fight.rank) * 0.3f / FrameFactor();
      velocity = {aim.x / length * speed, aim.y / length * speed, aim.z / length * speed};
      SetWordBoxColourMode(word_box_id, Boss5RamColourMode(CameraViewPoint(position).z, 0x10));
      FaceCamera(true);
      const float k = 0.5f * FrameFactor();
      // At factor 1 the recoil halves before it is added: a push of 8 moves the boss 4, then 2,
      // then 1, and fades out.
      for (float& r : fight.recoil) r *= k;
      position = {position.x + fight.recoil[0], position.y + fight.recoil[1], position.z + fight.recoil[2]};
      if (KzVec3Distance(position, eye) < 40.0f) {
        RemoveWordBox();
        // Undoes the 0.3 slowdown of the approach, so the boss leaves at full ram speed.
        velocity = {velocity.x / 0.3f, velocity.y / 0.3f, velocity.z / 0.3f};
        behaviour = (behaviour & ~kBoss5GuardOpen) | kBoss5Invulnerable;
        // A boss downed during the attack still passes the camera, but costs the players nothing.
        if ((behaviour & kBoss5DownedInAttack) == 0) {
          ++strikes_landed;
          HurtPlayers();
          PlayBoss5Se("arc_kuttuki");
        }
        behaviour |= kBoss5KeepGuard;
        position = {eye.x, eye.y, eye.z - 20.0f};
        pattern_step = 13;
      }
      return;
    }
    case 13:
      if (!downed) StartMotion(820, 10);
      behaviour &= ~kBoss5Invulnerable;
      pattern_step = 14;
      return;
    case 14:
      if (KzVec3Distance(position, eye) < 100.0f) return;
      pattern_timer = S(90);
      // The spin is spread over 75 frames though the step lasts 90, and the later cast to integer
      // drops fractions: 1920 / 75 = 25.6 is taken as 25. Step 15 therefore ends by writing the
      // exact rest speeds.
      spin_decrement[0] = (static_cast<float>(fight.spin_speeds[0]) / 75.0f) / FrameFactor();
      spin_decrement[1] = (static_cast<float>(fight.spin_speeds[1] - 0x400) / 75.0f) / FrameFactor();
      velocity_decrement = {velocity.x / static_cast<float>(pattern_timer),
                            velocity.y / static_cast<float>(pattern_timer),
                            velocity.z / static_cast<float>(pattern_timer)};
      pattern_step = 15;
      return;
    case 15: {
      fight.spin_speeds[0] -= static_cast<std::int32_t>(spin_decrement[0]);
      fight.spin_speeds[1] -= static_cast<std::int32_t>(spin_decrement[1]);
      auto lower = [](float v, float d) {
        const float n = v - d;
        return (v > 0.0f && n < 0.0f) || (v < 0.0f && n > 0.0f) ? 0.0f : n;
      };
      velocity = {lower(velocity.x, velocity_decrement.x), lower(velocity.y, velocity_decrement.y),
                  lower(velocity.z, velocity_decrement.z)};
      TurnToward(eye, 0x400, true);
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer > 0) return;
      velocity = Vec3{};
      fight.spin_speeds[1] = 0x400;
      fight.spin_speeds[0] = 0;
      pattern_step = 16;
      return;
    }
    default: {
      TurnToward(eye, 0x400, true);
      Vec3 d{};
      KzVec3Sub(position, eye, &d);
      const std::int32_t yaw = KzAtan2(d.x, d.z);
      const std::int32_t pitch = (-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)))) & 0xFFFF;
      // The attack hands over only when yaw and pitch are both within 0x400 (about 5.6 degrees) of
      // facing the eye, so the next pattern starts with the boss turned to the players.
      if (IsAngleNear(angle_y, yaw, 0x400) && IsAngleNear(angle_x, pitch, 0x400)) ChooseNextPattern();
      return;
    }
  }
}

}  // namespace kwal
