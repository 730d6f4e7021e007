#pragma once
// The records of actors (the skeleton and skin of an animated model) and of
// model instances (one actor bound to one node tree). Motion playback writes
// the actor nodes' rotations and translations; the actor passes
// (actor_passes.h) turn them into bone matrices, skinning (actor_skin.h)
// deforms the skinned vertices, and the instance (actor_instance.h) copies
// pose and vertices into the node tree that is drawn.

#include <cstdint>

#include "engine/math_types.h"
#include "render3d/node_tree.h"

namespace kwal {

// Actor node flags.
inline constexpr uint32_t kActorTranslated = 0x1;  // translation is not zero
inline constexpr uint32_t kActorRotated = 0x2;     // rotation is not zero
inline constexpr uint32_t kActorScaled = 0x4;      // scale is not (1, 1, 1)
inline constexpr uint32_t kActorHasDeformer = 0x200;
inline constexpr uint32_t kActorIsBone = 0x400;
inline constexpr uint32_t kActorDriven = kActorHasDeformer | kActorIsBone;
inline constexpr uint32_t kActorBuildMatrix = 0x1000;  // the matrix is built from the transform values
inline constexpr uint32_t kActorEnvelopesSorted = 0x2000;
inline constexpr uint32_t kActorScaleFromOutside = 0x4000;
inline constexpr uint32_t kActorValuesStale = 0x8000;  // translation and rotation need re-deriving
inline constexpr uint32_t kActorScaleChanged = 0x10000;
inline constexpr uint32_t kActorMoved = 0x20000;       // translation or rotation changed
inline constexpr uint32_t kActorInImage = 0x10000000;  // the record lies in a loaded actor's block
inline constexpr uint32_t kActorNotOwnedMask = 0x60000000;
inline constexpr uint32_t kActorInCopyBlock = 0x20000000;  // the record lies in its skeleton's node array

// Actor flags.
inline constexpr uint32_t kActorLoadedImage = 0x1;  // the records lie in one loaded block
inline constexpr uint32_t kActorBlockGiven = 0x2;   // the caller owns the block
inline constexpr uint32_t kActorBlockKept = 0x4;

inline constexpr int32_t kMaxEnvelopes = 8;

struct Kz3DWeight {
  int32_t bone;  // -1 ends the list
  float weight;
};

struct Kz3DSkinVertex {
  uint32_t reserved;
  int32_t match_count;  // model vertices bound to it
  int32_t weight_list;
  Vec3 source_position;
  Vec3 source_normal;
  Vec3 position;  // deformed
  Vec3 normal;    // deformed
};
static_assert(sizeof(Kz3DSkinVertex) == 60);

struct Kz3DEnvelope {
  char* name = nullptr;  // the model of the node tree it deforms
  int32_t vertex_count = 0;
  Kz3DSkinVertex* vertices = nullptr;
};

struct Kz3DDeformer {
  Matrix4 base = kIdentityMatrix;
  Matrix4 base2 = kIdentityMatrix;  // takes skinned vertices back to the node's own space
  int32_t index = -1;               // in the actor's deformer table
  Vec3 scale = {1, 1, 1};           // written by the forward pass
  int32_t bone_count = 0;
  int32_t* bones = nullptr;    // entry 0 is the base bone
  uint32_t envelope_mask = 0;  // bit i shows envelope i
  int32_t envelope_count = 0;
  Kz3DEnvelope* envelopes[kMaxEnvelopes] = {};
};

struct Kz3DBone {
  Matrix4 bind = kIdentityMatrix;
  Matrix4 inverse_bind = kIdentityMatrix;
  Matrix4 world = kIdentityMatrix;
  // Read through Kz3DBoneInverseWorld: the forward pass only marks it stale,
  // as few bones' inverses are read in a frame.
  Matrix4 inverse_world = kIdentityMatrix;
  int32_t index = -1;
  uint8_t fixed = 0;  // the world matrix is set from outside
  uint8_t inverse_world_stale = 0;
  Vec3 bind_scale = {1, 1, 1};
  Vec3 current_scale = {1, 1, 1};
};

struct Kz3DActorNode {
  // What the update passes read and write of every node each frame comes
  // first, the links after it, what they never read last.
  Matrix4 local = kIdentityMatrix;
  uint32_t flags = 0;
  int16_t matrix_changes = 0;
  int16_t scale_changes = 0;
  Vec3 translation = {0, 0, 0};
  Vec3 rotation = {0, 0, 0};  // radians
  Vec3 scale = {1, 1, 1};
  Kz3DDeformer* deformer = nullptr;
  Kz3DBone* bone = nullptr;
  Kz3DActorNode* child = nullptr;
  Kz3DActorNode* sibling = nullptr;
  Kz3DActorNode* root = nullptr;
  Kz3DActorNode* parent = nullptr;
  char* name = nullptr;
  int32_t child_count = 0;
  uint32_t extra = 0;
  Vec3 translation2 = {0, 0, 0};  // kept with the node, not read by the engine
  Vec3 rotation2 = {0, 0, 0};
  Vec3 scale2 = {1, 1, 1};
};

struct Kz3DSkeleton {
  Kz3DActorNode* root = nullptr;
  int32_t node_count = 0;
  Kz3DActorNode** nodes = nullptr;  // by bone index; may hold nulls
  int32_t deformer_count = 0;
  Kz3DActorNode** deformers = nullptr;
  // A copied actor's nodes and bones, each kind in one array in walk order
  // (null for actors built or loaded otherwise).
  Kz3DActorNode* node_block = nullptr;
  Kz3DBone* bone_block = nullptr;
};

struct Kz3DWeightTable {
  int32_t count = 0;
  Kz3DWeight** lists = nullptr;  // each ended by bone -1; null for none
};

struct Kz3DActor {
  uint32_t flags = 0;
  Kz3DSkeleton* skeleton = nullptr;
  Kz3DWeightTable* weights = nullptr;
  void* block = nullptr;  // a loaded actor's arena (model_arena.h), which holds all its records
};

// One envelope's binding to the model it deforms.
struct Kz3DVertexPair {
  int32_t skin_vertex;
  int32_t vertex;
};
struct Kz3DGroupMap {
  int32_t capacity = 0;
  int32_t pair_count = 0;
  Kz3DVertexPair* pairs = nullptr;
};
struct Kz3DMeshMap {
  int32_t group_count = 0;
  Kz3DGroupMap* groups = nullptr;
};
struct Kz3DVertexMap {
  int32_t model_index = 0;  // the attached model of the model node
  int32_t mesh_count = 0;
  Kz3DMeshMap* meshes = nullptr;
};

inline constexpr uint32_t kElementCopyAll = 0x1;

struct Kz3DInstanceElement {
  // What applying reads of every element each frame comes first.
  uint32_t flags = kElementCopyAll;
  int16_t matrix_changes = 0;
  int16_t scale_changes = 0;
  uint32_t mesh_map_mask = 0;  // bit i: envelope i has a vertex map
  Kz3DActorNode* node = nullptr;
  Kz3DNode* model_node = nullptr;
  Kz3DInstanceElement* next = nullptr;
  Kz3DVertexMap* maps[kMaxEnvelopes] = {};
  char* name = nullptr;
};

struct Kz3DInstance {
  uint32_t flags = 0;
  Kz3DInstanceElement* first = nullptr;
  int32_t element_count = 0;
  Kz3DActor* actor = nullptr;
  Kz3DNode* model_root = nullptr;
  Kz3DInstanceElement* cursor = nullptr;  // Kz3DInstanceRewind / Kz3DInstanceNextElement
  bool rewound = true;  // the cursor stands before the first element
  // The elements once gathered into one array, in chain order (null while
  // each is a block of its own).
  Kz3DInstanceElement* element_block = nullptr;
};

}  // namespace kwal
