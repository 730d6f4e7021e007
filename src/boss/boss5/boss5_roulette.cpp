// The fifth boss's roulette between attacks: it flies to the middle, spins
// like a wheel of eight sectors, and the sector it stops on sets its mood.
// In the first half of the fight the players may type a genre box; the
// wheel then stops inside that genre's window.
#include <algorithm>

#include "app/motion/motion_tables.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_task.h"
#include "boss/boss5/boss5_wordbox.h"
#include "engine/angle_math.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }
int S(int frames) { return ScaleFrames50Hz(frames); }
int Hz(int sixty, int fifty) { return Is50HzMode ? fifty : sixty; }
void Quake(int level) { GetStagePlayGlobals().quake_level = level; }
// Zero counts as a multiple, so a timer that has run down to 0 still triggers; the test on n keeps
// the remainder from dividing by zero.
bool EveryNth(int counter, int n) { return n > 0 && counter % n == 0; }

int WordListIndex(std::string_view name) {
  for (int i = 0; i < kWordListNameCount; ++i) {
    if (WordListName(i) == name) return i;
  }
  return -1;
}

}  // namespace

void Boss5Task::Roulette() {
  // A step machine: a call runs one step and returns, apart from step 0, which runs on into step
  // 3. The step numbers have gaps (0, 3 to 6, 9 to 16), and 16 is handled by the default case. The
  // timers count down only while Boss5AtLevel0 holds, so a timed step waits as long as it does
  // not.
  Boss5FightState& fight = GetBoss5FightState();
  const bool h = life <= life_max * 0.5f;
  if (pattern_step == 11) {
    glow1 = 5.0f;
    glow2 = 2.0f;
  }
  // Fades from 1 to 0 over 60 calls at a frame factor of 1, matching the S(60) timer that step 16
  // runs on.
  if (pattern_step == 16 && Boss5AtLevel0())
    satellite_alpha = std::max(0.0f, satellite_alpha - (1.0f / 60.0f) / FrameFactor());
  if (pattern_step >= 4) GlideCameraEye(120, Vec3{0.0f, 0.0f, -50.0f});
  switch (pattern_step) {
    case 0:
      fight.stall_frames = 0;
      fight.stall = 0;
      behaviour = (behaviour & ~0x2042u) | 0xC000u;
      fight.look_lock = 0;
      glide = CameraGlide{};
      StartMotion(837, 10);
      if (!h) {
        // Step 12 polls genre_chosen, so it has to be 0 before the wheel turns or the wait for a
        // genre would be skipped.
        fight.genre_chosen = 0;
        fight.chosen_genre = 7;
        SetWordGenre(7);
        for (int i = 0; i < kBoss5GenreBoxCount; ++i) {
          Boss5WordboxTask* box = CreateBoss5Wordbox(i);
          fight.genre_boxes[static_cast<std::size_t>(i)] = box;
          if (box != nullptr) SetWordBoxFlags(box->word_box_id, 0x10000);
        }
        LoadWordListFile(kGeneralWordSlot, WordListIndex("general_050"));
        SetWordPickIndex(-1);
      }
      pattern_step = 3;
      [[fallthrough]];
    case 3:
      FlyToAt(Vec3{0.0f, 0.0f, -225.0f}, 4.0f);
      PlayBoss5Se("lsbs_mov1");
      LowerBossLight(1);
      pattern_step = 4;
      return;
    case 4:
      SettleSpin();
      FaceCamera();
      if (FlightOver()) pattern_step = 5;
      return;
    case 5: {
      SettleSpin();
      FaceCamera();
      velocity = Vec3{};
      pattern_timer = Hz(60, 50);
      // Four streaks a quarter turn (0x4000) apart on a circle of radius 40: i = 0 lies at y + 40,
      // i = 1 at x + 40, i = 2 at y - 40, i = 3 at x - 40.
      for (int i = 0; i < 4; ++i) {
        const std::int32_t a = i * 0x4000;
        const Vec3 at{position.x + 40.0f * KzSin(static_cast<Angle16>(a)),
                      position.y + 40.0f * KzCos(static_cast<Angle16>(a)), position.z};
        CreateBoss5Komono(kKomonoFirstStreak + i, at);
      }
      PlayBoss5Se("thunder_01");
      pattern_step = 6;
      return;
    }
    case 6:
      SettleSpin();
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer <= 0) pattern_step = 9;
      return;
    case 9: {
      behaviour &= ~kBoss5Invulnerable;
      // Kept because h is worked out afresh on each call; step 14 reads this copy and gives mood 0
      // when it is set, whatever the sector.
      fight.roulette_half = h ? 1 : 0;
      satellite_alpha = 1.0f;
      wheel_turn = 0;
      spin_up = 0.0f;
      fight.spin_speeds[0] = fight.spin_angles[0] = 0;
      // A random start sector, 0x2000 to a sector: s = 3 turns the wheel to 0x6000. The same s
      // goes into the mood table, so the moods follow the turned wheel.
      const int s = static_cast<int>(NextRandom() % kBoss5SectorCount);
      wheel_spin = s * 0x2000;
      for (int k = 0; k < kBoss5SectorCount; ++k)
        sector_moods[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(Boss5SectorMood(s, k));
      pattern_step = 10;
      return;
    }
    case 10:
      FaceCamera();
      StartMotion(832, 10);
      pattern_timer = Hz(71, 59);
      glow1 = glow2 = 0.0f;
      PlayBoss5Se("wind1");
      pattern_step = 11;
      return;
    case 11:
      // About 1/70 a call, so the 71 calls of this step carry spin_up just past 1 at a frame
      // factor of 1; the step then pins it to exactly 1.
      spin_up += 0.0142857f / FrameFactor();
      SettleSpin();
      FaceCamera();
      if (EveryNth(pattern_timer, Hz(10, 8))) Quake(10);
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer > 0) return;
      // spin_angles[0] counts from zero relative to this angle; step 12 adds the two to get the
      // wheel's true angle.
      fight.roulette_base = wheel_spin;
      spin_up = 1.0f;
      fight.spin_speeds[0] = fight.spin_angles[0] = 0;
      StartMotion(833, 10);
      PlayBoss5Se("roulette_revol");
      // Each spin time is converted for 50 Hz once, whichever way it came.
      spin_time = Boss5RouletteSpinTime(static_cast<int>(NextRandom() % 60), h, wheel_spin, Is50HzMode);
      if (!h) EnableGenreWordboxes(true);
      pattern_step = 12;
      return;
    case 12:
      if (!h) {
        // Until a genre is chosen, spin_time is the deadline. When it runs out a random genre is
        // taken and the matching boxes are made to react. The return also covers that call, so the
        // window is tested from the next one.
        if (fight.genre_chosen == 0) {
          if (Boss5AtLevel0()) --spin_time;
          if (spin_time <= 0) {
            fight.genre_chosen = 1;
            fight.chosen_genre = static_cast<std::int32_t>(StdRand() % kBoss5GenreCount);
            for (SystemTask2* task : fight.genre_boxes) {
              auto* box = dynamic_cast<Boss5WordboxTask*>(task);
              if (box != nullptr && GetWordBoxWordGenre(box->word_box_id) == fight.chosen_genre)
                TriggerWordBoxReaction(box->word_box_id);
            }
            platform::LogDebug("boss 5: the roulette chooses genre %d", fight.chosen_genre);
          }
          return;
        }
        EnableGenreWordboxes(false);
        const std::int32_t a = (fight.roulette_base + fight.spin_angles[0]) & 0xFFFF;
        const int genre = std::clamp(fight.chosen_genre, 0, kBoss5GenreCount - 1);
        if (Boss5InGenreWindow(genre, a)) {
          // Moves the wheel onto the window's stop angle, written relative to the base: stop
          // 0x2000 with base 0x6000 gives 0xC000, and 0x6000 + 0xC000 wraps back to 0x2000.
          fight.spin_angles[0] = (Boss5GenreWindowOf(genre).stop - fight.roulette_base) & 0xFFFF;
          pattern_timer = 0;
          pattern_step = 13;
        }
        return;
      }
      if (EveryNth(spin_time, Hz(10, 8))) Quake(15);
      if (Boss5AtLevel0()) --spin_time;
      if (spin_time <= 0) {
        // The run-out lasts longer the faster the wheel turns: a speed of 0x400 gives 1024 / 32 =
        // 32 frames before scaling.
        pattern_timer = S(fight.spin_speeds[0] / 32);
        pattern_step = 13;
      }
      return;
    case 13:
      if (EveryNth(pattern_timer, Hz(15, 12))) Quake(10);
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer > 0) return;
      // Cuts the angle down to a multiple of 0x1000, such as 0x5432 to 0x5000, and stops the speed
      // so that it stays there; the next call finds nothing left to cut and goes on.
      if (!h && (fight.spin_angles[0] & 0xFFF) != 0) {
        fight.spin_angles[0] &= ~0xFFF;
        fight.spin_speeds[0] = 0;
        return;
      }
      PlayBoss5Se("roulette_revol_off");
      StartMotion(831, 10);
      pattern_timer = Hz(60, 50);
      fight.spin_angles[0] &= 0xFFFF;
      fight.spin_speeds[0] = 0;
      PlayBoss5Se("rrte_stop_01");
      pattern_step = 14;
      return;
    case 14: {
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer > 0) return;
      const Boss5TurnBack turn = Boss5TurnBackOf(fight.spin_angles[0]);
      const int mood = fight.roulette_half != 0 ? 0 : sector_moods[static_cast<std::size_t>(turn.sector)];
      fight.mood = static_cast<std::int8_t>(mood);
      turn_back_frames = turn.frames;
      turn_back = turn.must_turn;
      StartMotion(kBoss5HoverMotion, 10);
      const Boss5MoodLight light = Boss5MoodLightOf(mood, previous_pattern == kBoss5Zoom);
      if (turn_back) {
        StartLight1Ramp(light.ambient, light.diffuse, turn_back_frames);
        pattern_timer = turn_back_frames;
      } else {
        light1_ambient = light.ambient;
        light1_diffuse = light.diffuse;
        light1_ambient_delta = light1_diffuse_delta = {};
        pattern_timer = 0;
      }
      platform::LogDebug("boss 5: the roulette stops on sector %d: mood %d", turn.sector, mood);
      pattern_step = 15;
      return;
    }
    case 15:
      if (turn_back) StepLight1Ramp();
      ApplyLight1();
      if (turn_back && pattern_timer != 0) {
        // The wheel gains what the spin angle loses, so their sum stays the same while both turn
        // by 0x100 a call; a whole sector of 0x2000 takes 32 calls. The camera's roll follows the
        // wheel.
        wheel_spin = (wheel_spin + 0x100) & 0xFFFF;
        fight.spin_angles[0] = (fight.spin_angles[0] - 0x100) & 0xFFFF;
        wheel_turn = (wheel_turn + 0x100) & 0xFFFF;
        if (CameraTask* camera = GetCameraTask())
          camera->slots[static_cast<std::size_t>(camera->current_slot)].roll = wheel_spin;
      }
      // Without a turn back the timer is 0 here, which counts as a multiple, so the stop still
      // gives one quake before the step ends.
      if (EveryNth(pattern_timer, Hz(5, 4))) Quake(20);
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer <= 0) {
        PlayBoss5Se("rrte_stop_01");
        pattern_timer = S(60);
        glow3 = 1.0f;
        pattern_step = 16;
      }
      return;
    default:
      spin_up -= (1.0f / 60.0f) / FrameFactor();
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer > 0) return;
      PlayBoss5Se("wind1_off");
      behaviour &= ~0x8004u;
      ChooseNextPattern();
      return;
  }
}

}  // namespace kwal
