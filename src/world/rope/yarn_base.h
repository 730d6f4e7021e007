#pragma once
// `YarnBase`: a hanging chain of nodes. Node 0 is carried by its owner
// (set from the current matrix); each further node swings under gravity
// with damping, is held at exactly its rest length from the node before it,
// and takes three angles along its segment. The velocity of a node changes
// by at most 1 per step, so a root that jumps far does not fling the chain.
// A derived class may hold nodes in place through `ConstrainNode`.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math_types.h"

namespace kwal {

struct YarnNode {
  Vec3 position{};
  Vec3 start_position{};
  std::array<std::int32_t, 3> angles{};
  Vec3 velocity{};
  Vec3 start_velocity{};
  Vec3 force{};
  Vec3 unused{};
  float rest_length = 0.0f;
  float spare = 0.0f;
  float mass = 0.0f;
  std::uint32_t flags = 0;  // bit 0: held on the last step
};

inline constexpr std::uint32_t kYarnNodeHeld = 1;

class YarnBase {
 public:
  explicit YarnBase(std::int32_t node_count);
  virtual ~YarnBase() = default;

  void Setup(float spare, float speed_limit, float segment_length, float damping, float node_spare,
             float mass, float gravity_factor, float drag_factor);
  // Node 0 from the current matrix: its translation and its angles.
  void AttachRoot();
  // One step: 0 when the time-slow gate held everything still, else the
  // node count.
  std::int32_t Step();

  // Bit 0: the node is held this step.
  virtual std::int32_t ConstrainNode(YarnNode& node);

  std::int32_t count() const { return static_cast<std::int32_t>(nodes.size()); }

  std::vector<YarnNode> nodes;
  float spare = 0.0f;
  float speed_limit = 0.0f;
  float gravity_factor = 0.0f;
  float drag_factor = 0.0f;
  float damping = 0.0f;
};

}  // namespace kwal
