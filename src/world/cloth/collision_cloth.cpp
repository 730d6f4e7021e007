/*
 * Steps a cloth that drapes over a body. The colliders are moved to the bone before the first
 * test; each free vertex then advances by its velocity and is tested along the way from `previous`
 * to `current`. The whole sheet is next pushed out of a sphere fixed to the bone and relaxed, and
 * a second pass settles places and velocities. `collided_` joins the two passes, telling the
 * second which vertices a hit has already dealt with.
 */
#include "engine/direction_angles.h"
#include "engine/vector_math.h"
#include "world/cloth/cloth_solvers.h"

namespace kwal {
namespace {

constexpr float kRunawaySpeed = 2.0f;
constexpr float kContactLift = 0.1f;
constexpr Vec4 kSphereCentre = {0.0f, 0.47f, 0.18f, 1.0f};
constexpr float kSphereRadius = 0.74f;

// A quarter turn about the contact normal's own frame: the velocity is
// turned along the surface instead of into it.
Matrix4 DeflectionAbout(const Vec4& normal) {
  const YawPitch angles = VecToYawPitch(normal.x, normal.y, normal.z);
  Matrix4 m = kIdentityMatrix;
  // The turns after the quarter turn mirror those before it and undo them, so their order matters;
  // with yaw and pitch at 0 a plain quarter turn about z remains.
  MatrixRotateX(static_cast<Angle16>(-angles.pitch), &m);
  MatrixRotateY(static_cast<Angle16>(-angles.yaw), &m);
  MatrixRotateZ(static_cast<Angle16>(0x4000), &m);
  MatrixRotateY(static_cast<Angle16>(angles.yaw), &m);
  MatrixRotateX(static_cast<Angle16>(angles.pitch), &m);
  return m;
}

}  // namespace

CClothSetNormalWithCollision::CClothSetNormalWithCollision(const ClothShape& shape_tables, float damping_factor,
                                                           std::unique_ptr<ClothColliderSet> colliders)
    : ClothSheet(shape_tables, damping_factor), colliders_(std::move(colliders)), collided_(vertex_count(), false) {}

void CClothSetNormalWithCollision::CollideWithBody(std::size_t i) {
  Vec4 contact, facing;
  if (colliders_->Collide(previous[i], current[i], &contact, &facing) == 0) {
    collided_[i] = false;
    return;
  }
  current[i] = {contact.x + facing.x * kContactLift, contact.y + facing.y * kContactLift,
                contact.z + facing.z * kContactLift, contact.w + facing.w * kContactLift};
  Vec4 turned;
  Vec4Transform(&turned, DeflectionAbout(facing), velocity[i]);
  // The turn keeps the speed, so a hit costs just the damping: at 0.9, a speed of 1 becomes 0.9.
  velocity[i] = {-turned.x * damping, -turned.y * damping, -turned.z * damping, -turned.w * damping};
  collided_[i] = true;
}

void CClothSetNormalWithCollision::PushOutOfSphere(const Matrix4& bone) {
  Vec4 centre;
  Vec4Transform(&centre, bone, kSphereCentre);
  for (Vec4& point : current) {
    const Vec4 out = {point.x - centre.x, point.y - centre.y, point.z - centre.z, 0.0f};
    const float distance = Vec4Length(out);
    // A vertex at the very centre has no way out; it stays.
    if (distance >= kSphereRadius || distance == 0.0f) continue;
    // A vertex 0.37 from the centre gets a scale of 2 and lands on the surface at 0.74.
    const float scale = kSphereRadius / distance;
    point = {centre.x + out.x * scale, centre.y + out.y * scale, centre.z + out.z * scale, point.w};
  }
}

void CClothSetNormalWithCollision::Simulate(const Matrix4& bone) {
  SwapCopies();
  colliders_->Update(bone);
  for (std::size_t i = 0; i < vertex_count(); ++i) {
    AnchorTo(i, bone);
    if (Pinned(i)) {
      current[i] = anchor[i];
      continue;
    }
    Vec4AddAssign(&current[i], velocity[i]);
    CollideWithBody(i);
  }
  PushOutOfSphere(bone);
  RelaxPolygons();
  for (std::size_t i = 0; i < vertex_count(); ++i) {
    // A vertex that hit keeps its deflected velocity for the next frame; `VerletVelocity` here
    // would overwrite it.
    if (!Pinned(i) && !collided_[i]) {
      if (Vec4Length(velocity[i]) < kRunawaySpeed) {
        BlendToAnchor(i);
        VerletVelocity(i);
      } else {
        SnapPlaceFirst(i);
      }
    }
    UpdateVertexNormal(i);
    previous[i] = current[i];
  }
  WriteMesh(0, shape.mesh_maps[0]);
}

}  // namespace kwal
