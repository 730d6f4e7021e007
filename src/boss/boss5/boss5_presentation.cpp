// What the fifth boss's fight shows: the spinning body, its glows and
// flashes, the arena of screen panels with its flight-path camera, the
// weak-point sight, the boss light and the camera glide. The level-0
// counters stand still while the game is paused; the drawing goes on.
#include <algorithm>
#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/game_state_stack.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_task.h"
#include "engine/angle_math.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/vector_math.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_task.h"
#include "world/camera_point.h"

namespace kwal {
namespace {

constexpr int kArenaPath = 140;
constexpr int kEntrancePath = 139;
constexpr int kBossLight = 2;
constexpr float kSideWallX = 502.446f;

// Per-frame steps are divided by this factor, so a unit of zero or less is replaced by 1.
float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }

// The translation sits in the fourth row, the row-vector layout that the matrix arithmetic further
// down also relies on.
Matrix4 Placed(const Vec3& p, float sx, float sy, float sz) {
  Matrix4 m = kIdentityMatrix;
  m.m[0][0] = sx;
  m.m[1][1] = sy;
  m.m[2][2] = sz;
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
  return m;
}

// A matrix at `p`, scaled, rolled about its view axis and turned to the
// camera.
Matrix4 Facing(const Vec3& p, std::int32_t roll, float sx, float sy, float sz) {
  // KzVec3Sub gives the second argument minus the first, so d points from p to the camera. The
  // position is written in only after the turns, so they act about the model's own origin.
  Vec3 d{};
  KzVec3Sub(p, GetCameraPos(), &d);
  Matrix4 m = Placed(Vec3{}, sx, sy, sz);
  MatrixRotateZ(static_cast<Angle16>(roll), &m);
  MatrixRotateX(static_cast<Angle16>(-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)))), &m);
  MatrixRotateY(KzAtan2(d.x, d.z), &m);
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
  return m;
}

void Draw(std::int32_t model, const Matrix4& m, float alpha) {
  if (alpha >= 1.0f) {
    DrawModelAt(model, m);
  } else {
    DrawModelAtAlpha(model, m, alpha);
  }
}

// The arena camera follows the flight path: each segment runs on its own
// track, and after the last the path loops from the third.
Vec3 FlightPathAt(float time, float offset) {
  // The offset may reach into a neighbouring segment, which Boss5ResolveFlightTime sorts out. When
  // the track can't be evaluated, the camera's present position stands in.
  const Boss5FightState& fight = GetBoss5FightState();
  const Boss5FlightPoint point =
      Boss5ResolveFlightTime(fight.flight_segment, fight.flight_looped != 0, time + offset);
  float p[3] = {0.0f, 0.0f, 0.0f};
  if (!EvalPathTrack(point.track, point.time, p, nullptr, nullptr, nullptr)) return GetCameraPos();
  return {p[0], p[1], p[2]};
}

}  // namespace

// The gate for the fight's counters: what advances tests this, while drawing mostly does not.
bool Boss5AtLevel0() { return IsTopStateBelow(1); }

Vec3 EvalBoss5FlightPath(float time, float offset) { return FlightPathAt(time, offset); }

// ----- The main presentation state -------------------------------------------

