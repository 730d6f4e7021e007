/*
 * Plays timed cut scenes on a fence and a door, and keeps looping spirit lights at fixed spots.
 * The two cuts wait for the record's start point, then step a state number as their timer passes
 * fixed limits; ctrl picks the model and advances the effect, and disp draws what the state calls
 * for. In all three tasks the end point is tested first and releases the effect instances before
 * the task is killed.
 */
#include "world/props/st3_cuts.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "engine/matrix_stack.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "stage/camera/camera_task.h"
#include "stage/time_slow.h"
#include "world/camera_point.h"
#include "world/props/prop_support.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

constexpr std::size_t kPosition = 4;
constexpr std::size_t kAngleX = 16;
constexpr std::size_t kAngleY = 20;
constexpr std::size_t kAngleZ = 24;
constexpr std::size_t kStart = 32;
constexpr std::size_t kEnd = 40;

// One frame of a prop's timer, held back by time-slow.
void Advance(float& timer) {
  // At a TimeScale of 2 a frame adds 0.5; a scale of zero or less counts as 1, which avoids
  // dividing by zero. A closed gate adds nothing.
  if (TimeSlowGate() != 0) timer += 1.0f / (TimeScale > 0.0f ? TimeScale : 1.0f);
}

Angle16 BodyAngle(const PutBody& body, std::size_t offset) { return static_cast<Angle16>(body.Int(offset)); }

// The placement turned about Y, then X, then Z.
Matrix4 PlacementYXZ(const PutBody& body) {
  // Each turn is applied on top of the last, so changing the order changes the pose.
  Matrix4 m = TranslationTo(body.Position(kPosition));
  MatrixRotateY(BodyAngle(body, kAngleY), &m);
  MatrixRotateX(BodyAngle(body, kAngleX), &m);
  MatrixRotateZ(BodyAngle(body, kAngleZ), &m);
  return m;
}

struct Spot {
  Vec3 place;
  Angle16 x, y, z;
};
constexpr Spot kSpots[kSpiritSpotCount] = {
    {{-195.64f, -39.79f, -329.68f}, 41421, 58360, 0},
    {{-255.28f, -54.17f, -368.719f}, 53183, 37338, 63577},
    {{-184.806f, -23.7f, -404.96f}, 24451, 12810, 65214},
    {{-119.07f, -35.56f, -380.45f}, 38653, 14200, 60283},
    {{-99.87f, -40.56f, -408.4f}, 47343, 10589, 57289},
    {{-234.28f, -30.8f, -327.49f}, 45611, 542, 1066},
    {{-117.38f, -53.12f, -441.86f}, 17316, 1270, 32924},
};
constexpr Vec3 kGlowPlace{-177.536f, -57.007f, -385.754f};

}  // namespace

// Only x and z in camera space are needed, so height is ignored. With a projection scale of 240
// and z = -100 the limit is 100 * 320 / 240 + 10, about 143.3; the 10 keeps lights whose centre is
// just outside the edge.
bool IsInHorizontalView(const Matrix4& view, float projection_scale, const Vec3& p) {
  const float x = p.x * view.m[0][0] + p.y * view.m[1][0] + p.z * view.m[2][0] + view.m[3][0];
  const float z = p.x * view.m[0][2] + p.y * view.m[1][2] + p.z * view.m[2][2] + view.m[3][2];
  if (z > 0.0f || projection_scale <= 0.0f) return false;
  return std::fabs(x) < std::fabs(z) * 320.0f / projection_scale + 10.0f;
}

TST3KanaamiCut::TST3KanaamiCut(const PutBody& record) : body(record) { effect.Setup(kFenceCutEffect); }

// The states run 0, 2, 3, 4, 5: waiting, cutting, holding the last cut model, falling, at rest.
// The timer keeps counting from the start point, so the limits 46, 82 and 91 are all measured from
// there.
void TST3KanaamiCut::ctrl() {
  if (IsCameraAtPathPoint(body.Point(kEnd))) {
    effect.ReleaseInstances();
    KillSelf();
    return;
  }
  if (state == 0) {
    if (!IsCameraAtPathPoint(body.Point(kStart))) return;
    state = 2;
  }
  Advance(timer);
  if (state == 2) {
    if (timer < 46.0f) {
      Advance(second_timer);
      // Each model lasts two timer units: 45 / 2 truncates to 22, giving model 3222 as the last.
      model = kFenceCutFirstModel + static_cast<std::int32_t>(second_timer / 2.0f);
      effect.AdvanceOnce(1.0f);
      effect.Step();
      return;
    }
    state = 3;
    // The falling models count from zero again; without this the first one would be far past 3190.
    second_timer = 0.0f;
  }
  if (state == 3 && timer >= 82.0f) state = 4;
  if (state == 4) {
    if (timer < 91.0f) {
      Advance(second_timer);
      model = kFenceFallFirstModel + static_cast<std::int32_t>(second_timer / 2.0f);
      return;
    }
    state = 5;
  }
  if (state == 5) model = kFenceFallFirstModel + 9;
}

