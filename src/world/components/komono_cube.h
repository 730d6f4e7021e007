#pragma once
// Rigid boxes: eight corner particles moved by Verlet steps, held in shape
// by sixteen distance constraints, clamped to the stage's floor height, with
// the box's axes rebuilt from its edges after each step. `CKomonoCube` is a
// component that also pushes out of its sibling boxes (a sampled
// point-in-box test with bounce and friction responses); `TKomonoCube` is a
// short-lived fragment task that only meets the floor and dies when its
// life runs out (faster while it lies on the floor).
//
// Corners (x, y, z signs of the local corners): 0 (+,-,+), 1 (+,-,-),
// 2 (-,-,-), 3 (-,-,+), 4 (+,+,+), 5 (+,+,-), 6 (-,+,-), 7 (-,+,+).

#include <array>
#include <cstdint>

#include "engine/math_types.h"
#include "world/components/component_tree.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr float kKomonoFriction = 0.985f;
inline constexpr std::int32_t kKomonoFragmentLife = 250;

enum KomonoContact : std::int32_t { kKomonoFree = 0, kKomonoOnFloor = 1, kKomonoPushed = 4 };

// The body the two classes share.
struct KomonoBody {
  KomonoBody(float sx, float sy, float sz);

  // W and P := matrix x L.
  void Place(const Matrix4& m);
  // Rest lengths and bounding radius taken from the placed corners, so a
  // box placed with a scale keeps the scaled shape.
  void TakeShapeFromWorld();
  // Steps 1 to 4 of a frame: contacts cleared, corners predicted, centre,
  // face normals.
  void Predict();
  // Steps 6 to 9: constraints, axes, matrix row 3, velocities.
  void Finish(float gravity);
  // Corners under the floor put on it (contact 1); the corners so put.
  int ClampToFloor(float floor_y);
  // Whether `point` is in this box (on a face counts); the push that moves it
  // out through the nearest face, and that face's normal.
  bool PushOut(const Vec4& point, Vec4* push, Vec4* normal) const;
  bool IsNear(const Vec4& point, float r) const;
  // A response of corner j to a push along `normal`.
  void Respond(int j, const Vec4& normal);
  // The pushes out of another box, in the sampling order.
  void CollideWith(const KomonoBody& other);

  Vec4 centre{0, 0, 0, 0};
  Vec3 size{};
  Matrix4 matrix = kIdentityMatrix;
  float radius = 0.0f;
  std::array<Vec4, 8> local{};
  std::array<Vec4, 8> world{};
  std::array<Vec4, 8> previous{};
  std::array<Vec4, 8> velocity{};
  std::array<Vec4, 8> response{};
  std::array<Vec4, 6> normal{};
  std::array<float, 16> rest{};
  float friction = kKomonoFriction;
  std::array<std::int32_t, 8> response_count{};
  std::array<std::int32_t, 8> contact{};
};

// The stage's floor height as the boxes see it.
float KomonoFloorHeight();
// Gravity per frame.
float KomonoGravity();

class CKomonoCube : public CComponentAdapter {
 public:
  CKomonoCube(IComponent* parent, float sx, float sy, float sz);
  ~CKomonoCube() override;

  void Ctrl() override { Simulate(); }
  virtual void Collide();
  virtual void Simulate();

  KomonoBody body;

 private:
  IIterator* siblings_ = nullptr;
};

class TKomonoCube : public TPutTask {
 public:
  TKomonoCube(float sx, float sy, float sz, const Vec3& position, std::int32_t angle_x, std::int32_t angle_y,
              std::int32_t angle_z, const Vec4& velocity, std::int32_t model);
  void ctrl() override;
  void disp() override;

  KomonoBody body;
  std::int32_t model;
  std::int32_t life = kKomonoFragmentLife;
};

}  // namespace kwal