void Boss5Task::Ctrl() {
  // Runs one frame in a fixed order: arena and sight, flash light, motion, body matrix, then the
  // decorations that read that matrix.
  Boss5FightState& fight = GetBoss5FightState();
  const bool level0 = Boss5AtLevel0();
  const CameraPathProgress camera = GetCameraPathProgress();
  // Must come before DrawArena, which compares life_seen with the life at the last panel break.
  fight.life_seen = life;
  const bool cinematic = pattern == kBoss5Entrance || pattern == kBoss5Finale;
  // The entrance shows the arena only once its camera is on path 140, and the finale doesn't draw
  // it.
  if (!cinematic || (pattern == kBoss5Entrance && camera.path_id == kArenaPath)) DrawArena();
  if (!cinematic) {
    UpdateMeterInputs();
    DrawWeakPointSight();
  }

  // Both step on each call, without the level-0 test. With no flash running, the countdown drops
  // to -1 and is put back to 0 below, which also restores light 1 from its stored colours each
  // time.
  ++frame_counter;
  --flash_countdown;
  std::int32_t variant = 0;
  if (cinematic) {
    variant = (frame_counter & 1) != 0 ? 1 : 0;
  } else if (flash_countdown < 0) {
    SetLightAmbient(1, light1_ambient[0], light1_ambient[1], light1_ambient[2]);
    SetLightDiffuse(1, light1_diffuse[0], light1_diffuse[1], light1_diffuse[2]);
    flash_countdown = 0;
  } else if (flash_countdown > 0) {
    // A flash blinks in cycles of 12 frames, 6 lit by full ambient alone and 6 in the stored
    // colours. The phase comes from frame_counter, so a flash can begin anywhere in the cycle.
    if (frame_counter % 12 < 6) {
      SetLightAmbient(1, 1.0f, 1.0f, 1.0f);
      SetLightDiffuse(1, 0.0f, 0.0f, 0.0f);
      variant = 1;
    } else {
      SetLightAmbient(1, light1_ambient[0], light1_ambient[1], light1_ambient[2]);
      SetLightDiffuse(1, light1_diffuse[0], light1_diffuse[1], light1_diffuse[2]);
    }
  }
  if (bone_slots) SelectSlotPart(variant, 1);

  if ((behaviour & kBoss5MotionStopped) == 0) {
    Boss5StepLightStrips(strips, !level0, FrameFactor());
    StepMotion();
  }

  // The spinning body.
  std::array<std::int32_t, 3>& angle = fight.spin_angles;
  // These are references into the fight state. The angles advance before the switch below, so a
  // speed set there first counts in the next frame. The mask wraps negative results too: 0x100 -
  // 0x180 becomes 0xFF80.
  std::array<std::int32_t, 3>& speed = fight.spin_speeds;
  if (level0) {
    for (std::size_t i = 0; i < 3; ++i)
      angle[i] =
          (angle[i] + static_cast<std::int32_t>(static_cast<float>(speed[i]) / FrameFactor())) & 0xFFFF;
  }
  // The lambdas all turn the same matrix. Turns about different axes don't commute, so the order
  // of calls within each case matters.
  Matrix4 m = kIdentityMatrix;
  auto rx = [&m](std::int32_t a) { MatrixRotateX(static_cast<Angle16>(a), &m); };
  auto ry = [&m](std::int32_t a) { MatrixRotateY(static_cast<Angle16>(a), &m); };
  auto rz = [&m](std::int32_t a) { MatrixRotateZ(static_cast<Angle16>(a), &m); };
  switch (pattern) {
    case kBoss5Entrance:
      // Until time 210 of path 139 the boss only turns about Y; after that the roll joins in and
      // both speeds are set.
      if (camera.path_id == kEntrancePath && camera.time < 210.0f) {
        ry(angle[1]);
      } else {
        ry(angle[1]);
        rz(angle[2]);
        if (level0) speed[1] = speed[2] = -0x180;
      }
      break;
    case kBoss5Defeat:
      ry(angle[1]);
      rx(angle[0]);
      rz(angle[2]);
      speed[1] = speed[2] = 0x100;
      break;
    case kBoss5Finale:
      ry(angle[1]);
      break;
    case kBoss5Orbit: {
      Vec3 d{};
      // d is the last frame's movement, so the body points along its flight before the fixed
      // quarter turn and its own spin are added.
      KzVec3Sub(fight.previous_position, position, &d);
      ry(KzAtan2(d.x, d.z));
      rx(-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z))));
      rz(0x4000);
      rx(angle[0]);
      rz(angle[2]);
      speed[0] = 0xC00;
      break;
    }
    case kBoss5Ram:
    case kBoss5Zoom:
      ry(angle[1]);
      rz(angle[2]);
      // The ram shares this orientation but leaves the speeds as it finds them.
      if (pattern == kBoss5Zoom) speed[2] = 0x100;
      break;
    case kBoss5Summon:
      ry(angle_y);
      rx(angle_x);
      ry(angle[1]);
      rz(angle[2]);
      if (level0) {
        // Living minions wind the spin up and their absence lets it run down more slowly: 0x400 to
        // 0x1000 takes 64 frames, the way back 96. The floor also lifts a slower spin straight to
        // 0x400.
        speed[1] =
            fight.live_minions > 0 ? std::min(speed[1] + 0x30, 0x1000) : std::max(speed[1] - 0x20, 0x400);
      }
      break;
    case kBoss5Barrage:
      ry(0xC000);
      rx(angle[0]);
      rz(0xC000);
      speed[0] = 0x400;
      break;
    case kBoss5Roulette:
      ry(angle[1]);
      rx(angle[0]);
      rz(0xC000);
      // Step 12 winds the wheel up from rest to 0x800 in 43 frames and step 13 stops it again in
      // 64. Other steps keep the speed.
      if (level0 && pattern_step == 12) speed[0] = std::min(speed[0] + 0x30, 0x800);
      if (level0 && pattern_step == 13) speed[0] = std::max(speed[0] - 0x20, 0);
      break;
    default:
      break;
  }
  // The body is placed at the smoothed position, not at the task's own. The matrix has to be
  // stored before DrawBodyDecorations, which hangs the satellites on it.
  m.m[3][0] = fight.smoothed_position.x;
  m.m[3][1] = fight.smoothed_position.y;
  m.m[3][2] = fight.smoothed_position.z;
  fight.body_matrix = m;
  DrawBodyDecorations();
  // The patterns are compared as a range, so the order of their enumerators decides which ones
  // keep the word box. A negative id means there is no box.
  if ((pattern < kBoss5Orbit || pattern > kBoss5Barrage) && word_box_id >= 0) RemoveWordBox();
}

