#pragma once
// The in-memory records of a model: the model, its meshes, their material
// stages (texture layers) and primitive groups. Model loaders and model
// copies build them; model drawing (draw_list_model.h) reads them. Fields are
// in the order of the packed model image (model_image_layout.h gives its byte
// offsets); pointers stand where the image keeps offsets, and the two kinds of
// shared buffers (memory blocks, or device buffers while KzUseDeviceBuffers is
// set) have a field each.
//
// Ownership of the texts: in a packed model (flag bit 0) the model name, the
// mesh names and the stage sources live in the model's one block; in any
// other model they are blocks of their own (model_alloc.h), freed with it.

#include <cstdint>

#include "engine/math_types.h"
#include "platform/gfx/d3d_structs.h"
#include "platform/gfx/gfx_device.h"
#include "render3d/texture.h"

namespace kwal {

// The texture record a material stage binds.
using LayerTexture = KzTexture;

inline constexpr int32_t kMaxMaterialStages = 4;
inline constexpr int32_t kMaterialKeyCount = 5;
inline constexpr int32_t kVertexClassCount = 3;

// Mesh flags.
inline constexpr uint32_t kMeshMaterialVariantMask = 0xE;
inline constexpr uint32_t kMeshTranslucent = 0x40;
inline constexpr uint32_t kMeshSourceBlendShift = 7;  // 4 bits
inline constexpr uint32_t kMeshDestBlendShift = 11;   // 4 bits
inline constexpr uint32_t kMeshBlendMask = 0x7F80;
inline constexpr uint32_t kMeshDepthWrite = 0x8000;
inline constexpr uint32_t kMeshAlphaCutOut = 0x10000;
inline constexpr uint32_t kMeshCopied = 0x100000;
inline constexpr uint32_t kMeshUnfogged = 0x400000;
inline constexpr uint32_t kMeshDepthOnly = 0x800000;
inline constexpr uint32_t kMeshDepthBiasShift = 24;  // 4 bits
inline constexpr uint32_t kMeshSpecularOff = 0x20000000;

// Material stage (layer) flags.
inline constexpr uint32_t kLayerClampU = 0x1;
inline constexpr uint32_t kLayerClampV = 0x2;
inline constexpr uint32_t kLayerMirrorU = 0x4;
inline constexpr uint32_t kLayerMirrorV = 0x8;
inline constexpr uint32_t kLayerReflection = 0x10;
inline constexpr uint32_t kLayerColourModeShift = 5;  // 4 bits, a blend-table row
inline constexpr uint32_t kLayerAlphaModeShift = 9;   // 4 bits, a blend-table row
inline constexpr uint32_t kLayerMipChain = 0x2000;
inline constexpr uint32_t kLayerSourceShift = 14;  // 2 bits; 1: texture-archive entry
inline constexpr uint32_t kLayerSourceMask = 0xC000;
inline constexpr uint32_t kLayerSourceIsEntry = 0x4000;   // source bits 14-15 equal to 1
inline constexpr uint32_t kLayerSourceRelocated = 0x10000;  // the source is a text of the model
inline constexpr uint32_t kLayerFilterShift = 18;  // 2 bits; 1 point, 2 linear with mips

// Primitive-group flags.
inline constexpr uint32_t kGroupPrimitiveMask = 0x3;  // 2 list, 0 strip, 1 and 3 fan
inline constexpr uint32_t kGroupCullShift = 2;        // 2 bits; engine cull mode 2 or 3, else none
inline constexpr uint32_t kGroupShadeShift = 4;       // 2 bits; 1 flat, else Gouraud
inline constexpr uint32_t kGroupVertexCodeShift = 7;  // 3 bits
inline constexpr uint32_t kGroupVertexCodeMask = 0x380;
inline constexpr uint32_t kGroupVerticesBorrowed = 0x1000;  // structure copies: the source's vertex data
inline constexpr uint32_t kGroupIndicesBorrowed = 0x4000;   // structure copies: the source's index data
// Second group flags word: the image stores the group's indices in 8 bits.
inline constexpr uint32_t kGroupIndices8Bit = 0x800;

// Model flags.
inline constexpr uint32_t kModelPacked = 0x1;           // records in one block, loaded from an image
inline constexpr uint32_t kModelBlockNotOwned = 0x6;    // bits 1-2: the block belongs to the caller
inline constexpr uint32_t kModelBuffersBorrowed = 0x8;  // structure copy: the class buffers are the source's

// Vertex codes (group flags bits 7-9) and the device formats they draw with.
inline constexpr uint32_t kFvfPositionNormalTex = 0x112;         // code 0: 32 bytes
inline constexpr uint32_t kFvfPositionNormalColoursTex = 0x1D2;  // code 1: 40 bytes
inline constexpr uint32_t kFvfPositionColoursTex = 0x1C2;        // code 2: 28 bytes
inline constexpr uint32_t kVertexCodeCompactNormal = 3;          // 24 bytes, packed normal
inline constexpr uint32_t kVertexCodeCompactNormalColours = 4;   // 32 bytes, packed normal

// A material stage: one texture layer of a mesh.
struct Kz3DMaterialStage {
  // The texture-archive entry address (layers whose source bits are 1), or a
  // value for the texture lookup.
  const char* source = nullptr;
  uint32_t flags = 0;
  float lod_bias = 0.0f;
  uint32_t reserved = 0;
  LayerTexture* texture = nullptr;  // null: not loaded
};

struct Kz3DGroup {
  // What drawing reads of every group each frame comes first.
  uint32_t flags = 0;
  int32_t vertex_count = 0;  // 0: the group is not drawn
  int32_t triangle_count = 0;
  int32_t vertex_class = -1;       // 0 to 2: in the model's class buffers; -1: buffers of its own
  int32_t start_index = 0;         // first index in the model's index buffer
  int32_t first_vertex = 0;        // first vertex in its class buffer
  uint32_t stride = 0;             // bytes per vertex
  int32_t class_vertex_count = 0;  // vertices in the class buffer (drawing from memory)
  // The model's shared buffers: memory blocks without device buffers...
  uint8_t* class_vertices = nullptr;
  uint16_t* indices = nullptr;
  // ...or device buffers while KzUseDeviceBuffers is set.
  platform::GfxVertexBuffer* class_vertex_buffer = nullptr;
  platform::GfxIndexBuffer* index_buffer = nullptr;
  // A group of class -1: its own device buffers.
  platform::GfxVertexBuffer* own_vertex_buffer = nullptr;
  platform::GfxIndexBuffer* own_index_buffer = nullptr;
  int32_t index_count = 0;
  uint32_t flags2 = 0;  // bit 11: the image's indices are 8-bit
  int32_t strip_joins = 0;
  uint32_t fvf = 0;
  uint32_t usage = 0;
  uint8_t* vertex_data = nullptr;  // the locked vertices while the group is locked
  uint8_t* index_data = nullptr;
};

struct Kz3DMesh {
  // What drawing reads of every mesh each frame comes first: the flags, the
  // counts, the material keys and the first texture layer.
  uint32_t flags = 0;
  int32_t layer_count = 0;  // material stages in use, 0 to 4
  int32_t group_count = 0;
  uint32_t texture_factor = 0xFFFFFFFF;  // D3DRS_TEXTUREFACTOR while the mesh draws
  Kz3DGroup* groups = nullptr;
  // Packed material colours (ambient, diffuse, specular, emissive, and one
  // more): a change of any re-sends the material.
  uint32_t material_keys[kMaterialKeyCount] = {};
  Kz3DMaterialStage layers[kMaxMaterialStages];
  Vec3 centre = {0, 0, 0};  // local position of the depth key
  float radius = 0.0f;      // > 0: the depth key uses the centre, else the model origin
  float depth_bias = 0.0f;  // added to the depth key
  platform::D3DMATERIAL8 material{};
  const char* name = nullptr;
};

struct KzNameCacheNode;

struct Kz3DModel {
  uint32_t flags = 0;
  uint8_t name_cache_mode = 0;  // 1: registered in the model name cache
  int32_t reference_count = 0;
  KzNameCacheNode* name_cache_entry = nullptr;
  const char* name = nullptr;
  Vec3 centre = {0, 0, 0};
  float radius = 0.0f;  // negative asks ComputeModelBounds for the box half-diagonal
  int32_t mesh_count = 0;
  Kz3DMesh* meshes = nullptr;
  int32_t class_vertex_count[kVertexClassCount] = {};
  int32_t index_count[kVertexClassCount] = {};  // only the first is used
  // The shared class buffers and the index buffer: memory blocks...
  uint8_t* class_vertices[kVertexClassCount] = {};
  uint16_t* indices = nullptr;
  // ...or device buffers while KzUseDeviceBuffers was set at load time.
  platform::GfxVertexBuffer* class_vertex_buffers[kVertexClassCount] = {};
  platform::GfxIndexBuffer* index_buffer = nullptr;
};

}  // namespace kwal
