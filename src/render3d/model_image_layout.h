#pragma once
// The byte layout of the model chunk ("LEDM") of model images and object
// images, shared by the reader (model_image_reader.h) and the writer
// (model_image_writer.h). Every offset stored in the chunk counts from the
// chunk's first byte (its tag).
//
// Chunk: tag; structure block; an 8-byte gap; payload. Structure block, in
// order: the model record; when the model has a name, a word and the name;
// the mesh records; a word; when any mesh has a name, a word and the mesh
// names in mesh order; a word; the stage sources of every mesh (stages whose
// source bits are 1); a word; the group records of every mesh in mesh order.
// Texts are zero-terminated and take PaddedTextSize bytes; the words between
// the parts are written as 0 and never read. Payload: for every group in mesh
// order its vertex data, then its index data (16-bit indices, the count
// rounded up to an even number; 8-bit indices when the second group flags
// word has bit 11, the count rounded up to a multiple of 4).
//
// The compact vertex codes 3 and 4 store the normal packed into 32 bits as
// compact_vertices.h describes (x and y signed 11-bit steps of 1/1023 in bits
// 0-10 and 11-21, z a signed 10-bit step of 1/511 in bits 22-31).

#include <cstdint>

namespace kwal::model_image {

inline constexpr char kChunkTag[4] = {'L', 'E', 'D', 'M'};
inline constexpr uint32_t kGapSize = 8;

// The model record (112 bytes).
inline constexpr uint32_t kModelRecordSize = 112;
inline constexpr uint32_t kModelFlags = 0;
inline constexpr uint32_t kModelNameCacheMode = 4;  // one byte
inline constexpr uint32_t kModelReferenceCount = 8;
inline constexpr uint32_t kModelNameCacheEntry = 12;
inline constexpr uint32_t kModelName = 16;
inline constexpr uint32_t kModelCentre = 20;  // 3 floats
inline constexpr uint32_t kModelRadius = 32;
inline constexpr uint32_t kModelMeshCount = 36;
inline constexpr uint32_t kModelMeshArray = 40;
inline constexpr uint32_t kModelClassVertexCounts = 64;  // 3 words
inline constexpr uint32_t kModelIndexCounts = 76;        // 3 words
inline constexpr uint32_t kModelClassBuffers = 88;       // 3 words, run time only
inline constexpr uint32_t kModelIndexBuffers = 100;      // 3 words, run time only

// The mesh record (232 bytes). Bytes 24 to 119 hold what the model drawing
// reads of a mesh's material; 128 to 139 and 224 to 231 are written as 0.
inline constexpr uint32_t kMeshRecordSize = 232;
inline constexpr uint32_t kMeshName = 0;
inline constexpr uint32_t kMeshFlags = 4;
inline constexpr uint32_t kMeshCentre = 8;  // 3 floats
inline constexpr uint32_t kMeshRadius = 20;
inline constexpr uint32_t kMeshDepthBias = 24;
inline constexpr uint32_t kMeshMaterialKeys = 28;  // 5 words
inline constexpr uint32_t kMeshTextureFactor = 48;
// D3DMATERIAL8: diffuse, ambient, specular, emissive (4 floats each, r g b a), power.
inline constexpr uint32_t kMeshMaterial = 52;  // 68 bytes
inline constexpr uint32_t kMeshGroupCount = 120;
inline constexpr uint32_t kMeshGroupArray = 124;
inline constexpr uint32_t kMeshLayerCount = 140;
inline constexpr uint32_t kMeshStages = 144;  // 4 stage records

// A texture-stage record (20 bytes) inside the mesh record.
inline constexpr uint32_t kStageRecordSize = 20;
inline constexpr uint32_t kStageSource = 0;
inline constexpr uint32_t kStageFlags = 4;
inline constexpr uint32_t kStageLodBias = 8;   // float; bytes 12 to 15 are written as 0
inline constexpr uint32_t kStageTexture = 16;  // run time only

// The group record (72 bytes).
inline constexpr uint32_t kGroupRecordSize = 72;
inline constexpr uint32_t kGroupFlags = 0;
inline constexpr uint32_t kGroupFlags2 = 4;
inline constexpr uint32_t kGroupVertexCount = 8;
inline constexpr uint32_t kGroupStripJoins = 12;
inline constexpr uint32_t kGroupVertexData = 16;
inline constexpr uint32_t kGroupVertexClass = 20;
inline constexpr uint32_t kGroupStartIndex = 24;
inline constexpr uint32_t kGroupFirstVertex = 28;
inline constexpr uint32_t kGroupFvf = 40;
inline constexpr uint32_t kGroupStride = 44;
inline constexpr uint32_t kGroupUsage = 48;
inline constexpr uint32_t kGroupTriangleCount = 52;
inline constexpr uint32_t kGroupIndexData = 64;
inline constexpr uint32_t kGroupIndexCount = 68;

// Vertex codes (group flags bits 7-9): the class buffer each fills, the
// device format and the bytes of one vertex in the image and the class buffer.
struct VertexCodeRow {
  uint32_t code;
  int32_t vertex_class;
  uint32_t device_format;
  uint32_t size;
  bool compact;
};
inline constexpr VertexCodeRow kVertexCodes[] = {
    // clang-format off
    {0, 0, 0x112, 32, false},  // x y z, nx ny nz, u v
    {1, 1, 0x1D2, 40, false},  // x y z, nx ny nz, diffuse, specular, u v
    {2, 2, 0x1C2, 28, false},  // x y z, diffuse, specular, u v
    {3, 0, 0x112, 24, true},   // x y z, packed normal, u v
    {4, 1, 0x1D2, 32, true},   // x y z, packed normal, diffuse, specular, u v
    // clang-format on
};
// The row of a vertex code; null for codes 5 to 7.
inline const VertexCodeRow* FindVertexCode(uint32_t code) { return code < 5 ? &kVertexCodes[code] : nullptr; }

// Bytes of a group's index data in the payload.
inline uint64_t IndexDataSize(uint32_t index_count, bool eight_bit) {
  return eight_bit ? (static_cast<uint64_t>(index_count) + 3) / 4 * 4
                   : (static_cast<uint64_t>(index_count) + 1) / 2 * 4;
}

}  // namespace kwal::model_image