void Boss5Task::DrawBodyDecorations() {
  // The behaviour flags, the pattern and its step choose what is drawn. Values kept from frame to
  // frame change only at level 0, so a paused picture holds its jitter, wheel angle and satellite
  // models.
  Boss5FightState& fight = GetBoss5FightState();
  const bool level0 = Boss5AtLevel0();
  if ((behaviour & kBoss5DeflectGlow) != 0) {
    Draw(4288, Facing(position, 0, deflect_glow_scale, deflect_glow_scale, deflect_glow_scale),
         std::max(0.0f, deflect_glow_alpha));
  }
  if ((behaviour & kBoss5CriticalFlash) != 0) {
    const Vec3 weak = BonePosition(kBoss5WeakPointSlot);
    Vec3 to_eye{};
    KzVec3Sub(weak, GetCameraPos(), &to_eye);
    // The flash is moved 3 units from the weak point toward the camera so that the body doesn't
    // cover it. The lower bound avoids a division by zero when the camera is at that point.
    const float length = std::max(0.001f, std::hypot(to_eye.x, to_eye.y, to_eye.z));
    const float radius = 3.0f;
    const Vec3 at{weak.x + to_eye.x / length * radius, weak.y + to_eye.y / length * radius,
                  weak.z + to_eye.z / length * radius};
    if (pattern == kBoss5Finale) {
      Draw(critical_flash_frame, Facing(at, fight.spin_angles[2], 5.0f, 5.0f, 5.0f), 1.0f);
    } else {
      // Gives a roll from -0x2000 to 0x1FFF, up to an eighth of a turn either way.
      if (level0) roll_jitter = static_cast<std::int32_t>(NextRandom() % 0x4000) - 0x2000;
      const float s = (behaviour & kBoss5CriticalFlashBig) != 0 ? 15.0f : 7.5f;
      Draw(critical_flash_frame, Facing(at, roll_jitter, s, s, s), 1.0f);
    }
  }
  if (pattern == kBoss5Roulette && pattern_step >= 10) {
    if (pattern_step >= 11) {
      static constexpr Vec3 kSatellites[4] = {{-30, 0, 0}, {30, 0, 0}, {0, 0, -30}, {0, 0, 30}};
      for (int i = 0; i < 4; ++i) {
        const float s = i == 0 ? glow1 : glow2;
        Matrix4 sat = Placed(kSatellites[i], s / 1.5f, s, s);
        Matrix4 out{};
        // The offset goes through the body matrix so the satellites turn with the body. The next
        // lines then swap the body's translation for fight.position and keep the rotated offset:
        // with the body at x 100, a satellite at 130 and fight.position at 90, it ends at 120.
        KzMatrixMultiply(sat, &out, fight.body_matrix);
        out.m[3][0] = fight.position.x + (out.m[3][0] - fight.body_matrix.m[3][0]);
        out.m[3][1] = fight.position.y + (out.m[3][1] - fight.body_matrix.m[3][1]);
        out.m[3][2] = fight.position.z + (out.m[3][2] - fight.body_matrix.m[3][2]);
        Draw(random_models[static_cast<std::size_t>(i)], out, satellite_alpha);
        // Picks the model for the next frame, from 4154 to 4193, after this one has been drawn.
        if (level0) random_models[static_cast<std::size_t>(i)] = 4154 + NextRandom() % 40;
      }
    }
    if (level0 && previous_pattern == kBoss5Zoom)
      wheel_spin = (wheel_spin + static_cast<std::int32_t>(1024.0f / FrameFactor())) & 0xFFFF;
    // The wheel unfolds in height twice as fast as it fades in, so it is full height at a spin_up
    // of 0.5. From step 16 after a zoom, glow3 takes over the height and grows by 1/30 per frame
    // unit.
    float h = std::min(1.0f, 2.0f * spin_up);
    if (pattern_step >= 16 && previous_pattern == kBoss5Zoom) {
      if (level0) glow3 += (1.0f / 30.0f) / FrameFactor();
      h = glow3;
    }
    Matrix4 wheel = Placed(Vec3{}, 1.0f, h, 1.0f);
    // Both turns are about Z, so the running spin and the separate turn simply add up.
    MatrixRotateZ(static_cast<Angle16>(wheel_spin), &wheel);
    MatrixRotateZ(static_cast<Angle16>(wheel_turn), &wheel);
    wheel.m[3][0] = position.x;
    wheel.m[3][1] = position.y;
    wheel.m[3][2] = position.z - 60.0f;
    // Model 2823 goes through the alpha call even at full opacity, while 2826 changes to the plain
    // call. Draw would send both to the plain call at 1.0, so it can't replace the second branch.
    if (spin_up < 1.0f) {
      Draw(2823, wheel, std::max(0.0f, spin_up));
      Draw(2826, wheel, std::max(0.0f, spin_up));
    } else {
      DrawModelAtAlpha(2823, wheel, 1.0f);
      DrawModelAt(2826, wheel);
    }
  }
  if (pattern == kBoss5Summon && pattern_step >= 12 && pattern_step <= 14 && guard > 0.0f) {
    // The glow is drawn twice in the same place, and the four rays pick a new model on each draw,
    // without the level-0 test.
    for (int i = 0; i < 2; ++i) DrawModelAt(4286, Facing(position, 0, glow1, glow1, glow1));
    static constexpr std::int32_t kRolls[4] = {0x5000, 0xB000, 0xD000, 0x3000};
    for (const std::int32_t roll : kRolls) {
      DrawModelAt(4195 + static_cast<std::int32_t>(NextRandom() % 35),
                  Facing(position, roll, glow2, 0.4f, glow2));
    }
  }
}

