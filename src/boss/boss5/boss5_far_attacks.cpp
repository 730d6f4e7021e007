// The fifth boss's attacks from afar: the zoom (it rides the arena's flight
// path behind the players and launches zoom words) and the final barrage
// (it hovers before the players and fires up to 25 shots under its word).
#include <algorithm>

#include "app/motion/motion_tables.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_task.h"
#include "engine/frame_scale.h"
#include "gamestate/game_record.h"
#include "gamestate/user_data.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// Runs the two long-range attacks, again one pattern_step per call, with wave counters and flight
// progress shared through Boss5FightState. Each has a one-time approach and then loops from step
// 4: open the guard, launch minions on a timer, wait until live_minions is back to 0, rest,
// repeat. Neither method leaves its pattern by itself. The zoom takes the boss's position from the
// flight path once the flight is far enough on, while the barrage holds a fixed place.
int S(int frames) { return ScaleFrames50Hz(frames); }
// Picks a hand-set count for the display rate, used where a threshold or modulo needs an exact
// whole number.
int Hz(int sixty, int fifty) { return Is50HzMode ? fifty : sixty; }
void Quake(int level) { GetStagePlayGlobals().quake_level = level; }
bool EveryNth(int counter, int n) { return n > 0 && counter % n == 0; }
int Difficulty() { return GetUserData().difficulty; }

}  // namespace

// ----- Pattern 6 ----------------------------------------------------------------

void Boss5Task::ZoomAttack() {
  Boss5FightState& fight = GetBoss5FightState();
  const int difficulty = Difficulty();
  // From here on the path overrides any position reached by flying, 210 behind the current flight
  // time. It runs before the steps so that minions are created at the updated place.
  if ((fight.flight_segment >= 1 && fight.flight_time >= 40.0f) || fight.flight_segment >= 2)
    position = EvalBoss5FlightPath(fight.flight_time, -210.0f);
  // Setting glide.step to 4 closes this block, so flight_time is put to 150 only once per attack.
  // Step 0 renews the glide and so opens it again.
  if (pattern_step >= 1 && glide.step != 4) {
    const Boss5FlightSegment first = Boss5FlightSegmentOf(0);
    (void)first;
    GlideCameraEye(120, EvalBoss5FlightPath(0.0f, 150.0f));
    if (glide.step == 3) {
      behaviour &= ~kBoss5Idle;
      fight.flight_time = 150.0f;
      glide.step = 4;
    }
  }
  switch (pattern_step) {
    case 0:
      pattern_timer = 0;
      fight.look_lock = 0;
      glide = CameraGlide{};
      pattern_step = 1;
      return;
    case 1:
      if (--pattern_timer > 0) return;
      StartMotion(kBoss5HoverMotion, 10);
      behaviour |= kBoss5MinionSignal | kBoss5Invulnerable;
      FlyToIn(EvalBoss5FlightPath(0.0f, 0.0f), S(120));
      pattern_step = 2;
      return;
    case 2:
      FaceCamera();
      if (--pattern_timer > 0) return;
      velocity = {};
      SetCurrentCameraModeByte(4);
      fight.spin_speeds = {0, 0x400, 0x100};
      pattern_step = 3;
      return;
    case 3:
      FaceCamera();
      // Waves begin only after the flight has passed 70 on segment 1, by when the test at the top
      // already places the boss on the path.
      if (fight.flight_segment == 1 && fight.flight_time > 70.0f) {
        fight.look_lock = 1;
        pattern_step = 4;
      }
      return;
    case 4:
      StartMotion(821, 40);
      pattern_timer = S(159);
      behaviour = (behaviour & ~(kBoss5MinionSignal | kBoss5Latch | kBoss5Invulnerable)) | kBoss5NoStagger |
                  kBoss5GuardOpen;
      fight.zoom_minion_struck = 0;
      fight.live_minions = 0;
      fight.window = 0;
      // The same number serves as guard and as the limit of live minions in step 5.
      guard = guard_max = static_cast<float>(Boss5ZoomGuard(difficulty));
      AddBoss5Rank(1);
      once = false;
      platform::LogDebug("boss 5: a zoom wave opens its guard");
      pattern_step = 5;
      return;
    case 5:
      RaiseBossLight(120, 50.0f);
      FaceCamera();
      // The timer stays below the threshold for many calls, so the flag limits the sound to one
      // per wave; step 4 resets it.
      if (pattern_timer < Hz(99, 82) && !once) {
        PlayBoss5Se("little_chrg_03");
        once = true;
      }
      // With unscaled 60 Hz counts the timer starts at 159, and launches fall on 121, 91, 61, 31
      // and 1. That is five at most, fewer if the live count reaches its limit; 151 is ruled out
      // by the 129 test.
      if (pattern_timer % Hz(30, 25) == 1 && pattern_timer < S(129) &&
          fight.live_minions < Boss5ZoomGuard(difficulty)) {
        // The word mode is switched just for this launch and must be set back, or later words
        // would be chosen in zoom mode.
        SetZoomWordMode();
        LoadWordListAtRandomLevel(kGeneralWordSlot, Boss5ZoomWordLevel(difficulty),
                                  Boss5ZoomWordLevel(difficulty));
        CreateBoss5Komono(kKomonoZoom, Vec3{static_cast<float>(fight.live_minions), position.y, position.z});
        ++fight.live_minions;
        SetNormalWordMode();
        behaviour |= kBoss5NoLook;
      }
      if (EveryNth(pattern_timer, Hz(10, 8))) Quake(15);
      --pattern_timer;
      if (pattern_timer <= Hz(20, 16)) {
        // The window opens shortly before the clip ends, while the last launches may still be on
        // their way.
        behaviour |= kBoss5LookSuppressed;
        fight.window = 1;
      }
      if (pattern_timer <= 0) {
        StartMotion(829, 10);
        behaviour &= ~kBoss5NoStagger;
        pattern_step = 6;
      }
      return;
    case 6:
      RaiseBossLight(120, 50.0f);
      FaceCamera();
      if (fight.live_minions > 0) return;
      // The boss takes its hit only if no minion of the wave struck; the wave ends either way once
      // all are gone.
      if (fight.zoom_minion_struck == 0) fight.hit_due = 1;
      StartMotion(827, 10);
      behaviour &= ~kBoss5NoLook;
      fight.look_lock = 0;
      pattern_timer = S(60);
      pattern_step = 7;
      return;
    default:
      LowerBossLight(60);
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer <= 0) {
        behaviour &= ~kBoss5LookSuppressed;
        // Back to step 4, which clears the wave's counters; the approach is not repeated.
        pattern_step = 4;
      }
      return;
  }
}

