/*
 * Forwards each camera question to its installed function pointer, testing the two pointers
 * separately, so a half-filled set still answers one.
 */
#include "render3d/camera_view.h"

namespace kwal {
namespace {

CameraViewQueries g_queries;

}  // namespace

void SetCameraViewQueries(const CameraViewQueries& queries) { g_queries = queries; }

Vec3 GetCameraViewPosition() { return g_queries.position != nullptr ? g_queries.position() : Vec3{}; }

const Matrix4& GetCameraViewToWorldMatrix() {
  return g_queries.camera_to_world != nullptr ? g_queries.camera_to_world() : kIdentityMatrix;
}

}  // namespace kwal