// ----- The arena ----------------------------------------------------------------

void Boss5Task::DrawArena() {
  // Moves the camera along the flight path, breaks and draws the panels, then draws the ring and
  // the side walls. The segment, time and loop flag live in the fight state, where FlightPathAt
  // reads them too.
  Boss5FightState& fight = GetBoss5FightState();
  const bool level0 = Boss5AtLevel0();
  // The flight-path camera.
  if ((behaviour & kBoss5Idle) == 0) {
    const Boss5FlightSegment segment = Boss5FlightSegmentOf(fight.flight_segment);
    if (level0) {
      float eye[3] = {0, 0, 0};
      float look[3] = {0, 0, 0};
      if (EvalPathTrack(segment.track, fight.flight_time, eye, look, nullptr, nullptr)) {
        int pitch = 0;
        int yaw = 0;
        CalcLookAngles(Vec3{look[0], look[1], look[2]}, Vec3{eye[0], eye[1], eye[2]}, &pitch, &yaw);
        SetCameraPos(Vec3{eye[0], eye[1], eye[2]});
        // The path supplies only pitch and yaw, so the present roll is read back and passed on
        // unchanged.
        int p = 0, y = 0, roll = 0;
        GetCameraAngles(&p, &y, &roll);
        SetCameraAngles(pitch, yaw, roll);
      }
      fight.flight_time += 1.0f / FrameFactor();
      // The segment was copied before the time moved on, so this still tests the one just flown.
      // The next starts at 0 and the overshoot is dropped: at a step of 1, a length of 170 is left
      // when the time reaches 171.
      if (fight.flight_time > segment.length) {
        ++fight.flight_segment;
        fight.flight_time = 0.0f;
        if (CameraTask* cam = GetCameraTask())
          cam->slots[static_cast<std::size_t>(cam->current_slot)].roll = wheel_spin;
        // After the sixth segment the path goes back to the third. The flag tells
        // Boss5ResolveFlightTime that looking back from there now leads to the last segment, not
        // the second.
        if (fight.flight_segment >= kBoss5FlightSegmentCount) {
          fight.flight_segment = kBoss5FlightLoopSegment;
          fight.flight_looped = 1;
        }
      }
    }
  }
  // Panels break as life falls.
  const int due = Boss5PanelBreaksDue(fight.life_last_panel, fight.life_seen, life_reference);
  // A negative count, after life has risen, breaks nothing but still moves the comparison point up
  // to the present life. After a fall, the part of a unit left over is dropped with it.
  if (due != 0) {
    for (int i = 0; i < due; ++i)
      Boss5BreakPanel(panel_broken, []() { return static_cast<int>(NextRandom()); });
    fight.life_last_panel = fight.life_seen;
  }
  for (int i = 0; i < kBoss5PanelCount; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    // Each panel has its own countdown. Before the 50 Hz scaling a new delay is 1 to 119 frames,
    // and just 1 whenever either draw gives 0, so some pictures flick past while others stay.
    if (level0 && --panel_delay[k] <= 0) {
      panel_picture[k] =
          static_cast<std::uint8_t>(panel_broken[k] != 0 ? NextRandom() % 3 : NextRandom() % 7);
      panel_delay[k] =
          ScaleFrames50Hz(static_cast<std::int32_t>((NextRandom() % 60) * (NextRandom() % 3)) + 1);
    }
    const Vec3 at = Boss5PanelPosition(i);
    Matrix4 m = kIdentityMatrix;
    // Half a turn, so that the panels of the two walls face opposite ways.
    if (i < 48) MatrixRotateY(static_cast<Angle16>(0x8000), &m);
    m.m[3][0] = at.x;
    m.m[3][1] = at.y;
    m.m[3][2] = at.z;
    // An intact panel shows its stored picture, 2806 to 2812. A broken one picks from 2813 to 2815
    // on each draw, so it flickers without waiting for its countdown.
    const std::int32_t model =
        panel_broken[k] != 0 ? 2813 + static_cast<std::int32_t>(NextRandom() % 3) : 2806 + panel_picture[k];
    DrawModelAt(model, m);
  }
  // The orbit ring.
  if (pattern == kBoss5Orbit && pattern_step >= 4 && (behaviour & kBoss5ShockRing) == 0) {
    Matrix4 ring = Placed(Vec3{}, ring_size, ring_size, ring_size);
    MatrixRotateY(static_cast<Angle16>(ring_turn), &ring);
    Draw(2798, ring, ring_alpha);
  }
  // The shock wave spreads from the ring's last size.
  if ((behaviour & kBoss5ShockRing) != 0) {
    if (level0) {
      // The sound plays while the ring is still fully opaque. Starting from 1, that is the first
      // frame only, since the next line takes the alpha below 1. The fade lasts about 120 frame
      // units, in which the scale grows by about 12.
      if (ring_alpha >= 1.0f) PlayBoss5Se("glass1");
      ring_alpha -= (1.0f / 120.0f) / FrameFactor();
      ring_turn = (ring_turn + static_cast<std::int32_t>(-546.0f / FrameFactor())) & 0xFFFF;
      ring_size += 0.1f / FrameFactor();
    }
    if (ring_alpha >= 0.0f) {
      Matrix4 ring = Placed(Vec3{}, ring_size, ring_size, ring_size);
      MatrixRotateY(static_cast<Angle16>(ring_turn), &ring);
      Draw(2798, ring, ring_alpha);
    } else {
      // Clearing the flag ends the wave, and the zero alpha leaves no negative value behind.
      behaviour &= ~kBoss5ShockRing;
      ring_alpha = 0.0f;
    }
  }
  // The side walls.
  if (level0) side_wall_roll = (side_wall_roll + static_cast<std::int32_t>(32.0f / FrameFactor())) & 0xFFFF;
  // Both walls use the same roll, and the half turn about Y makes this one face the other.
  Matrix4 right = kIdentityMatrix;
  MatrixRotateX(static_cast<Angle16>(side_wall_roll), &right);
  MatrixRotateY(static_cast<Angle16>(0x8000), &right);
  right.m[3][0] = kSideWallX;
  DrawModelAt(2797, right);
  Matrix4 left = kIdentityMatrix;
  MatrixRotateX(static_cast<Angle16>(side_wall_roll), &left);
  left.m[3][0] = -kSideWallX;
  DrawModelAt(2797, left);
}