void TST3KanaamiCut::disp() {
  if (state == 0) return;
  DrawModelAt(model, PlacementYXZ(body));
  if (state != 2) return;
  // The sparks have their own fixed position and take only the Y turn from the record.
  Matrix4 m = TranslationTo({-390.0444f, -4.194f, -384.5742f});
  MatrixRotateY(BodyAngle(body, kAngleY), &m);
  KzLoadMatrix(&m);
  effect.Draw();
}

TST3DoorCut::TST3DoorCut(const PutBody& record) : body(record), animation(kDoorCutAnimation) {
  effect.Setup(kDoorCutEffect);
}

// State 1 waits until the timer reaches 7, state 2 swaps cut models until 82, state 3 holds the
// last of them until 100, state 4 plays the fall until 161, and state 5 keeps its final pose.
void TST3DoorCut::ctrl() {
  if (IsCameraAtPathPoint(body.Point(kEnd))) {
    effect.ReleaseInstances();
    KillSelf();
    return;
  }
  if (state == 0) {
    if (!IsCameraAtPathPoint(body.Point(kStart))) return;
    state = 1;
  }
  Advance(timer);
  if (state == 1 && timer >= 7.0f) state = 2;
  if (state == 2) {
    if (timer < 82.0f) {
      Advance(second_timer);
      // One model per timer unit here, not one per two as with the fence.
      model = kDoorCutFirstModel + static_cast<std::int32_t>(second_timer);
      effect.AdvanceOnce(1.0f);
      effect.Step();
      return;
    }
    state = 3;
  }
  if (state == 3 && timer >= 100.0f) state = 4;
  if (state == 4) {
    if (timer < 161.0f) {
      animation.AdvanceTime(1.0f);
      return;
    }
    state = 5;
  }
}

void TST3DoorCut::disp() {
  const Matrix4 placement = PlacementYXZ(body);
  // The frame is drawn in every state, even before the start point is reached.
  DrawModelAt(kDoorCutFrameModel, placement);
  if (state == 2 || state == 3) {
    Matrix4 m = placement;
    MatrixTranslate(&m, -0.2136f, -5.6177f, 40.5111f);
    DrawModelAt(model, m);
    if (state == 2) {
      KzLoadMatrix(&m);
      effect.Draw();
    }
  } else if (state >= 4) {
    KzLoadMatrix(&placement);
    animation.DrawCurrent();
  }
}

TST3Reiki::TST3Reiki(const PutBody& record) : body(record) {
  light.Setup(kSpiritLightEffect);
  glow.Setup(kSpiritGlowEffect);
}

void TST3Reiki::ctrl() {
  if (IsCameraAtPathPoint(body.Point(kEnd))) {
    light.ReleaseInstances();
    glow.ReleaseInstances();
    KillSelf();
    return;
  }
  // The light is advanced once per frame however many spots draw it, so the spots share the same
  // phase.
  light.AdvanceLoop(1.0f);
  light.Step();
  glow.AdvanceLoop(1.0f);
  glow.Step();
}

void TST3Reiki::disp() {
  const CameraTask* camera = GetCameraTask();
  // Without a camera the view test cannot be made, so the spot lights are skipped; the glow below
  // is still drawn.
  if (camera != nullptr) {
    const CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
    const float half_view = slot.field_of_view * 0.5f * 3.14159265f / 180.0f;
    // Half the screen height over the tangent of half the view angle: 90 degrees gives 240, and 60
    // degrees about 415.7.
    const float projection_scale = 240.0f / std::tan(half_view);
    for (const Spot& spot : kSpots) {
      if (!IsInHorizontalView(slot.view, projection_scale, spot.place)) continue;
      Matrix4 m = TranslationTo(spot.place);
      MatrixRotateZYX(spot.z, spot.y, &m, spot.x);
      KzLoadMatrix(&m);
      light.Draw();
    }
  }
  const Matrix4 glow_place = TranslationTo(kGlowPlace);
  KzLoadMatrix(&glow_place);
  glow.Draw();
}

}  // namespace kwal
