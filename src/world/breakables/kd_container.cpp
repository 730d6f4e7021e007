/*
 * Places groups of simulated boxes that can be shot or typed open, and steps them through the
 * component tree. `PutKDContainer` checks the record, then builds a container under the shared
 * root and one `CKDObj` for each valid entry. Control runs down from root to container to box,
 * while removal goes up: a box or container asks its parent to remove it, which destroys it.
 * Nothing may touch the object after that call.
 */
#include "world/breakables/kd_container.h"

#include <cmath>
#include <string>

#include "app/models/model_banks.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/event/event_interpreter.h"
#include "world/breakables/bonus_item_drop.h"
#include "world/breakables/komono_services.h"
#include "world/camera_point.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

constexpr float kKDObjDrawDrop = -3.5f;

struct BoxKind {
  Vec3 size;
  std::int32_t model;
};
constexpr BoxKind kBoxKinds[3] = {
    {{7.5f, 7.5f, 7.5f}, 490},
    {{8.1f, 13.0f, 8.1f}, 426},
    {{7.5f, 8.0f, 10.0f}, 407},
};

CKDRoot* g_kd_root = nullptr;

// Radius of the sphere through the box's corners: a 7.5 cube gives 0.5 * sqrt(168.75), about 6.5.
float HalfDiagonal(const Vec3& s) { return 0.5f * std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z); }

Vec4 Average8(const std::array<Vec4, 8>& p) {
  Vec4 sum{0, 0, 0, 0};
  for (const Vec4& v : p) sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z, sum.w + v.w};
  return {sum.x * 0.125f, sum.y * 0.125f, sum.z * 0.125f, sum.w * 0.125f};
}

// `at` is the start of the record within the body. The two bytes at +34 are not read.
KDObjRecord ReadObjRecord(const PutBody& body, std::size_t at) {
  KDObjRecord r;
  r.kind = body.Int(at);
  r.position = body.Position(at + 4);
  r.scale = body.Position(at + 16);
  r.angle_x = body.Half(at + 28);
  r.angle_y = body.Half(at + 30);
  r.angle_z = body.Half(at + 32);
  r.item = body.Half(at + 36);
  r.second_item = body.Half(at + 38);
  return r;
}

}  // namespace

CKDRoot::CKDRoot(IComponent* parent) : CComponentAdapter(parent) {}

// Clears the shared pointer, so that `GetKDRoot` makes a new root instead of returning a destroyed
// one.
CKDRoot::~CKDRoot() {
  if (g_kd_root == this) g_kd_root = nullptr;
}

CKDContainer::CKDContainer(IComponent* parent, const CameraPoint& end_point)
    : CComponentContainer(parent), end(end_point) {}

// The child count is tested before stepping, so a container whose last box breaks in this call
// goes on the next one. A container put with no boxes goes on its first call.
void CKDContainer::Ctrl() {
  if (!IsCameraAtPathPoint(end) && children().count() > 0) {
    CComponentContainer::Ctrl();
    return;
  }
  // Destroys this container with the boxes it still holds.
  GetParent()->RemoveChild(this);
}

// `kind` indexes `kBoxKinds` already in the initialisers, so it has to be checked before
// construction. The matrix is placed before the body takes its shape from it.
CKDObj::CKDObj(IComponent* parent, const KDObjRecord& r)
    : CKomonoCube(parent, kBoxKinds[r.kind].size.x, kBoxKinds[r.kind].size.y, kBoxKinds[r.kind].size.z),
      colli(HalfDiagonal(kBoxKinds[r.kind].size)),
      record(r),
      model(kBoxKinds[r.kind].model) {
  Matrix4 m = kIdentityMatrix;
  MatrixTranslateVec(r.position, &m);
  MatrixRotateYXZ(r.angle_y, r.angle_x, r.angle_z, &m);
  MatrixScale(&m, r.scale.x, r.scale.y, r.scale.z);
  body.Place(m);
  body.TakeShapeFromWorld();
}