void Boss5Task::DrawWeakPointSight() {
  // While the guard is closed the sight is held at its starting values, so each opening plays the
  // closing-in from the beginning.
  if ((behaviour & kBoss5GuardOpen) == 0) {
    sight_step = 0;
    sight_scale = 0.9f;
    sight_model = 2320;
    return;
  }
  if (life <= 0.0f) return;
  if (sight_step == 0) {
    if (Boss5AtLevel0()) {
      // The scale falls by 0.03 a frame from 0.9 and passes below 0.05 on the 29th, at model 2349.
      // From the next frame the other branch holds the final 2350 and 0.05.
      sight_scale -= 0.03f;
      sight_model = std::min(sight_model + 1, 2350);
      if (sight_scale < 0.05f) sight_step = 10;
    }
  } else {
    sight_model = 2350;
    sight_scale = 0.05f;
  }
  // Tested after the steps above, so a hidden sight keeps closing in and reappears at the right
  // stage.
  if ((behaviour & kBoss5HideSight) != 0) return;
  // An overlay just in front of the camera, over the weak point.
  const Vec3 view = CameraViewPoint(BonePosition(kBoss5WeakPointSlot));
  // The view looks down negative z, so this drops a weak point behind or level with the eye and
  // keeps the division below away from zero.
  if (view.z >= -0.01f) return;
  // Slides the point along its line of sight to depth -1.3, which keeps its place on the screen:
  // (2, 1, -13) gives k = 0.1 and (0.2, 0.1, -1.3). The sight's size then doesn't depend on the
  // boss's distance.
  const float k = -1.3f / view.z;
  const Matrix4& to_world = GetCameraToWorldMatrix();
  const Vec3 near{view.x * k, view.y * k, -1.3f};
  Vec3 world{};
  world.x =
      near.x * to_world.m[0][0] + near.y * to_world.m[1][0] + near.z * to_world.m[2][0] + to_world.m[3][0];
  world.y =
      near.x * to_world.m[0][1] + near.y * to_world.m[1][1] + near.z * to_world.m[2][1] + to_world.m[3][1];
  world.z =
      near.x * to_world.m[0][2] + near.y * to_world.m[1][2] + near.z * to_world.m[2][2] + to_world.m[3][2];
  // The model changes from frame to frame while the sight closes in, so its bank is loaded before
  // the draw.
  LoadModelBankAndWait(sight_model);
  DrawModelAt(sight_model, Facing(world, 0, sight_scale, sight_scale, sight_scale));
}

