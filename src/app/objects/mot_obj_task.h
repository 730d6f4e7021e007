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
  Vec3 anchor_point;                // the anchor offset in camera space (see anchor_point_slots)
  Vec3 anchor_offset;               // attachment point relative to the bone
  std::int32_t part_value;
};

// Flag bits of MotObjTask::flags.
inline constexpr std::uint32_t kMotModelBound = 0x1;     // a model set is bound and drawn
inline constexpr std::uint32_t kMotRootMotionXZ = 0x2;   // root motion in x and z moves the object
inline constexpr std::uint32_t kMotRootMotionXYZ = 0x4;  // ... in x, y and z
inline constexpr std::uint32_t kMotReaim = 0x8;          // re-aim on the next ApplyMotion
inline constexpr std::uint32_t kMotAnchorNearer = 0x10;  // anchor choices of the next ApplyMotion
inline constexpr std::uint32_t kMotAnchorFarther = 0x20;
inline constexpr std::uint32_t kMotAnchorLower = 0x40;
inline constexpr std::uint32_t kMotOwnsModels = 0x200;  // the two models are the object's own copies
inline constexpr std::uint32_t kMotScaleChannels = 0x400;
inline constexpr std::uint32_t kMotDrawsPerMeshList = 0x800;
// Poses and draws the first model tree every frame, not the trees by turns:
// for an object that nothing else reads by frame parity, the second tree
// only doubled the records a crowd of such bodies touches. Left aside while
// kMotScaleChannels is set, whose scaling of the trees depends on the steps
// each tree is brought up to date in.
inline constexpr std::uint32_t kMotOneTree = 0x1000;

// Channel state bits.
inline constexpr std::uint8_t kChannelBlending = 0x1;
inline constexpr std::uint8_t kChannelBlendDone = 0x4;
inline constexpr std::uint8_t kChannelNoAutoFade = 0x8;  // channel 1
inline constexpr std::uint8_t kChannelFadingOut = 0x10;  // channel 1

struct MotionScaleData;

// One motion channel: 0 drives the whole body, 1 a part of it.
struct MotionChannel {
  std::int32_t motion = 0;
  float time = 0.0f;
  float wrapped = 0.0f;
  std::int32_t key_index = 0;
  float speed = 1.0f;
  std::int16_t blend_counter = 0;
  std::int16_t blend_length = 0;
  std::uint8_t state = 0;
  const std::uint8_t* key = nullptr;  // the current key (motion data or the key buffer)
  const MotionScaleData* scale = nullptr;
};

// The interpolated keys of the two channels, apart from the task heap.
struct MotionKeyBuffers {
  alignas(4) std::uint8_t key[2][1024];
};

// Where a bone slot's model is drawn, and how far the slots go.
struct SlotDrawDescriptor {
  std::int16_t slot;
  std::int16_t limit;
};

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

  // The motion playback (app/motion/mot_obj_motion.cpp).
  // Binds the object to its model set and puts it in key 0 of its channel-0
  // motion (channels[0].motion is stored first). False when the model set
  // cannot be loaded.
  bool SetupModel(float scale);
  // Starts motion `motion` on channel 0 at `start_time`, blending from the
  // current pose over `blend_frames`.
  void ApplyMotion(std::int32_t motion, float start_time, std::int32_t blend_frames);
  // One frame: channels, pose, skinning of this frame's copy, drawing.
  void StepMotion();
  // Shows variant `variant` of the swappable part at bone slot `slot`; the
  // variant count when `variant` is past the last one, -1 when nothing changes.
  std::int32_t SelectSlotPart(std::int32_t variant, std::int32_t slot);
  // Shows or hides the envelope "<model set>_sk_<name>".
  void SetNodeVisible(const char* name, bool show);
  // Skins the actor and applies both instances.
  void RefreshModels();
  // `ResetPose`: every bone back to the model set's default pose (its
  // actor file's), in the actor and in both mesh lists, for an object that
  // stops stepping its motion.
  void ResetPose();

  // Virtual operations, in slot order.
  virtual void DrawSlotModel(const SlotDrawDescriptor& descriptor);
  // Called by StepMotion after channel 0 was advanced; nothing in the base.
  virtual void OnMotionStep() {}
  virtual void SetSlotMatrix(std::int32_t bone, const Matrix4* base);
  virtual void Disp();
  // The model tree and instance posed and drawn this frame: the frame
  // parity's, or the first under kMotOneTree.
  std::int32_t DrawnCopy() const;

  std::int16_t model_set_index = -1;  // none until setup
  // Apart from the task heap: 35 slots would crowd it.
  std::unique_ptr<MotBoneSlot[]> bone_slots;
  std::uint32_t flags = 0;
  Kz3DNode* model_trees[2] = {};
  Kz3DActor* actor = nullptr;
  Kz3DInstance* instances[2] = {};

  MotionChannel channels[2];
  std::int16_t fade_length = 0;  // channel 1
  float previous_time = 0.0f;    // channel 0's wrapped time in the previous frame
  std::int16_t bone_count = 0;
  std::uint8_t anchor_slot = 0;
  std::uint8_t channel1_active = 0;
  std::uint8_t ended = 0;
  Vec3 root_position{};
  Vec3 previous_root_position{};
  Vec3 root_step{};
  std::int32_t root_angles[3] = {};
  // Order the object's three angles are applied in: 0 X-Y-Z, 1 X-Z-Y,
  // 2 Y-X-Z, 3 Y-Z-X, 4 Z-X-Y, other Z-Y-X.
  std::int32_t rotation_order = 5;
  float model_scale = 1.0f;
  std::unique_ptr<MotionKeyBuffers> key_buffers;
  // The slots (bit i for slot i) whose anchor_point the motion step keeps:
  // the readers ask for theirs, as taking a point through the camera for
  // every bone of every body each frame is work nobody uses.
  std::uint64_t anchor_point_slots = 0;
};

// `MotionStart`: the motion on channel 0 from its first key, no blend.
void MotionStart(std::int32_t motion, MotObjTask* object);
// `MotionChangeBlend`: `motion` on channel 1 for the bone subtree from
// `first_bone` (the root when 0).
void MotionChangeBlend(std::int32_t blend_frames, std::int32_t fade_frames, MotObjTask* object,
                       std::int32_t first_bone, std::int32_t motion);
// The object's current frame parity (0 or 1): the model tree and instance drawn.
std::int32_t FrameParity();

}  // namespace kwal
