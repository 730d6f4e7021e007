/*
 * Moves a hanging chain one step at a time, from the root down. The forces worked out in one step
 * move the nodes in the next, so Step carries state between calls in each node's force, velocity
 * and flags. AttachRoot places node 0 from the current matrix, and Setup lays the other nodes out
 * below it, so the root has to be placed before Setup if the chain is to start under it.
 */
#include "world/rope/yarn_base.h"

#include <cmath>

#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

constexpr float kGravity = 98.0665f / 60.0f / 60.0f;
constexpr float kVelocityChangeLimit = 1.0f;

Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Scale(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Length(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

}  // namespace

YarnBase::YarnBase(std::int32_t node_count)
    : nodes(static_cast<std::size_t>(node_count > 0 ? node_count : 0)) {}

void YarnBase::Setup(float setup_spare, float limit, float segment_length, float node_damping,
                     float node_spare, float mass, float gravity, float drag) {
  spare = setup_spare;
  speed_limit = limit;
  damping = node_damping;
  gravity_factor = gravity;
  drag_factor = drag;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    YarnNode& node = nodes[i];
    // Index order matters, as each node builds on the one above: root y 100 and segment length 10
    // give 90, then 80.
    if (i > 0) {
      const YarnNode& above = nodes[i - 1];
      node.position = {above.position.x, above.position.y - segment_length, above.position.z};
      node.start_position = node.position;
      node.angles = nodes[0].angles;
    }
    node.unused = {};
    node.rest_length = segment_length;
    node.spare = node_spare;
    node.mass = mass;
  }
}

void YarnBase::AttachRoot() {
  if (nodes.empty()) return;
  const Matrix4& m = *KzGetCurrentMatrix();
  nodes[0].position = {m.m[3][0], m.m[3][1], m.m[3][2]};
  const EulerAngles angles = MatrixToAnglesYXZ();
  nodes[0].angles = {angles.x, angles.y, angles.z};
}

std::int32_t YarnBase::ConstrainNode(YarnNode&) { return 0; }

std::int32_t YarnBase::Step() {
  if (TimeSlowGate() == 0) return 0;
  for (YarnNode& node : nodes) {
    node.start_position = node.position;
    node.start_velocity = node.velocity;
  }
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    YarnNode& p = nodes[i - 1];
    YarnNode& n = nodes[i];
    // The force is the one left by the last step. Its gravity part was multiplied by the mass, so
    // the division cancels that and heavy and light nodes fall alike.
    n.velocity = Scale(Add(n.velocity, Scale(n.force, 1.0f / n.mass)), damping);
    const float speed = Length(n.velocity);
    if (speed > speed_limit) n.velocity = Scale(n.velocity, speed_limit / speed);
    const Vec3 change = Sub(n.velocity, n.start_velocity);
    const float change_length = Length(change);
    // Measured from the velocity at the start of the step: from rest, a wanted 4 along one axis
    // becomes 1.
    if (change_length > kVelocityChangeLimit) {
      n.velocity = Add(n.start_velocity, Scale(change, kVelocityChangeLimit / change_length));
    }
    n.position = Add(n.position, n.velocity);
    const bool held = (ConstrainNode(n) & 1) != 0;

    const Vec3 d = Sub(n.position, p.position);
    const float length = Length(d);
    const float t = (length - n.rest_length) * 0.5f;
    // With length 12 and rest length 10, t is 1 and the two ends are drawn together by a force of
    // 12. n.force is overwritten before the next pass of the loop adds that node's pull to it
    // through p.
    p.force = Add(p.force, Scale(d, t));
    n.force = Scale(d, -t);
    n.force.y -= kGravity * n.rest_length * n.mass * gravity_factor;
    if (held) {
      // The pull back toward the step's starting point begins with the second held step in a row;
      // the first only sets the flag.
      if ((n.flags & kYarnNodeHeld) != 0) {
        n.force = Add(n.force, Scale(Sub(n.start_position, n.position), n.mass * drag_factor));
      } else {
        n.flags |= kYarnNodeHeld;
      }
    } else {
      n.flags &= ~kYarnNodeHeld;
    }

    // Two nodes in one place have no direction between them: the node then
    // hangs straight below the one before it.
    const Vec3 s = length > 0.0f ? Scale(d, n.rest_length / length) : Vec3{0.0f, -n.rest_length, 0.0f};
    // The angles that turn the node's axis (+Y) onto the segment.
    const AnglePair xz = VecToAnglesXFromY(s.x, s.y, s.z);
    n.angles[0] = xz.first;
    n.angles[2] = xz.second;
    // The pop gives the caller its own matrix back, so the angles must be read before it.
    KzPushIdentity();
    KzRotateX(static_cast<Angle16>(n.angles[0]));
    KzRotateZ(static_cast<Angle16>(n.angles[2]));
    KzRotateX(static_cast<Angle16>(-0x4000));
    const EulerAngles angles = MatrixToAnglesYXZ();
    KzPopMatrix();
    n.angles = {angles.x, angles.y, angles.z};
    n.position = Add(p.position, s);
  }
  return count();
}

}  // namespace kwal