// ----- Lights and camera ---------------------------------------------------------

void Boss5Task::RaiseBossLight(int frames, float range) {
  // Meant to be called once a frame: it counts its own calls and makes no level-0 test. Coming
  // from another operation it restarts at step 0 but keeps the present brightness.
  BossLight& light = boss_light;
  if (light.op != 1) {
    light.op = 1;
    light.step = 0;
  }
  const int n = std::max(1, ScaleFrames50Hz(frames));
  switch (light.step) {
    case 0:
      EnableSceneLight(true, kBossLight);
      // The deltas cover the whole way from zero, so a light that is already partly up reaches its
      // limits early and the min calls hold it there. The frame count is fixed here, and later
      // values of `frames` have no effect on this ramp.
      light.diffuse_delta = 1.0f / static_cast<float>(n);
      light.specular_delta = 2.0f / static_cast<float>(n);
      light.range_delta = range / static_cast<float>(n);
      light.frames = n;
      light.calls = 0;
      light.step = 1;
      [[fallthrough]];
    case 1:
      light.diffuse = std::min(1.0f, light.diffuse + light.diffuse_delta);
      light.specular = std::min(2.0f, light.specular + light.specular_delta);
      light.range = std::min(range, light.range + light.range_delta);
      if (++light.calls >= light.frames) light.step = 2;
      break;
    default:
      // Sets the exact end values, clearing the rounding left by the sums. Later calls still move
      // the light along with the boss.
      light.diffuse = 1.0f;
      light.specular = 2.0f;
      light.range = range;
      break;
  }
  SetLightDiffuse(kBossLight, light.diffuse, light.diffuse, light.diffuse);
  SetLightSpecular(kBossLight, light.specular, light.specular, light.specular);
  SetLightRange(kBossLight, light.range, 1.0f, 0.0f, 0.0f);
  SetLightPosition(kBossLight, position.x, position.y - 10.0f, position.z);
}

