/*
 * Turns a path and a time along it into a chain of segments and draws them. The owner fills base
 * and calls SetPath, Grow poses the chain up to a time, and Draw reads the result. Slots below
 * segment_count are the body, slot segment_count is the tip, and length 0 marks a slot that is not
 * drawn. The path sampler and the length source are shared by all chains.
 */
#include "boss/boss3/tentacle_path.h"

#include <algorithm>
#include <cmath>

#include "app/models/model_banks.h"
#include "boss/boss3/camera_path_length.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_path_eval.h"

namespace kwal {
namespace {

TentacleTrackEval g_eval = &EvalPathPose;
TentacleTrackLength g_length = &CameraPathLength;

constexpr float kAngleToRadians = 6.28318530718f / 65536.0f;

float Sin16(float angle) { return std::sin(angle * kAngleToRadians); }

}  // namespace

// Null brings back the default, here and in the length setter, so both pointers can be called
// without a test.
void SetTentacleTrackEval(TentacleTrackEval eval) { g_eval = eval != nullptr ? eval : &EvalPathPose; }
void SetTentacleTrackLength(TentacleTrackLength length) {
  g_length = length != nullptr ? length : &CameraPathLength;
}

void TentaclePathClass::SetKind(int kind) {
  draw_kind = static_cast<std::int16_t>(kind);
  path_id = 0;
  grown = 0.0f;
  segment_count = 1;
}

void TentaclePathClass::SetPath(int path) {
  path_id = static_cast<std::int16_t>(path);
  // Capped because the segment array has a fixed size. The resets below make the next Grow start
  // from slot 0.
  path_length = std::min(g_length(path), kTentacleMaxTime);
  segment_count = 1;
  grown = 0.0f;
}

// Poses the chain up to time t. At 2.5 steps, last is 2: slots 0 to 2 sit at whole steps, slot 3
// is the tip at t itself, and segment_count becomes 3.
void TentaclePathClass::Grow(float t, std::int32_t yaw_offset, float fixed_from) {
  t = std::clamp(t, 0.0f, kTentacleMaxTime);
  const int last = static_cast<int>(t / kTentacleSegmentStep);
  // A growing chain resumes at its last body segment and keeps the earlier positions. One that
  // shrinks or stays the same is posed from the start.
  const int first = t > grown ? std::max(0, segment_count - 1) : 0;
  // Segments before this index keep the angles the path gave them instead of being aimed at the
  // next; 0 aims them all.
  const int fixed = static_cast<int>(fixed_from / kTentacleSegmentStep);

  // The base frame turned by the yaw offset.
  KzPushIdentity();
  KzTranslate(base.position.x, base.position.y, base.position.z);
  RotateZYX(static_cast<Angle16>(base.angle_x), static_cast<Angle16>(base.angle_y),
            static_cast<Angle16>(base.angle_z));
  KzRotateY(static_cast<Angle16>(yaw_offset));
  auto pose_at = [&](float time, TentacleSegment& out) {
    float p[3] = {};
    std::int32_t a[3] = {};
    // A failed sample leaves the segment as it was.
    if (!g_eval(path_id, time, p, a)) return false;
    KzTransformPoint(Vec3{p[0], p[1], p[2]}, &out.position);
    out.angle_x = a[0];
    out.angle_y = a[1] + yaw_offset;
    out.angle_z = a[2];
    return true;
  };
  for (int i = std::min(first, last); i <= last; ++i)
    pose_at(kTentacleSegmentStep * static_cast<float>(i), segments[static_cast<std::size_t>(i)]);
  TentacleSegment& tip = segments[static_cast<std::size_t>(last + 1)];
  pose_at(t, tip);
  TentacleSegment ahead = tip;
  // Looks one step past the tip to find its heading, only while that is still on the path. It must
  // run before the pop, since pose_at uses the base matrix.
  const bool has_ahead = t + kTentacleSegmentStep <= path_length && pose_at(t + kTentacleSegmentStep, ahead);
  KzPopMatrix();

  // Each segment points at the next.
  for (int i = 0; i <= last; ++i) {
    TentacleSegment& s = segments[static_cast<std::size_t>(i)];
    const TentacleSegment& n = segments[static_cast<std::size_t>(i + 1)];
    const Vec3 d{n.position.x - s.position.x, n.position.y - s.position.y, n.position.z - s.position.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    s.length = length;
    // Two segments at the same point give no direction, so the existing angles stay.
    if (i >= fixed || length <= 0.0f) continue;
    const YawPitch yp = VecToYawPitch(d.x, d.y, d.z);
    s.angle_x = yp.pitch;
    s.angle_y = yp.yaw;
    s.angle_z = 0;
  }
  const Vec3 d{ahead.position.x - tip.position.x, ahead.position.y - tip.position.y,
               ahead.position.z - tip.position.z};
  const float step = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Near the path's end, or when the step ahead is too short to aim by, the tip copies the last
  // body segment.
  if (has_ahead && step >= 0.05f) {
    const YawPitch yp = VecToYawPitch(d.x, d.y, d.z);
    tip.angle_x = yp.pitch;
    tip.angle_y = yp.yaw;
    tip.angle_z = 0;
  } else {
    const TentacleSegment& previous = segments[static_cast<std::size_t>(last)];
    tip.angle_x = previous.angle_x;
    tip.angle_y = previous.angle_y;
    tip.angle_z = previous.angle_z;
  }
  tip.length = 1.0f;
  for (int i = last + 2; i < kTentacleSegmentCapacity; ++i)
    segments[static_cast<std::size_t>(i)].length = 0.0f;
  // Stored last, because the start index above is worked out from the previous values.
  grown = t;
  segment_count = last + 1;
}

const TentacleSegment& TentaclePathClass::Tip() const {
  return segments[static_cast<std::size_t>(std::clamp(segment_count, 0, kTentacleSegmentCapacity - 1))];
}

void TentaclePathClass::Draw(int phase, float limit) const {
  if (draw_kind == kChainRoot) {
    // A root is lit from straight above by one white light alone, whatever
    // lights the scene, so it reads the same on every route.
    BackupSceneLights();
    SetLightEnableFlag(0, true);
    SetLightType(0, kLightDirectional);
    SetLightDiffuse(0, 1.0f, 1.0f, 1.0f);
    SetLightAmbient(0, 0.0f, 0.0f, 0.0f);
    SetMainLightDirection({0.0f, -1.0f, 0.0f});
    ApplySceneLight(0);
    DrawSegments(phase, limit);
    RestoreSceneLights();
    return;
  }
  DrawSegments(phase, limit);
}

void TentaclePathClass::DrawSegments(int phase, float limit) const {
  // One more than segment_count, to take in the tip.
  int count = std::min(segment_count + 1, kTentacleSegmentCapacity);
  if (draw_kind == kChainTongue) {
    // Only tongues are cut short: a limit of 3.5 steps shows 3 segments, and one below a single
    // step shows them all.
    const int shown = static_cast<int>(limit / kTentacleSegmentStep);
    if (shown > 0) count = std::min(count, shown);
  }
  for (int i = 0; i < count; ++i) {
    const TentacleSegment& s = segments[static_cast<std::size_t>(i)];
    if (s.length <= 0.0f) continue;
    KzPushIdentity();
    KzTranslate(s.position.x, s.position.y, s.position.z);
    RotateZYX(static_cast<Angle16>(s.angle_x), static_cast<Angle16>(s.angle_y),
              static_cast<Angle16>(s.angle_z));
    std::int32_t model = kTentacleSegmentModel;
    const float fi = static_cast<float>(i);
    if (draw_kind == kChainRoot) {
      KzTranslate(0.0f, -0.1f, 2.5f);
      KzScale(0.3f, 0.45f, s.length * 0.25f * 0.3f);
      model = kRootSegmentModel;
    } else if (draw_kind == kChainTongue) {
      const float w0 = Sin16(static_cast<float>(phase % 256) * 512.0f - fi * 4096.0f);
      // Positive only near the wave's peaks, where the width rises from 0.8 to 0.9. The bulge
      // moves one segment along every 8 counts of phase.
      const float w = 4.0f * w0 * w0 - 3.9f;
      const float c = w > 0.0f ? w + 0.8f : 0.8f;
      KzScale(c, c, s.length * 0.125f);
      model = kTongueSegmentModel;
    } else {
      const float w0 = Sin16(static_cast<float>(phase) * 512.0f - fi * 4096.0f);
      // The fourth power makes the bulge narrower than the tongue's, rising from 1.0 to 1.3 at its
      // peak.
      const float w = 8.0f * w0 * w0 * w0 * w0 - 7.7f;
      const float c = w > 0.0f ? w + 1.0f : 1.0f;
      // A segment of length 4 is drawn at scale 1 along z.
      KzScale(c, c, s.length * 0.25f);
    }
    Matrix4 world{};
    KzGetMatrix(&world);
    KzPopMatrix();
    DrawModelAt(model, world);
  }
}

}  // namespace kwal
