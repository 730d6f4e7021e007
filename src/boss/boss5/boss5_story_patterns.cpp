// The fifth boss's entrance, defeat and finale: each follows the camera
// paths of the stage's event script and times its light, sound and quakes
// by the camera's path time.
#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "app/sound/sound_streams.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_sound_3d.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_task.h"
#include "boss/boss5/boss5_wordbox.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/scene_lights.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "stage/enemy_counts.h"
#include "stage/fog/fog_control.h"
#include "stage/screen_fade.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "world/camera_point.h"
#include "world/effects/dyn_eff_task.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

// Camera paths in the order the steps wait for them: 139 to 141 in the entrance, 142 to 145 in the
// finale.
constexpr int kPath139 = 139;
constexpr int kPath140 = 140;
constexpr int kPath141 = 141;
constexpr int kPath142 = 142;
constexpr int kPath143 = 143;
constexpr int kPath144 = 144;
constexpr int kPath145 = 145;
constexpr int kLightRampFrames = 90;
constexpr int kArenaArea = 21;

float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }
int S(int frames) { return ScaleFrames50Hz(frames); }
// A count "n (m at 50 Hz)" where m is not n scaled.
int Hz(int sixty, int fifty) { return Is50HzMode ? fifty : sixty; }
void Quake(int level) { GetStagePlayGlobals().quake_level = level; }
// Zero and negative multiples match too, so a countdown that runs below zero goes on triggering.
bool EveryNth(int counter, int n) { return n > 0 && counter % n == 0; }

void Fcv(std::int32_t effect, const Vec3& at, EffectAngles angles = {}) {
  CreateFcvEffect(effect, at, angles, 1.0f, 0);
}

// The entrance's light ramp: lights 0 and 1 turn and dim toward the arena's
// lighting, light 2 goes dark.
struct EntranceLights {
  // The first index is the light, 0 or 1, the second the colour channel.
  float from_diffuse[2][3];
  float from_ambient[2][3];
  std::int32_t from_angles[2][2];
  float from_specular[3];
  float from_light2[3];
  int steps = 0;
};
EntranceLights g_entrance_lights;

// Has to run before the first SetEntranceLights, which mixes from these stored values and not from
// the current lights, so repeated calls do not add up.
void CaptureEntranceLights() {
  EntranceLights& e = g_entrance_lights;
  SceneLightTable& table = GetSceneLightTable();
  for (int i = 0; i < 2; ++i) {
    for (int c = 0; c < 3; ++c) {
      e.from_diffuse[i][c] = table.lights[i].diffuse[c];
      e.from_ambient[i][c] = table.lights[i].ambient[c];
    }
    e.from_angles[i][0] = table.lights[i].y_angle;
    e.from_angles[i][1] = table.lights[i].x_angle;
  }
  for (int c = 0; c < 3; ++c) {
    e.from_specular[c] = table.lights[1].specular[c];
    e.from_light2[c] = table.lights[2].diffuse[c];
  }
  e.steps = 0;
}

// u runs from 0, the captured lights, to 1, the arena's lighting. The same u gives the same
// result, so the end value can be set again on later calls.
void SetEntranceLights(float u) {
  const EntranceLights& e = g_entrance_lights;
  auto mix = [u](float a, float b) { return a + (b - a) * u; };
  auto mix_angle = [u](std::int32_t a, std::int32_t b) {
    // Takes the shorter way round. From 0xF000 to 0x1000 the difference comes out as +0x2000
    // instead of -0xE000, so u = 0.5 gives 0x10000, which wraps to 0.
    std::int32_t d = ((b - a + 0x8000) & 0xFFFF) - 0x8000;
    return (a + static_cast<std::int32_t>(static_cast<float>(d) * u)) & 0xFFFF;
  };
  for (int i = 0; i < 2; ++i) {
    SetLightAmbient(i, mix(e.from_ambient[i][0], 0.0f), mix(e.from_ambient[i][1], 0.0f),
                    mix(e.from_ambient[i][2], 0.0f));
    SetLightDiffuse(i, mix(e.from_diffuse[i][0], 0.3f), mix(e.from_diffuse[i][1], 0.3f),
                    mix(e.from_diffuse[i][2], 0.3f));
    SetLightDirectionAngles(mix_angle(e.from_angles[i][0], 0xC000), mix_angle(e.from_angles[i][1], 0xFED0),
                            i);
  }
  SetLightSpecular(1, mix(e.from_specular[0], 1.0f), mix(e.from_specular[1], 1.0f),
                   mix(e.from_specular[2], 1.0f));
  SetLightDiffuse(2, mix(e.from_light2[0], 0.0f), mix(e.from_light2[1], 0.0f), mix(e.from_light2[2], 0.0f));
}

}  // namespace