void Boss5Task::LowerBossLight(int frames) {
  BossLight& light = boss_light;
  if (light.op != 2) {
    light.op = 2;
    light.step = 0;
  }
  const int n = std::max(1, ScaleFrames50Hz(frames));
  switch (light.step) {
    case 0:
      // Unlike the raise, the deltas come from the present values, so all three reach zero
      // together: a range of 300 over 30 calls loses 10 a call.
      light.diffuse_delta = light.diffuse / static_cast<float>(n);
      light.specular_delta = light.specular / static_cast<float>(n);
      light.range_delta = light.range / static_cast<float>(n);
      light.frames = n;
      light.calls = 0;
      light.step = 1;
      [[fallthrough]];
    case 1:
      light.diffuse = std::max(0.0f, light.diffuse - light.diffuse_delta);
      light.specular = std::max(0.0f, light.specular - light.specular_delta);
      light.range = std::max(0.0f, light.range - light.range_delta);
      // The last call runs on into the final case, so the light is zeroed and switched off in the
      // same call.
      if (++light.calls < light.frames) break;
      light.step = 2;
      [[fallthrough]];
    default:
      light.diffuse = light.specular = light.range = 0.0f;
      EnableSceneLight(false, kBossLight);
      break;
  }
  SetLightDiffuse(kBossLight, light.diffuse, light.diffuse, light.diffuse);
  SetLightSpecular(kBossLight, light.specular, light.specular, light.specular);
  SetLightRange(kBossLight, light.range, 1.0f, 0.0f, 0.0f);
  SetLightPosition(kBossLight, position.x, position.y - 10.0f, position.z);
}

