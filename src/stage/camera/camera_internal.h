#pragma once
// Shared by the camera's files: the jobs and the small helpers they use.

#include "engine/math_types.h"
#include "stage/camera/camera_task.h"

namespace kwal {

// Camera command types.
inline constexpr int kCommandFollowPath = 16;
inline constexpr int kCommandSpeed = 17;
inline constexpr int kCommandBlendFrames = 18;
inline constexpr int kCommandTurnTable = 19;
inline constexpr int kCommandPreset = 48;
inline constexpr int kCommandPathMove = 64;
inline constexpr int kCommandGlide = 112;

void CameraIdleJob(CameraTask& camera, int slot);

// Row-vector transform of a point (translation in row 3).
Vec3 TransformByMatrix(const Matrix4& m, const Vec3& p);
// The pitch and yaw of a camera at `position` looking at `target`;
// unchanged when the two coincide.
void LookAnglesToward(const Vec3& target, const Vec3& position, int* pitch, int* yaw);
void SaveSlotPose(CameraSlot& slot);
// The proximity control's speed change, while its switch is on.
void StepProximityIfOn(CameraSlot& slot);

}  // namespace kwal