// ----- Pattern 0 ----------------------------------------------------------------

void Boss5Task::Entrance() {
  // The steps wait for camera path 139, then 140, then 141 and its time 200, so the event script
  // sets the pace. The last step breaks out of the switch into the set-up of the fight, which ends
  // this pattern by switching to the summon attack.
  Boss5FightState& fight = GetBoss5FightState();
  const CameraPathProgress camera = GetCameraPathProgress();
  const Vec3 centre{0.0f, 0.0f, 0.0f};
  switch (pattern_step) {
    case 0:
      behaviour |= 0x100081;
      ring_size = ring_size_limit = 0.0f;
      second_timer = 0;
      pattern_step = 1;
      return;
    case 1:
      if (camera.path_id != kPath139) return;
      behaviour &= ~kBoss5BeforeRotor;
      CreateBoss5Effect(kEffectColumn, centre);
      Fcv(68, centre);
      PlayBoss5Se("thunder_01");
      Quake(40);
      SetFogEnable(1);
      SetFogStart(90.0f);
      SetFogEnd(500.0f);
      CaptureEntranceLights();
      pattern_step = 2;
      if (GetStageNumber() == 18) {
        // The boss stage of the boss modes skips the ride in.
        behaviour &= ~kBoss5Hold;
        pattern_step = 3;
      }
      return;
    case 2: {
      const float t = camera.path_id == kPath139 ? camera.time : 0.0f;
      if (camera.path_id == kPath139) {
        if (t >= 4.0f) SetBGCurrentArea(kArenaArea);
        // The fog closes in by 3 a call from 500 to the floor of 105, about 132 calls at a frame
        // factor of 1.
        if (t >= 100.0f) SetFogEnd(std::max(105.0f, GetFog().end - 3.0f / FrameFactor()));
        const int steps = S(kLightRampFrames);
        // The ramp counts its own frames, 90 scaled, inside a camera window that is also 90 units
        // wide; from 285 on the end value is set outright, in case some frames were not counted.
        if (t >= 195.0f && t <= 285.0f && g_entrance_lights.steps < steps && Boss5AtLevel0()) {
          ++g_entrance_lights.steps;
          SetEntranceLights(static_cast<float>(g_entrance_lights.steps) / static_cast<float>(steps));
        }
        if (t >= 285.0f) SetEntranceLights(1.0f);
      }
      // The cues below run on this count of calls since the step began, not on camera time, so
      // each equality test fires once.
      const int c = ++second_timer;
      if (c > Hz(40, 33) && EveryNth(c, S(5))) Quake(4);
      if (c == Hz(5, 4)) CreateDynEffect(332, centre, {}, 1.0f);
      // At 60 Hz this hits 15, 20 and so on up to 45, seven times. At 45 the quake of 4 above is
      // overwritten, as Quake keeps the last level set.
      if (c > S(10) && c < Hz(50, 41) && EveryNth(c, S(5))) {
        PlayBoss5Se("gls_tobi");
        Quake(5);
      }
      // The loop started here runs until step 3 plays lfe_loop_off.
      if (c == Hz(50, 41)) {
        PlayBoss5Se("glass1");
        PlayBoss5Se("lfe_loop");
      }
      if (c == Hz(100, 83)) {
        // Five yaws a fifth of a turn apart, 0x3333 being 0x10000 / 5 rounded down.
        static constexpr std::int32_t kYaws[5] = {0, 0x3333, 0x6666, 0x9999, 0xCCCC};
        for (const std::int32_t yaw : kYaws) Fcv(67, Vec3{0.0f, 60.0f, 0.0f}, EffectAngles{0, yaw, 0});
      }
      if (c == Hz(125, 104)) PlayBoss5Se("lsbs_mov1");
      if (c == Hz(198, 165)) behaviour &= ~kBoss5Hold;
      if (camera.path_id == kPath140) {
        static constexpr EffectAngles kAxes[6] = {{0, 0, 0},      {0, 0x4000, 0}, {0, 0x8000, 0},
                                                  {0, 0xC000, 0}, {0x4000, 0, 0}, {0xC000, 0, 0}};
        for (const EffectAngles& axis : kAxes) Fcv(64, centre, axis);
        SetFogEnable(0);
        // Sets the end value again for the case that path 140 begins before the ramp is through.
        SetEntranceLights(1.0f);
        pattern_step = 3;
      }
      return;
    }
    case 3:
      if (camera.path_id == kPath141) {
        PlayBoss5Se("lfe_loop_off");
        pattern_step = 4;
      }
      return;
    case 4:
      if (camera.path_id == kPath141 && camera.time >= 200.0f) pattern_step = 5;
      return;
    default:
      break;
  }
  // The fight begins.
  position = Vec3{0.0f, 0.0f, -250.0f};
  angle_y = 0;
  SetBoss5Rank(GetStagePlayGlobals().play_level);
  behaviour &= ~(kBoss5NoLookScene | kBoss5Hold);
  fight.mood = 0;
  SetPattern(kBoss5Summon);
  behaviour |= kBoss5GuardOpen | kBoss5HideSight;
  sight_scale = 0.9f;
  sight_model = 2320;
  sight_step = 0;
  critical_flash_frame = 4363;
  fight.stall_frames = 0;
  fight.stall = 0;
  CreateBossLifeMeter();
  UpdateMeterInputs();
  platform::LogDebug("boss 5: the entrance ends; the fight begins");
}