// A shot box is replaced by fragments that carry on its motion, then drops its item. An unbroken
// box is simulated first and its collision object placed after, so that the object follows the new
// centre.
void CKDObj::Ctrl() {
  if (record.item != 0) StepPropWordBox(colli, colli.view_position, &box_placed, true);
  if (IsColliObjShot(colli)) {
    // A single velocity for the fragments is the mean of the eight corner velocities.
    const Vec4 velocity = Average8(body.velocity);
    // The angles are read from the current matrix of the stack, so the body's matrix is loaded
    // there for a moment; the pop restores what the caller had.
    KzPushCurrent();
    KzLoadMatrixFrom(body.matrix);
    const EulerAngles angles = MatrixToAnglesYXZ();
    KzPopMatrix();
    SpawnBoxFragments(body.centre, velocity, angles.x, angles.y, angles.z);
    DropBonusItem(IsSecondDropPlay() ? record.second_item : record.item, body.matrix);
    colli.flags &= ~kColliHitWaits;
    GetParent()->RemoveChild(this);  // destroys this box: nothing may follow
    return;
  }
  Simulate();
  PlaceInCameraSpace(colli, {body.centre.x, body.centre.y, body.centre.z});
}

void CKDObj::Disp() {
  // The offset is applied to a copy, so drawing does not move the simulated body.
  Matrix4 m = body.matrix;
  MatrixTranslateVec({0.0f, kKDObjDrawDrop, 0.0f}, &m);
  DrawModelAt(model, m);
}

// Compares two spheres; just touching is no hit. A hit gives each corner its own random push, so
// the box can turn as well as shift.
int CKDObj::HitTest(float x, float y, float z, float r) {
  const float dx = x - body.centre.x, dy = y - body.centre.y, dz = z - body.centre.z;
  if (!(std::sqrt(dx * dx + dy * dy + dz * dz) < body.radius + r)) return 0;
  for (Vec4& v : body.velocity) {
    v.x += NextRandomFloat() * 0.2f;
    v.y += NextRandomFloat() * 0.2f;
    v.z += NextRandomFloat() * 0.2f;
  }
  return 1;
}

// Callers must allow for null, which is returned while there is no component root.
CKDRoot* GetKDRoot() {
  if (g_kd_root != nullptr) return g_kd_root;
  CComponentRoot* root = GetComponentRoot();
  if (root == nullptr) return nullptr;
  g_kd_root = new CKDRoot(root);
  return g_kd_root;
}

void PutKDContainer(const PutBody& body) {
  // This check must come before the subtraction below, which is unsigned and would wrap for a body
  // shorter than the head.
  if (!body.Holds(kKDHeadSize)) {
    ReportEventFileDamage("a box container's put record is shorter than its head");
    return;
  }
  const std::int32_t count = body.Int(0);
  // Counts whole records only: a body of 100 bytes has room for (100 - 12) / 40 = 2.
  const std::size_t room = (body.bytes().size() - kKDHeadSize) / kKDObjRecordSize;
  if (count < 0 || static_cast<std::size_t>(count) > room) {
    ReportEventFileDamage("a box container's " + std::to_string(count) + " boxes do not fit its put record");
    return;
  }
  CKDRoot* kd_root = GetKDRoot();
  if (kd_root == nullptr) return;
  auto* container = new CKDContainer(kd_root, body.Point(4));
  for (std::int32_t i = 0; i < count; ++i) {
    const KDObjRecord record =
        ReadObjRecord(body, kKDHeadSize + static_cast<std::size_t>(i) * kKDObjRecordSize);
    // Skipping leaves the other boxes in place, since each record's offset comes from `i` and not
    // from the boxes made.
    if (record.kind < 0 || record.kind > 2) {
      ReportEventFileDamage("a box of kind " + std::to_string(record.kind) +
                            " in a box container is left out");
      continue;
    }
    // The new box is reached through its parent container, so no pointer is kept here.
    new CKDObj(container, record);
  }
}

}  // namespace kwal