// ----- Pattern 7 ----------------------------------------------------------------

void Boss5Task::FinalBarrage() {
  Boss5FightState& fight = GetBoss5FightState();
  const int difficulty = Difficulty();
  // Read on each call, because step 4 loads it into the timer and step 5 measures the elapsed time
  // against it.
  const int length = Boss5BarrageLength(difficulty);
  const int interval = S(Boss5BarrageInterval(difficulty));
  if (pattern_step >= 2) GlideCameraEye(120, Vec3{});
  switch (pattern_step) {
    case 0:
      pattern_timer = 0;
      glide = CameraGlide{};
      pattern_step = 1;
      return;
    case 1:
      if (--pattern_timer > 0) return;
      behaviour = (behaviour & ~kBoss5NoLook) | kBoss5Idle | kBoss5Invulnerable;
      StartMotion(kBoss5HoverMotion, 10);
      FlyToAt(Vec3{0.0f, 0.0f, -200.0f}, 4.0f);
      pattern_step = 2;
      return;
    case 2:
      // Only the second and third angles are turned to 0xC000; the first keeps its value.
      for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
        if (!IsAngleNear(fight.spin_angles[i], 0xC000, 0x100))
          fight.spin_angles[i] = TurnAngleToward(
              fight.spin_angles[i], 0xC000,
              static_cast<std::int32_t>(256.0f / (MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f)));
      }
      FaceCamera();
      if (FlightOver()) pattern_step = 3;
      return;
    case 3:
      if (!BrakeVelocity()) return;
      // The guard equals the boss's life and is set in this step alone. The loop returns to step
      // 4, so damage to it carries over from one barrage to the next.
      guard = guard_max = life;
      pattern_step = 4;
      return;
    case 4:
      behaviour = (behaviour & ~(0x18004u)) | kBoss5GuardOpen;
      fight.live_minions = 0;
      fight.window = 0;
      StartMotion(830, 10);
      pattern_timer = length;
      AddBoss5Rank(1);
      PlayBoss5Se("thunder_06");
      PlayBoss5Se("engy_chrg_02");
      platform::LogDebug("boss 5: a barrage opens its guard");
      pattern_step = 5;
      return;
    case 5:
      RaiseBossLight(280, 50.0f);
      --pattern_timer;
      // The first S(30) calls pass without a word box, shots or quakes.
      if (pattern_timer < length - S(30)) {
        if (word_box_id < 0 && AttachWordBox(0) >= 0) {
          EnableWordBox(word_box_id, true);
          ShowWordBox(word_box_id, true);
        }
        // The zero test must precede the modulo. With an interval of 20, shots leave at 201, 181,
        // 161 and so on. The launch flag is raised even when 25 are already alive and no shot is
        // made.
        if ((behaviour & kBoss5MinionSignal) == 0 && interval > 0 && pattern_timer % interval == 1) {
          behaviour |= kBoss5BarrageLaunch;
          if (fight.live_minions < 25) {
            ++fight.live_minions;
            // The count is raised first, so numbers run from 1 to 25, while the zoom numbers its
            // minions from 0.
            CreateBoss5Komono(kKomonoBarrage,
                              Vec3{static_cast<float>(fight.live_minions), position.y, position.z});
          }
        }
        if (EveryNth(pattern_timer, S(8))) Quake(20);
      }
      // At 60 Hz the boss becomes invulnerable at 92, two calls before its word box goes at 90, so
      // no hit can land as the word disappears.
      if (pattern_timer < Hz(93, 77)) behaviour |= kBoss5Invulnerable;
      if (pattern_timer <= Hz(90, 75)) {
        fight.window = 1;
        RemoveWordBox();
        pattern_step = 6;
      }
      return;
    case 6:
      // The timer is not reset on entry: step 6 uses up the 90 or so frames left from step 5.
      if (EveryNth(pattern_timer, Hz(5, 4))) Quake(30);
      if (--pattern_timer > 0) return;
      StartMotion(837, 10);
      pattern_timer = 0;
      pattern_step = 7;
      return;
    case 7:
      if (EveryNth(++pattern_timer, Hz(10, 8))) Quake(10);
      // Waits for the last shot without a time limit; the launch flag is dropped only after that.
      if (fight.live_minions > 0) return;
      StartMotion(824, 10);
      behaviour &= ~kBoss5BarrageLaunch;
      fight.look_lock = 0;
      pattern_timer = S(60);
      pattern_step = 8;
      return;
    default:
      LowerBossLight(60);
      // The look is freed some frames into the rest, before the next barrage begins.
      if (pattern_timer < Hz(50, 41)) behaviour &= ~kBoss5LookSuppressed;
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer <= 0) {
        behaviour = (behaviour & ~kBoss5Invulnerable) | kBoss5Idle;
        pattern_step = 4;
      }
      return;
  }
}

}  // namespace kwal