void Boss5Task::GlideCameraEye(int frames, const Vec3& point) {
  // `frames` and `point` are read only in step 0. A finished glide stays in step 3 and does
  // nothing, so the step must be 0 again before a new one can start.
  switch (glide.step) {
    case 0: {
      glide.frames = std::max(1, ScaleFrames50Hz(frames));
      Vec3 d{};
      KzVec3Sub(GetCameraPos(), point, &d);
      const float n = static_cast<float>(glide.frames);
      glide.delta = {d.x / n, d.y / n, d.z / n};
      glide.step = 1;
      [[fallthrough]];
    }
    case 1: {
      // Adds the delta to wherever the eye is now, so a change made to it elsewhere during the
      // glide is kept.
      const Vec3 eye = GetCameraPos();
      SetCameraPos(Vec3{eye.x + glide.delta.x, eye.y + glide.delta.y, eye.z + glide.delta.z});
      if (Boss5AtLevel0() && --glide.frames <= 0) {
        glide.step = 3;
        glide.delta = Vec3{};
      }
      break;
    }
    default:
      break;
  }
}

Vec3 Boss5Task::OrbitPoint(float time) const {
  float p[3] = {0.0f, 0.0f, 0.0f};
  // Without a pose the boss's own position is returned, so a caller moving to the result stays in
  // place.
  if (!EvalPathPose(orbit_track, time, p, nullptr)) return position;
  Matrix4 m = kIdentityMatrix;
  MatrixRotateZ(static_cast<Angle16>(orbit_roll), &m);
  // Applies only the X and Y part of the roll, since a turn about Z leaves the third coordinate as
  // it is.
  return {p[0] * m.m[0][0] + p[1] * m.m[1][0], p[0] * m.m[0][1] + p[1] * m.m[1][1], p[2]};
}

Vec3 Boss5Task::OrbitPointAhead(int frames) const {
  // The orbit's time wraps at 400: time 390 at speed 2 looks 10 frames ahead to 410, which is 10.
  // fmod keeps the sign, so the sum should not be negative.
  return OrbitPoint(std::fmod(orbit_time + orbit_speed * static_cast<float>(frames), 400.0f));
}

void Boss5Task::SettleSpin() {
  Boss5FightState& fight = GetBoss5FightState();
  const int divisor = Is50HzMode ? 7 : 9;
  // Integer division soon brings the speeds to zero: 0x400 by 9 goes 113, 12, 1, 0. That matters
  // because Ctrl keeps adding them to the angles that are turned to rest here.
  for (std::int32_t& speed : fight.spin_speeds) speed /= divisor;
  static constexpr std::int32_t kRest[3] = {0, 0x4000, 0xC000};
  const std::int32_t step = static_cast<std::int32_t>(256.0f / FrameFactor());
  for (std::size_t i = 0; i < 3; ++i) {
    // An angle already within about 0x100 of rest is left alone, so the body may settle slightly
    // off the exact value.
    if (!IsAngleNear(fight.spin_angles[i], kRest[i], 0x100))
      fight.spin_angles[i] = TurnAngleToward(fight.spin_angles[i], kRest[i], step);
  }
}

}  // namespace kwal
