/*
 * Turns the bytes of a model chunk into a Kz3DModel whose records and texts sit in one allocated
 * block. CreateModelFromImage cuts the chunk out behind the image header, ReadModelChunk compares
 * the tag and LoadPackedModel does the rest. ChunkParser first checks the chunk and keeps plans of
 * its meshes and groups and a count of text bytes. Those plans size the block and steer ReadMesh
 * and ReadGroup, which check no bounds and so may run only after Parse has returned true.
 * BuildModelBuffers comes last; until then the groups point into the chunk.
 */
#include "render3d/model_image_reader.h"

#include <cstring>
#include <vector>

#include "render3d/image_bytes.h"
#include "render3d/model_alloc.h"
#include "render3d/model_buffer_sharing.h"
#include "render3d/model_error.h"
#include "render3d/model_groups.h"
#include "render3d/model_image_header.h"
#include "render3d/model_image_layout.h"
#include "render3d/model_lifetime.h"

namespace kwal {

using namespace model_image;

namespace {

// The index buffer's size in bytes is kept in 32 bits.
constexpr uint64_t kMostModelIndices = 0x7FFFFFFF / 2;

// A strip of n indices makes n - 2 triangles, the joins that link its runs
// among them: it needs 3 indices and holds no more joins than triangles, so
// that the triangle counts taken from it lie between 0 and n. A list has no
// joins to count, but no count read from the image may be negative.
bool JoinsFitTheIndices(uint32_t group_flags, int32_t index_count, int32_t strip_joins) {
  if (strip_joins < 0) return false;
  if (IsTriangleList(group_flags)) return true;
  // With 5 indices a strip may state up to 3 joins. A strip with fewer than 3 indices is refused,
  // an empty one included.
  return index_count >= 3 && strip_joins <= index_count - 2;
}

// Where each part of one group lies in the chunk, as checked.
struct GroupPlan {
  uint32_t record = 0;  // chunk offset of the group record
  uint32_t vertex_count = 0;
  uint32_t index_count = 0;
  uint32_t stride = 0;
  bool eight_bit = false;
  uint32_t vertex_data = 0;
  uint32_t index_data = 0;
};

struct MeshPlan {
  uint32_t record = 0;
  uint32_t group_count = 0;
  uint32_t first_group = 0;  // index into the group plans
};

// Views the chunk without copying it, so the bytes must outlive the parser. Parse appends to the
// plans and the text count, so one object serves one call, and the accessors describe a checked
// chunk only if it returned true.
class ChunkParser {
 public:
  explicit ChunkParser(std::span<const uint8_t> chunk) : c_(chunk) {}

  // Checks the whole chunk; false when anything lies outside it.
  bool Parse();

  uint32_t structure_end() const { return structure_end_; }
  const std::vector<MeshPlan>& meshes() const { return meshes_; }
  const std::vector<GroupPlan>& groups() const { return groups_; }
  uint64_t text_bytes() const { return text_bytes_; }

 private:
  uint32_t U32(uint64_t offset) const { return ReadLe32(c_.data() + offset); }
  // Subtracts instead of adding offset and size, so a huge size cannot wrap round and pass. In a
  // 200-byte chunk, offset 100 leaves room for at most 100 bytes.
  bool InChunk(uint64_t offset, uint64_t size) const {
    return offset <= c_.size() && size <= c_.size() - offset;
  }
  // The lower bound keeps offsets off the 4-byte tag. Until Parse has set structure_end_ this
  // refuses everything, so the first pass has to use InChunk.
  bool InStructure(uint64_t offset, uint64_t size) const {
    return offset >= 4 && offset <= structure_end_ && size <= structure_end_ - offset;
  }
  bool InPayload(uint64_t offset, uint64_t size) const {
    return offset >= payload_start_ && offset <= c_.size() && size <= c_.size() - offset;
  }
  // A zero-terminated text inside the structure block; its length + 1 is counted.
  bool CheckText(uint32_t offset);