// ----- Pattern 1 ----------------------------------------------------------------

void Boss5Task::Defeat() {
  Boss5FightState& fight = GetBoss5FightState();
  // Puts a blast on one of 20 hit bones, shifted in x and y by up to 2.0 either way (0.2 times 0
  // to 10); z stays on the bone.
  auto explode = [this](int quake) {
    const int bone = static_cast<int>(NextRandom() % 20);
    Vec3 at = BonePosition(kBoss5HitBones[static_cast<std::size_t>(bone)]);
    at.x += 0.2f * static_cast<float>(static_cast<int>(NextRandom() % 11)) *
            ((NextRandom() & 1) != 0 ? 1.0f : -1.0f);
    at.y += 0.2f * static_cast<float>(static_cast<int>(NextRandom() % 11)) *
            ((NextRandom() & 1) != 0 ? 1.0f : -1.0f);
    CreateBoss5Effect(kEffectBlast, at);
    Quake(quake);
    PlayBoss5Se("bobobo");
  };
  if (pattern_step > 0) GlideCameraEye(30, Vec3{0.0f, 0.0f, position.z + 150.0f});
  switch (pattern_step) {
    case 0:
      fight.finish_boxes = {};
      // The play time stops at the fall: the finale is not play.
      GetStagePlayGlobals().play_time_flag = 0;
      fight.live_finish_boxes = 0;
      fight.sets_done = 0;
      fight.set_typed = 0;
      LowerBossLight(1);
      SetFadeLevel(95);
      GetStagePlayGlobals().screen_counter = 0;
      GetPlayClock().play_active = 0;
      if (fight.charge_sound != nullptr) PlayBoss5Se("engy_chrg_02_off");
      SetCurrentCameraModeByte(3);
      fight.spin_angles[1] = fight.spin_angles[2] = 0xC000;
      velocity = acceleration = Vec3{};
      behaviour |= 0x1008000;
      fight.flags |= 0x1008000;
      pattern_timer = Hz(60, 50);
      glide = CameraGlide{};
      second_timer = 1 + static_cast<int>(NextRandom() % S(60));
      StartMotion(823, 5);
      // The ramp gets the same length as step 1's timer, 60 frames at 60 Hz, and is stepped there.
      StartLight1Ramp({0.3f, 0.3f, 0.3f}, {0.0f, 0.05f, 0.0f}, pattern_timer);
      pattern_step = 1;
      return;
    case 1:
      behaviour |= kBoss5CriticalFlash | kBoss5CriticalFlashBig;
      StepLight1Ramp();
      ApplyLight1();
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer <= 0) {
        PlayBoss5Se("las_danmatuma03");
        // Step 2 does not end on this timer; it paces the blasts and may run below zero while the
        // finishing sets last.
        pattern_timer = Hz(280, 233);
        panel_broken.fill(1);
        GetBossLife().visible = 0;
        pattern_step = 2;
      }
      return;
    case 2:
      // The && keeps the countdown still while Boss5AtLevel0 is false. Each crackle draws the wait
      // for the next, 1 to 60 frames at 60 Hz.
      if (Boss5AtLevel0() && --second_timer < 0) {
        second_timer = 1 + static_cast<int>(NextRandom() % S(60));
        PlayBoss5Se("arc_kuttuki");
      }
      behaviour |= kBoss5CriticalFlash | kBoss5CriticalFlashBig;
      flash_countdown = 0;
      if (Boss5AtLevel0()) --pattern_timer;
      if (EveryNth(pattern_timer, Hz(10, 8))) explode(20);
      // Called on each pass, ahead of the level test, so the sets are stepped even while
      // Boss5AtLevel0 is false; the rise starts on a call where both hold.
      if (Boss5StepFinishingSets()) {
        if (Boss5AtLevel0()) {
          const Vec3 d{0.0f - position.x, 240.0f - position.y, 50.0f - position.z};
          // The direction to (0, 240, 50) is scaled to a speed of 0.6 a frame; the lower bound of
          // 0.001 avoids a division by zero when the boss is already there. The 180 frames of step
          // 3 cover 108 units at a frame factor of 1, so the boss need not reach the point.
          const float length = std::max(0.001f, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
          const float s = 0.6f / FrameFactor();
          velocity = {d.x / length * s, d.y / length * s, d.z / length * s};
          pattern_timer = Hz(180, 150);
          pattern_step = 3;
          platform::LogDebug("boss 5: the finishing sets are done; the boss rises");
        }
      }
      return;
    case 3:
      behaviour |= kBoss5CriticalFlash;
      if (EveryNth(pattern_timer, Hz(40, 33))) explode(15);
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer <= 0) {
        velocity = Vec3{};
        pattern_step = 4;
      }
      return;
    default:
      // The letterbox closes the play screen over the finale.
      GetStagePlayGlobals().screen_state = kScreenLetterbox;
      StartBgm(0);
      // Takes the boss out of both counts; the finale's end does it instead when the defeat was
      // not the pattern before it.
      AddLiveTargets(-1);
      AddActiveEnemies(-1);
      behaviour |= kBoss5NoLook;
      platform::LogDebug("boss 5: defeated; the finale follows");
      SetPattern(kBoss5Finale);
      return;
  }
}

