#pragma once
// Perspective projections. Both multiply the current matrix by the projection
// (current := P x current); the camera selects the projection stack around
// them. The matrices are right-handed with the camera looking down -z; the
// render core converts them for the device.

#include <cstdint>

namespace kwal {

// The far plane of KzSetPerspectiveGL. The camera code owns the value
// (SetCameraFarClip, the event script); game initialisation and every scene
// change set 3000.
extern float CameraFarClip;

// fov is a 16-bit angle; half of it (an arithmetic shift) gives
// e = 1 / KzTan(fov / 2). P: m00 = e / aspect, m11 = e,
// m22 = far / (near - far), m23 = -1, m32 = near far / (near - far).
void KzSetPerspective(std::int32_t fov, float aspect, float near_plane, float far_plane);
// The GL-style form with far = CameraFarClip: m00 = e, m11 = e aspect,
// m22 = (near + far) / (near - far), m23 = -1, m32 = 2 near far / (near - far).
void KzSetPerspectiveGL(std::int32_t fov, float aspect, float near_plane);

}  // namespace kwal