  std::span<const uint8_t> c_;
  uint32_t structure_end_ = 0;
  uint64_t payload_start_ = 0;
  std::vector<MeshPlan> meshes_;
  std::vector<GroupPlan> groups_;
  uint64_t text_bytes_ = 0;
};

bool ChunkParser::CheckText(uint32_t offset) {
  if (!InStructure(offset, 1)) return false;
  // The search stops at structure_end_, so a text whose zero byte lies only in the gap or the
  // payload is refused.
  const void* end = std::memchr(c_.data() + offset, 0, structure_end_ - offset);
  if (end == nullptr) return false;
  // Two records that name the same offset count its text twice, which fits TakeText making a copy
  // for each of them.
  text_bytes_ += static_cast<const uint8_t*>(end) - (c_.data() + offset) + 1;
  return true;
}

bool ChunkParser::Parse() {
  // The least chunk is 4 + 112 + 8 = 124 bytes. This keeps the reads from the model record below
  // in range.
  if (!InChunk(0, 4 + kModelRecordSize + kGapSize)) return false;
  const auto mesh_count = static_cast<int32_t>(U32(4 + kModelMeshCount));
  const uint32_t mesh_array = U32(4 + kModelMeshArray);
  // The array is held against the whole chunk for now, which is enough to read its records; the
  // narrower structure test follows once the end of that block is known.
  if (mesh_count < 0 ||
      (mesh_count > 0 && (mesh_array < 4 || !InChunk(mesh_array, uint64_t{kMeshRecordSize} * mesh_count)))) {
    return false;
  }

  // The payload size follows from the group records; it fixes where the
  // structure block ends.
  uint64_t payload = 0;
  uint64_t index_total = 0;
  // Vertex class 2 has no normal and one size only, so its groups set neither flag.
  bool any_compact = false;
  bool any_full_normal = false;
  for (int32_t m = 0; m < mesh_count; ++m) {
    MeshPlan mesh;
    mesh.record = mesh_array + static_cast<uint32_t>(m) * kMeshRecordSize;
    const auto group_count = static_cast<int32_t>(U32(mesh.record + kMeshGroupCount));
    const uint32_t group_array = U32(mesh.record + kMeshGroupArray);
    if (group_count < 0 ||
        (group_count > 0 && !InChunk(group_array, uint64_t{kGroupRecordSize} * group_count))) {
      return false;
    }
    mesh.group_count = static_cast<uint32_t>(group_count);
    mesh.first_group = static_cast<uint32_t>(groups_.size());
    for (int32_t g = 0; g < group_count; ++g) {
      GroupPlan group;
      group.record = group_array + static_cast<uint32_t>(g) * kGroupRecordSize;
      const uint32_t flags = U32(group.record + kGroupFlags);
      const VertexCodeRow* code = FindVertexCode((flags & kGroupVertexCodeMask) >> kGroupVertexCodeShift);
      const auto vertex_count = static_cast<int32_t>(U32(group.record + kGroupVertexCount));
      const auto index_count = static_cast<int32_t>(U32(group.record + kGroupIndexCount));
      group.stride = U32(group.record + kGroupStride);
      const auto strip_joins = static_cast<int32_t>(U32(group.record + kGroupStripJoins));
      // The stored stride has to match the code's size, for example 24 for code 3, because the
      // payload sum and the vertex ranges are computed from it.
      if (code == nullptr || vertex_count < 0 || index_count < 0 || group.stride != code->size ||
          !JoinsFitTheIndices(flags, index_count, strip_joins)) {
        return false;
      }
      (code->compact ? any_compact : any_full_normal) |= code->vertex_class != 2;
      group.vertex_count = static_cast<uint32_t>(vertex_count);
      group.index_count = static_cast<uint32_t>(index_count);
      group.eight_bit = (U32(group.record + kGroupFlags2) & kGroupIndices8Bit) != 0;
      group.vertex_data = U32(group.record + kGroupVertexData);
      group.index_data = U32(group.record + kGroupIndexData);
      // Three 32-byte vertices and five 16-bit indices add 96 + 12 = 108 bytes: the odd index
      // count is rounded up to 6.
      payload +=
          uint64_t{group.vertex_count} * group.stride + IndexDataSize(group.index_count, group.eight_bit);
      index_total += group.index_count;
      // The structure block lists every group record once: meshes that share
      // a group array cannot make the plans outgrow the chunk.
      if (uint64_t{kGroupRecordSize} * (groups_.size() + 1) > c_.size() || index_total > kMostModelIndices)
        return false;
      groups_.push_back(group);
    }
    meshes_.push_back(mesh);
  }
  // A class buffer holds vertices of one size: full and compact normals
  // cannot share classes 0 and 1.
  if (any_compact && any_full_normal) return false;

  const uint64_t fixed = 4 + uint64_t{kGapSize} + payload;
  // Without this test the subtraction below could wrap and put the end of the structure block far
  // outside the chunk.
  if (fixed + kModelRecordSize > c_.size()) return false;
  // Counted from the back: a chunk of 1000 bytes with a payload of 108 has its structure block end
  // at 884 and its payload start at 892.
  structure_end_ = static_cast<uint32_t>(c_.size() - kGapSize - payload);
  payload_start_ = uint64_t{structure_end_} + kGapSize;

  // Every record and text lies in the structure block; the data in the payload.
  if (mesh_count > 0 && !InStructure(mesh_array, uint64_t{kMeshRecordSize} * mesh_count)) return false;
  const uint32_t model_name = U32(4 + kModelName);
  if (model_name != 0 && !CheckText(model_name)) return false;
  for (const MeshPlan& mesh : meshes_) {
    const uint32_t name = U32(mesh.record + kMeshName);
    if (name != 0 && !CheckText(name)) return false;
    if (mesh.group_count > 0 &&
        !InStructure(U32(mesh.record + kMeshGroupArray), uint64_t{kGroupRecordSize} * mesh.group_count)) {
      return false;
    }
    for (uint32_t s = 0; s < kMaxMaterialStages; ++s) {
      const uint32_t stage = mesh.record + kMeshStages + s * kStageRecordSize;
      // Unlike a name, an entry stage may not have offset 0, since CheckText refuses offsets below
      // 4. WriteMeshRecord clears the source bits of a stage without a text for that reader rule
      // to hold.
      if ((U32(stage + kStageFlags) & kLayerSourceMask) == kLayerSourceIsEntry &&
          !CheckText(U32(stage + kStageSource))) {
        return false;
      }
    }
  }
  uint64_t class_totals[kVertexClassCount] = {};
  for (const GroupPlan& group : groups_) {
    // Offsets count even for a group without vertices or indices: a size of 0 passes only from the
    // payload's start up to the chunk's end.
    if (!InPayload(group.vertex_data, uint64_t{group.vertex_count} * group.stride) ||
        !InPayload(group.index_data, IndexDataSize(group.index_count, group.eight_bit))) {
      return false;
    }
    const uint32_t flags = U32(group.record + kGroupFlags);
    class_totals[FindVertexCode((flags & kGroupVertexCodeMask) >> kGroupVertexCodeShift)->vertex_class] +=
        group.vertex_count;
    // Indices are checked here so that no drawing or copy can reach past the
    // group's vertices.
    const uint8_t* indices = c_.data() + group.index_data;
    for (uint32_t i = 0; i < group.index_count; ++i) {
      // Indices in an image count from the group's own first vertex, so vertex_count is the limit.
      // A group without vertices therefore passes only without indices.
      const uint32_t index = group.eight_bit ? indices[i] : ReadLe16(indices + 2 * i);
      if (index >= group.vertex_count) return false;
    }
  }
  // Stored indices count from the start of their class buffer, in 16 bits.
  for (uint64_t total : class_totals) {
    // Exactly 65536 vertices are allowed, as the last one has index 65535, the highest a 16-bit
    // index can hold.
    if (total > 0x10000) return false;
  }
  return true;
}

size_t AlignUp(size_t size) { return (size + 15) & ~size_t{15}; }

// Copies a checked text into the block's text area.
const char* TakeText(std::span<const uint8_t> chunk, uint32_t offset, char** cursor) {
  const auto* text = reinterpret_cast<const char*>(chunk.data() + offset);
  // CheckText has found the zero byte, so the length is bounded. The cursor has no end check; it
  // relies on text_bytes having counted the same texts that are taken here.
  const size_t length = std::strlen(text);
  char* copy = *cursor;
  std::memcpy(copy, text, length + 1);
  *cursor += length + 1;
  return copy;
}

// Fills a mesh except for its group count and group pointer, which LoadPackedModel sets from the
// plan. The conditions for taking a text must match those in Parse, or the copies could outgrow
// the text area.
void ReadMesh(std::span<const uint8_t> c, uint32_t record, Kz3DMesh* mesh, char** texts) {
  const uint8_t* r = c.data() + record;
  const uint32_t name = ReadLe32(r + kMeshName);
  mesh->name = name != 0 ? TakeText(c, name, texts) : nullptr;
  mesh->flags = ReadLe32(r + kMeshFlags) & ~kMeshCopied;
  mesh->centre = {ReadLeFloat(r + kMeshCentre), ReadLeFloat(r + kMeshCentre + 4),
                  ReadLeFloat(r + kMeshCentre + 8)};
  mesh->radius = ReadLeFloat(r + kMeshRadius);
  mesh->depth_bias = ReadLeFloat(r + kMeshDepthBias);
  for (int i = 0; i < kMaterialKeyCount; ++i)
    mesh->material_keys[i] = ReadLe32(r + kMeshMaterialKeys + 4 * i);
  mesh->texture_factor = ReadLe32(r + kMeshTextureFactor);
  float material[17];
  for (int i = 0; i < 17; ++i) material[i] = ReadLeFloat(r + kMeshMaterial + 4 * i);
  std::memcpy(&mesh->material, material, sizeof(material));
  // An image holds no texture records: no stage counts as resolved yet.
  mesh->layer_count = 0;
  for (int s = 0; s < kMaxMaterialStages; ++s) {
    const uint8_t* stage = r + kMeshStages + s * kStageRecordSize;
    Kz3DMaterialStage& layer = mesh->layers[s];
    layer.flags = ReadLe32(stage + kStageFlags);
    layer.lod_bias = ReadLeFloat(stage + kStageLodBias);
    layer.source = nullptr;
    if ((layer.flags & kLayerSourceMask) == kLayerSourceIsEntry) {
      layer.source = TakeText(c, ReadLe32(stage + kStageSource), texts);
      // Marks that source is now a pointer to text in the model's block, no longer a chunk offset.
      layer.flags |= kLayerSourceRelocated;
    }
  }
}

// The class, start index, first vertex and triangle count stored in the record are not taken over;
// the counts of vertices and indices and the stride come from the checked plan.
void ReadGroup(std::span<const uint8_t> c, const GroupPlan& plan, Kz3DGroup* group) {
  const uint8_t* r = c.data() + plan.record;
  group->flags = ReadLe32(r + kGroupFlags);
  group->flags2 = ReadLe32(r + kGroupFlags2) & 0xFFFF;
  group->vertex_count = static_cast<int32_t>(plan.vertex_count);
  group->strip_joins = ReadLe32Signed(r + kGroupStripJoins);
  group->fvf = ReadLe32(r + kGroupFvf);
  group->stride = plan.stride;
  group->usage = ReadLe32(r + kGroupUsage);
  group->index_count = static_cast<int32_t>(plan.index_count);
  // Until BuildModelBuffers has copied them: where the data lies in the chunk.
  group->vertex_data = const_cast<uint8_t*>(c.data() + plan.vertex_data);
  group->index_data = const_cast<uint8_t*>(c.data() + plan.index_data);
}

}  // namespace

// A count of 0 touches neither pointer, so both may then be null. The source comes before the
// destination, the reverse of std::memcpy.
void kzpack_memcpy(uint32_t count, const void* source, void* destination) {
  if (count > 0) std::memcpy(destination, source, count);
}

uint32_t LoadPackedModel(Kz3DModel** model, std::span<const uint8_t> chunk) {
  *model = nullptr;
  ChunkParser parser(chunk);
  if (!parser.Parse()) {
    Kz3DSetLastError(kModelErrorBadFormat);
    return 0;
  }
  const size_t mesh_count = parser.meshes().size();
  const size_t group_count = parser.groups().size();
  // The block holds the model, the meshes, the groups and the texts, in this order. The first
  // three are rounded up to multiples of 16 to keep the next part aligned; texts need no alignment
  // and go last.
  const size_t meshes_at = AlignUp(sizeof(Kz3DModel));
  const size_t groups_at = meshes_at + AlignUp(sizeof(Kz3DMesh) * mesh_count);
  const size_t texts_at = groups_at + AlignUp(sizeof(Kz3DGroup) * group_count);
  auto* block = static_cast<uint8_t*>(KzModelAlloc(texts_at + parser.text_bytes()));
  if (block == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return 0;
  }
  auto* record = new (block) Kz3DModel();
  auto* meshes = reinterpret_cast<Kz3DMesh*>(block + meshes_at);
  auto* groups = reinterpret_cast<Kz3DGroup*>(block + groups_at);
  char* texts = reinterpret_cast<char*>(block + texts_at);

  const uint8_t* m = chunk.data() + 4;
  // The not-owned, borrowed and sharing bits of the image are dropped, since this model gets its
  // own block and buffers; the packed bit is set whatever the image says.
  record->flags =
      (ReadLe32(m + kModelFlags) & ~(kModelBlockNotOwned | kModelBuffersBorrowed | kModelSharesVertices)) |
      kModelPacked;
  const uint32_t name = ReadLe32(m + kModelName);
  record->name = name != 0 ? TakeText(chunk, name, &texts) : nullptr;
  record->centre = {ReadLeFloat(m + kModelCentre), ReadLeFloat(m + kModelCentre + 4),
                    ReadLeFloat(m + kModelCentre + 8)};
  record->radius = ReadLeFloat(m + kModelRadius);
  record->mesh_count = static_cast<int32_t>(mesh_count);
  record->meshes = mesh_count > 0 ? meshes : nullptr;
  for (size_t i = 0; i < mesh_count; ++i) {
    const MeshPlan& plan = parser.meshes()[i];
    Kz3DMesh* mesh = new (meshes + i) Kz3DMesh();
    ReadMesh(chunk, plan.record, mesh, &texts);
    mesh->group_count = static_cast<int32_t>(plan.group_count);
    mesh->groups = plan.group_count > 0 ? groups + plan.first_group : nullptr;
  }
  for (size_t i = 0; i < group_count; ++i) ReadGroup(chunk, parser.groups()[i], new (groups + i) Kz3DGroup());

  // On failure the caller's pointer is still null, and TeardownPackedModel gets a record whose
  // meshes and groups have all been constructed.
  if (!BuildModelBuffers(record, chunk)) {
    Kz3DSetLastError(kModelErrorNoMemory);
    TeardownPackedModel(record);
    return 0;
  }
  *model = record;
  return static_cast<uint32_t>(chunk.size() - 4);
}

uint32_t ReadModelChunk(std::span<const uint8_t> chunk, Kz3DModel** model) {
  *model = nullptr;
  if (chunk.size() < 4 || std::memcmp(chunk.data(), kChunkTag, 4) != 0) return 0;
  // A 1000-byte chunk gives 996 + 4 = 1000. A failed load gives 4, which a chunk that loads cannot
  // give.
  return LoadPackedModel(model, chunk) + 4;
}

uint32_t ReadModelChunkPacked(std::span<const uint8_t> chunk, Kz3DModel** model) {
  return ReadModelChunk(chunk, model);
}

int32_t CreateModelFromImage(std::span<const uint8_t> image, uint32_t chunk_length, Kz3DModel** model) {
  *model = nullptr;
  // The first test keeps the subtraction in the second from wrapping. Bytes behind the chunk are
  // allowed and ignored. Result 3 is recorded as last error 6, while the return value is 2.
  if (image.size() < kImageHeaderSize || chunk_length > image.size() - kImageHeaderSize) {
    SetModelImageError(kImageDamaged);
    return 2;
  }
  const uint32_t consumed = ReadModelChunk(image.subspan(kImageHeaderSize, chunk_length), model);
  return consumed == chunk_length ? 0 : 2;
}

}  // namespace kwal