// ----- Pattern 2 ----------------------------------------------------------------

void Boss5Task::Finale() {
  // The steps follow camera paths 142 to 145. Sounds and quakes in between run either on call
  // counts or, through every_units, on camera time.
  const CameraPathProgress camera = GetCameraPathProgress();
  behaviour = (behaviour & ~kBoss5CriticalFlashBig) | kBoss5CriticalFlash;
  // When the timer runs out the light takes its dim value and a new period of 1 to 8 frames is
  // drawn (at 60 Hz). In between, 7 of 11 draws on average give the bright value and the rest the
  // dim one.
  auto flicker = [this]() {
    if (--flicker_timer <= 0) {
      SetLightDiffuse(2, 0.165f, 0.25f, 0.13f);
      SetLightSpecular(2, 0.0f, 0.0f, 0.0f);
      flicker_timer = 1 + static_cast<int>(NextRandom() % S(8));
    } else if (NextRandom() % 11 < 7) {
      SetLightDiffuse(2, 0.165f, 0.25f, 2.0f);
      SetLightSpecular(2, 2.0f, 2.0f, 2.0f);
    } else {
      SetLightDiffuse(2, 0.165f, 0.25f, 0.13f);
      SetLightSpecular(2, 0.0f, 0.0f, 0.0f);
    }
  };
  // True when camera time enters another stretch of the given length: with units 10, time 19.9 is
  // stretch 1 and 20.0 is stretch 2. A jump over several stretches counts once. last_quake_time
  // therefore holds a stretch number, not a time.
  auto every_units = [&camera, this](float units) {
    const float bucket = std::floor(camera.time / units);
    const bool crossed = bucket != last_quake_time;
    last_quake_time = bucket;
    return crossed;
  };
  switch (pattern_step) {
    case 0:
      critical_flash_frame = 4363;
      behaviour |= 0x20080;
      position = Vec3{};
      GetBossLife().visible = 0;
      angle_y = 0x8000;
      StartMotion(kBoss5FinaleMotion, 130);
      if (bone_slots) channels[0].time = 90.0f;
      // Light 2 becomes a point light for the finale and is switched off again when path 145
      // begins.
      SetLightType(2, kLightPoint);
      SetLightPosition(2, 0.0f, 200.0f, 28.0f);
      SetLightRange(2, 50.0f, 1.0f, 0.0f, 0.0f);
      EnableSceneLight(true, 2);
      pattern_timer = 2 + static_cast<int>(NextRandom() % S(60));
      flicker_timer = 0;
      pattern_step = 1;
      return;
    case 1:
      if (camera.path_id == kPath142 && camera.time < 1269.0f) {
        if (--pattern_timer < 0) {
          pattern_timer = 1 + static_cast<int>(NextRandom() % S(60));
          PlayBoss5Se("arc_kuttuki");
          Quake(10);
        }
        flicker();
      }
      if (MotionEnded()) behaviour |= kBoss5Hold;
      if (camera.path_id == kPath143) {
        SetLightSpecular(2, 0.0f, 0.0f, 0.0f);
        flicker_timer = S(8);
        pattern_timer = S(16);
        pattern_step = 2;
      }
      return;
    case 2:
      if (camera.time < 450.0f) {
        if (--pattern_timer < 0) {
          CreateBoss53DSound(Vec3{0.0f, 247.0f, 28.0f});
          pattern_timer = 1 + static_cast<int>(NextRandom() % S(60));
          // With the timer at 0 the flicker() call below takes its dim branch and draws a new
          // period, so each crackle restarts the flicker.
          flicker_timer = 0;
          Quake(6);
        }
        flicker();
      } else {
        SetLightDiffuse(2, 0.325f, 0.42f, 0.717f);
      }
      if (camera.path_id == kPath144) {
        position = Vec3{0.0f, 0.0f, 16.6705f};
        behaviour &= ~0x21u;
        if (bone_slots) MotionStart(835, this);
        Fcv(66, BonePosition(kBoss5WeakPointSlot));
        PlayBoss5Se("flash");
        once = false;
        last_quake_time = 0.0f;
        boss_light = BossLight{};
        pattern_step = 3;
      }
      return;
    case 3:
      RaiseBossLight(120, 150.0f);
      SetLightPosition(2, 0.0f, 240.0f, 0.0f);
      SetLightDiffuse(2, 0.0f, 0.0f, 0.0f);
      // The time test stays true from here on, so once is what limits the sound to a single play.
      if (camera.time > 15.0f && !once) {
        PlayBoss5Se("las_danmatuma02");
        once = true;
      }
      if (every_units(static_cast<float>(Hz(10, 8)))) {
        PlayBoss5Se("bobobo");
        Quake(20);
      }
      if (MotionEnded()) behaviour |= kBoss5Hold;
      if (camera.time >= 160.0f) {
        pattern_timer = S(30);
        pattern_step = 4;
      }
      return;
    case 4:
      if (Boss5AtLevel0()) --pattern_timer;
      if (pattern_timer <= 0) {
        PlayBoss5Se("lfe_loop");
        PlayBoss5Se("lsbs_explosion");
        PlayBoss5Se("lsbs_explosion");
        pattern_step = 5;
      }
      return;
    case 5:
      if (camera.path_id == kPath144 && camera.time < 10.0f)
        GetBoss5FightState().flags |= kBoss5MotionStopped;
      if (camera.path_id == kPath144 && camera.time > 195.0f) behaviour |= kBoss5MotionStopped;
      // Stretches are now half as long as in step 3, so the stored number no longer fits and the
      // first call here already counts as a crossing.
      if (every_units(static_cast<float>(Hz(5, 4)))) Quake(40);
      if (camera.path_id == kPath145) {
        SetLightDiffuse(2, 0.165f, 0.25f, 0.13f);
        EnableSceneLight(false, 2);
        SetFadeLevel(0);
        Fcv(59, Vec3{});
        // 15 falls by 0.0882353 a call, so the shaking dies out after about 170 calls at a frame
        // factor of 1; the cast to int drops the fraction, so below 1 the level is 0.
        falling_quake = 15.0f;
        last_quake_time = 0.0f;
        pattern_step = 6;
      }
      return;
    case 6:
      falling_quake = std::max(0.0f, falling_quake - 0.0882353f / FrameFactor());
      if (every_units(static_cast<float>(Hz(5, 4)))) Quake(static_cast<int>(falling_quake));
      if (camera.time > 139.0f) {
        PlayBoss5Se("lfe_loop_off");
        GetBoss5FightState().flags |= 0x28000;
        behaviour |= 0x20001;
        behaviour &= ~kBoss5NoLookScene;
        pattern_step = 7;
      }
      return;
    default:
      platform::LogDebug("boss 5: the finale ends");
      // Sets the play time flag again, which step 0 of the defeat cleared.
      GetStagePlayGlobals().play_time_flag = 1;
      if (previous_pattern != kBoss5Defeat) {
        // A fight started at its finale never went through the defeat,
        // which is what lets the script's wait for the enemies go on.
        AddLiveTargets(-1);
        AddActiveEnemies(-1);
      }
      KillSelf();
      return;
  }
}

}  // namespace kwal
