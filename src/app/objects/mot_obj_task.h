#pragma once
// The motion-and-model base of animated game objects: a model set, 35 bone
// slots, an actor and two model trees with an instance each, drawn by frame
// parity so that the copy a deferred draw may still use stays untouched.
// The motion playback fills and drives these fields.

#include <cstdint>
#include <memory>

#include "app/objects/mv_obj_task.h"
#include "engine/math_types.h"
#include "render3d/actor_records.h"
#include "render3d/envelope_handle.h"
#include "render3d/node_tree.h"

namespace kwal {

inline constexpr int kMotBoneSlotCount = 35;

// One bone of an animated object.
struct MotBoneSlot {
  std::int32_t model_id;            // model drawn at this bone
  Kz3DEnvelopeHandle* part_handle;  // the selected swappable part, or null
  std::int32_t angles[3];           // current x, y, z (16-bit angle units)
  std::int32_t blend_start[3];      // angles at the start of a blend
  std::int32_t blend_target[3];     // angles of the target key
  Matrix4 world_matrix;             // written each frame
  std::uint32_t words[2];           // 0x10010 and 0 after setup
  float scale_factors[2];           // 1.0 after setup
  std::int16_t channel;             // motion channel (0 or 1) driving the bone
  std::int16_t part_variant;        // current variant of a swappable part
  Vec3 anchor_point;                // the anchor offset in camera space
  Vec3 anchor_offset;               // attachment point relative to the bone
  std::int32_t part_value;
};

// Flag bits of MotObjTask::flags.
inline constexpr std::uint32_t kMotOwnsModels = 0x200;  // the two models are the object's own copies
inline constexpr std::uint32_t kMotDrawsPerMeshList = 0x800;

class MotObjTask : public virtual MvObjTask {
 public:
  // Allocates the bone slots (every part handle null) and clears the flags,
  // model trees, actor and instances. The model set is bound later, by the
  // motion playback's setup.
  MotObjTask();
  MotObjTask(const MotObjTask&) = delete;
  MotObjTask& operator=(const MotObjTask&) = delete;
  // Releases own models, or hands pooled ones back to the model set; then every
  // bone slot's part handle; then the slots.
  virtual ~MotObjTask();

  std::int16_t model_set_index = -1;  // none until setup
  // Apart from the task heap: 35 slots would crowd it.
  std::unique_ptr<MotBoneSlot[]> bone_slots;
  std::uint32_t flags = 0;
  Kz3DNode* model_trees[2] = {};
  Kz3DActor* actor = nullptr;
  Kz3DInstance* instances[2] = {};
};

}  // namespace kwal
