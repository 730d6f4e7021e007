/*
 * Builds perspective matrices and multiplies them into the current matrix, so the wanted stack and
 * starting matrix must be set up first.
 */
#include "engine/projection.h"

#include "engine/angle_math.h"
#include "engine/math_types.h"
#include "engine/matrix_stack.h"

namespace kwal {

float CameraFarClip = 3000.0f;

namespace {

// A fov of 0x4000 halves to 0x2000, an eighth turn with tangent 1, so the scale is about 1.
float FocalScale(std::int32_t fov) { return 1.0f / KzTan(static_cast<Angle16>(fov >> 1)); }

}  // namespace

void KzSetPerspective(std::int32_t fov, float aspect, float near_plane, float far_plane) {
  const float e = FocalScale(fov);
  Matrix4 projection = {};
  projection.m[0][0] = e / aspect;
  projection.m[1][1] = e;
  // After the divide by w, depth runs from 0 at the near plane to 1 at the far plane.
  projection.m[2][2] = far_plane / (near_plane - far_plane);
  projection.m[2][3] = -1.0f;
  projection.m[3][2] = near_plane * far_plane / (near_plane - far_plane);
  KzMultMatrix(projection);
}

void KzSetPerspectiveGL(std::int32_t fov, float aspect, float near_plane) {
  const float far_plane = CameraFarClip;
  const float e = FocalScale(fov);
  Matrix4 projection = {};
  projection.m[0][0] = e;
  projection.m[1][1] = e * aspect;
  // Here depth runs from -1 to 1.
  projection.m[2][2] = (near_plane + far_plane) / (near_plane - far_plane);
  projection.m[2][3] = -1.0f;
  projection.m[3][2] = 2.0f * near_plane * far_plane / (near_plane - far_plane);
  KzMultMatrix(projection);
}

}  // namespace kwal
