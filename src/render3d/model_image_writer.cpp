/*
 * Serialises a model into the chunk layout that ChunkParser reads. GetModelImageSize adds up the
 * parts; WriteModelImage clears that many bytes and goes over the model twice. First a ChunkCursor
 * hands out places for the records and copies the texts, so that their offsets are known; then the
 * records are filled in and each group's data is placed behind the gap. Sizing and writing have to
 * follow the same conditions, since the cursor checks no bounds. WriteModelImageFile puts the
 * image header in front.
 */
#include "render3d/model_image_writer.h"

#include <cstring>

#include "render3d/group_vertices.h"
#include "render3d/image_bytes.h"
#include "render3d/model_groups.h"
#include "render3d/model_image_header.h"
#include "render3d/model_image_layout.h"

namespace kwal {

using namespace model_image;

namespace {

// Sizing and writing both ask this, so a stage with entry bits but no text takes no room in
// either.
bool HasEntrySource(const Kz3DMaterialStage& layer) {
  return (layer.flags & kLayerSourceMask) == kLayerSourceIsEntry && layer.source != nullptr;
}

uint32_t TextSize(const char* text) { return PaddedTextSize(static_cast<uint32_t>(std::strlen(text))); }

bool AnyMeshNamed(const Kz3DModel& model) {
  for (int32_t m = 0; m < model.mesh_count; ++m) {
    if (model.meshes[m].name != nullptr) return true;
  }
  return false;
}

// Uses the size of the vertex code, not the group's own stride. Ten vertices of code 4 with seven
// 8-bit indices take 320 + 8 = 328 bytes. An unknown code adds no vertex bytes; WriteModelImage
// refuses such a model.
uint64_t GroupPayloadSize(const Kz3DGroup& group) {
  const VertexCodeRow* code = FindVertexCode(GroupVertexCode(group));
  const uint64_t vertex_size = code != nullptr ? code->size : 0;
  return uint64_t(group.vertex_count) * vertex_size +
         IndexDataSize(static_cast<uint32_t>(group.index_count), (group.flags2 & kGroupIndices8Bit) != 0);
}

// Hands out chunk offsets part by part, in the order the layout lists them.
class ChunkCursor {
 public:
  explicit ChunkCursor(std::span<uint8_t> chunk) : chunk_(chunk) {}
  uint8_t* at(uint32_t offset) { return chunk_.data() + offset; }
  uint32_t position() const { return position_; }
  uint32_t Take(uint32_t size) {
    const uint32_t offset = position_;
    position_ += size;
    return offset;
  }
  // A separating word (0) and nothing else.
  void Word() { Take(4); }
  // A padded text; answers its offset.
  uint32_t Text(const char* text) {
    const uint32_t offset = Take(TextSize(text));
    // Copies no terminator: the zero byte and the padding are already there from the clearing in
    // WriteModelImage.
    std::memcpy(at(offset), text, std::strlen(text));
    return offset;
  }

 private:
  std::span<uint8_t> chunk_;
  uint32_t position_ = 0;
};

// Writes only part of the record; the rest, such as the reference count and the buffer words,
// stays 0. The name and meshes arguments are chunk offsets, 0 for none.
void WriteModelRecord(uint8_t* r, const Kz3DModel& model, uint32_t name, uint32_t meshes) {
  WriteLe32(r + kModelFlags, model.flags & ~(kModelPacked | kModelBlockNotOwned | kModelBuffersBorrowed));
  WriteLe32(r + kModelName, name);
  for (int i = 0; i < 3; ++i) WriteLeFloat(r + kModelCentre + 4 * i, (&model.centre.x)[i]);
  WriteLeFloat(r + kModelRadius, model.radius);
  WriteLe32(r + kModelMeshCount, static_cast<uint32_t>(model.mesh_count));
  WriteLe32(r + kModelMeshArray, meshes);
}

void WriteMeshRecord(uint8_t* r, const Kz3DMesh& mesh, uint32_t name, const uint32_t sources[4],
                     uint32_t groups) {
  WriteLe32(r + kMeshName, name);
  WriteLe32(r + kMeshFlags, mesh.flags & ~kMeshCopied);
  for (int i = 0; i < 3; ++i) WriteLeFloat(r + kMeshCentre + 4 * i, (&mesh.centre.x)[i]);
  WriteLeFloat(r + kMeshRadius, mesh.radius);
  WriteLeFloat(r + kMeshDepthBias, mesh.depth_bias);
  for (int i = 0; i < kMaterialKeyCount; ++i) WriteLe32(r + kMeshMaterialKeys + 4 * i, mesh.material_keys[i]);
  WriteLe32(r + kMeshTextureFactor, mesh.texture_factor);
  float material[17];
  std::memcpy(material, &mesh.material, sizeof(material));
  for (int i = 0; i < 17; ++i) WriteLeFloat(r + kMeshMaterial + 4 * i, material[i]);
  WriteLe32(r + kMeshGroupCount, static_cast<uint32_t>(mesh.group_count));
  // An empty group array still has a cursor position, that of whatever follows it, so 0 is stored
  // instead.
  WriteLe32(r + kMeshGroupArray, mesh.group_count > 0 ? groups : 0);
  for (int s = 0; s < kMaxMaterialStages; ++s) {
    uint8_t* stage = r + kMeshStages + s * kStageRecordSize;
    const Kz3DMaterialStage& layer = mesh.layers[s];
    // The image stores an offset, not a pointer, so the relocated bit is taken off; ReadMesh sets
    // it again.
    uint32_t flags = layer.flags & ~kLayerSourceRelocated;
    // A stage that should name an entry but has no text names nothing.
    if ((flags & kLayerSourceMask) == kLayerSourceIsEntry && sources[s] == 0) flags &= ~kLayerSourceMask;
    WriteLe32(stage + kStageSource, sources[s]);
    WriteLe32(stage + kStageFlags, flags);
    WriteLeFloat(stage + kStageLodBias, layer.lod_bias);
  }
}

// The group's vertices in its code's layout and its indices counted from its
// first vertex.
bool WriteGroupData(const Kz3DGroup& source, uint8_t* vertices, uint8_t* indices) {
  // ClassesAgree has passed by now, so the code is 0 to 4 here.
  const uint32_t code = GroupVertexCode(source);
  const VertexLayout& image_layout = kVertexLayouts[code];
  Kz3DGroup group = source;  // locking writes the pointers of the copy only
  group.vertex_data = nullptr;
  group.index_data = nullptr;
  if (group.vertex_count > 0) {
    if (!LockGroupVertices(&group)) return false;
    VertexFields fields;
    for (int32_t i = 0; i < group.vertex_count; ++i) {
      ReadGroupVertex(i, &group, &fields);
      StoreVertex(image_layout, vertices + size_t(i) * image_layout.size, fields);
    }
    UnlockGroupVertices(&group);
  }
  if (group.index_count > 0) {
    if (!LockGroupIndices(&group)) return false;
    const bool eight_bit = (source.flags2 & kGroupIndices8Bit) != 0;
    // Indices of a group in a class buffer count from the start of that buffer: with first_vertex
    // 100, a stored 103 becomes 3. Without a class they already count from the group's first
    // vertex.
    const int32_t base = group.vertex_class >= 0 ? group.first_vertex : 0;
    bool valid = true;
    for (int32_t i = 0; i < group.index_count && valid; ++i) {
      uint16_t stored = 0;
      GetGroupIndex(&stored, i, &group);
      const int32_t index = static_cast<int32_t>(stored) - base;
      // The subtraction is signed, so an index that lies before the group shows up as negative.
      // The first index that does not fit ends the loop and fails the whole image.
      valid = index >= 0 && index < group.vertex_count && (!eight_bit || index < 256);
      if (eight_bit) {
        indices[i] = static_cast<uint8_t>(index);
      } else {
        WriteLe16(indices + 2 * i, static_cast<uint16_t>(index));
      }
    }
    // Comes before the test so that a bad index does not leave the indices locked.
    UnlockGroupIndices(&group);
    if (!valid) return false;
  }
  return true;
}

// Class, format and stride come from the code's row, so they agree with the bytes WriteGroupData
// has laid out and with the stride test in Parse. The start index and first vertex stay 0.
void WriteGroupRecord(uint8_t* r, const Kz3DGroup& group, uint32_t vertices, uint32_t indices) {
  const VertexCodeRow& code = *FindVertexCode(GroupVertexCode(group));
  WriteLe32(r + kGroupFlags, group.flags & ~(kGroupVerticesBorrowed | kGroupIndicesBorrowed));
  WriteLe32(r + kGroupFlags2, group.flags2 & 0xFFFF);
  WriteLe32(r + kGroupVertexCount, static_cast<uint32_t>(group.vertex_count));
  WriteLe32(r + kGroupStripJoins, static_cast<uint32_t>(group.strip_joins));
  WriteLe32(r + kGroupVertexData, vertices);
  WriteLe32(r + kGroupVertexClass, static_cast<uint32_t>(code.vertex_class));
  WriteLe32(r + kGroupFvf, code.device_format);
  WriteLe32(r + kGroupStride, code.size);
  WriteLe32(r + kGroupUsage, group.usage);
  WriteLe32(r + kGroupTriangleCount,
            static_cast<uint32_t>(GroupTriangleCount(group.flags, group.index_count)));
  WriteLe32(r + kGroupIndexData, indices);
  WriteLe32(r + kGroupIndexCount, static_cast<uint32_t>(group.index_count));
}

// Codes 0 and 3 would put 32-byte and 24-byte vertices into class 0, so they may not meet; neither
// may 0 and 4, though their classes differ. Code 2 goes with either kind. A model without groups
// passes.
bool ClassesAgree(const Kz3DModel& model) {
  bool compact = false;
  bool full = false;
  bool known = true;
  ForEachGroup(&model, [&](const Kz3DGroup& group) {
    const VertexCodeRow* code = FindVertexCode(GroupVertexCode(group));
    if (code == nullptr) {
      known = false;
    } else if (code->vertex_class != 2) {
      (code->compact ? compact : full) = true;
    }
  });
  return known && !(compact && full);
}

}  // namespace

uint64_t GetModelImageSize(const Kz3DModel* model, bool with_payload) {
  if (model == nullptr) return 0;
  uint64_t size = 4 + kModelRecordSize;
  if (model->name != nullptr) size += 4 + TextSize(model->name);
  // The 12 bytes are the three separating words that do not depend on names: after the mesh
  // records, before the stage sources and before the group records.
  size += uint64_t{kMeshRecordSize} * model->mesh_count + 12;
  if (AnyMeshNamed(*model)) {
    size += 4;
    for (int32_t m = 0; m < model->mesh_count; ++m) {
      if (model->meshes[m].name != nullptr) size += TextSize(model->meshes[m].name);
    }
  }
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    const Kz3DMesh& mesh = model->meshes[m];
    size += uint64_t{kGroupRecordSize} * mesh.group_count;
    for (const Kz3DMaterialStage& layer : mesh.layers) {
      if (HasEntrySource(layer)) size += TextSize(layer.source);
    }
  }
  if (with_payload) {
    size += kGapSize;
    ForEachGroup(model, [&](const Kz3DGroup& group) { size += GroupPayloadSize(group); });
  }
  return size;
}

uint64_t WriteModelImage(std::span<uint8_t> buffer, const Kz3DModel* model) {
  const uint64_t size = GetModelImageSize(model, true);
  // Offsets are kept in 32 bits, hence the upper limit. The null test comes first because
  // ClassesAgree is handed the dereferenced model.
  if (model == nullptr || buffer.size() < size || size > 0xFFFFFFF0u || !ClassesAgree(*model)) return 0;
  std::span<uint8_t> chunk = buffer.first(size);
  // The gap, separating words, text terminators, index padding and unset record fields are not
  // written later; they rely on this.
  std::memset(chunk.data(), 0, chunk.size());
  ChunkCursor cursor(chunk);
  std::memcpy(cursor.at(cursor.Take(4)), kChunkTag, 4);
  const uint32_t model_record = cursor.Take(kModelRecordSize);
  uint32_t model_name = 0;
  if (model->name != nullptr) {
    cursor.Word();
    model_name = cursor.Text(model->name);
  }
  // Only the place is taken here: the records need the offsets of names, stage texts and groups
  // that come later.
  const uint32_t mesh_array = cursor.Take(kMeshRecordSize * static_cast<uint32_t>(model->mesh_count));
  cursor.Word();
  std::vector<uint32_t> mesh_names(model->mesh_count, 0);
  if (AnyMeshNamed(*model)) {
    cursor.Word();
    for (int32_t m = 0; m < model->mesh_count; ++m) {
      if (model->meshes[m].name != nullptr) mesh_names[m] = cursor.Text(model->meshes[m].name);
    }
  }
  cursor.Word();
  std::vector<uint32_t> sources(size_t(model->mesh_count) * kMaxMaterialStages, 0);
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    for (int s = 0; s < kMaxMaterialStages; ++s) {
      const Kz3DMaterialStage& layer = model->meshes[m].layers[s];
      if (HasEntrySource(layer)) sources[m * kMaxMaterialStages + s] = cursor.Text(layer.source);
    }
  }
  cursor.Word();
  std::vector<uint32_t> group_arrays(model->mesh_count, 0);
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    group_arrays[m] = cursor.Take(kGroupRecordSize * static_cast<uint32_t>(model->meshes[m].group_count));
  }
  // The payload starts after this. Parse finds the border by counting back from the chunk's end,
  // so nothing may follow the last group's data.
  cursor.Take(kGapSize);

  WriteModelRecord(cursor.at(model_record), *model, model_name, model->mesh_count > 0 ? mesh_array : 0);
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    const Kz3DMesh& mesh = model->meshes[m];
    WriteMeshRecord(cursor.at(mesh_array + m * kMeshRecordSize), mesh, mesh_names[m],
                    &sources[m * kMaxMaterialStages], group_arrays[m]);
    for (int32_t g = 0; g < mesh.group_count; ++g) {
      const Kz3DGroup& group = mesh.groups[g];
      const VertexCodeRow& code = *FindVertexCode(GroupVertexCode(group));
      const uint32_t vertices = cursor.Take(static_cast<uint32_t>(group.vertex_count) * code.size);
      const uint32_t indices = cursor.Take(static_cast<uint32_t>(
          IndexDataSize(static_cast<uint32_t>(group.index_count), (group.flags2 & kGroupIndices8Bit) != 0)));
      // A lock that fails or an index out of range gives up the image; the buffer is then left
      // partly written.
      if (!WriteGroupData(group, cursor.at(vertices), cursor.at(indices))) return 0;
      WriteGroupRecord(cursor.at(group_arrays[m] + g * kGroupRecordSize), group, vertices, indices);
    }
  }
  // A difference means that the sizing and the writing have drifted apart, and the image is
  // refused.
  return cursor.position() == size ? size : 0;
}

std::vector<uint8_t> WriteModelImageFile(const Kz3DModel* model) {
  const uint64_t size = GetModelImageSize(model, true);
  std::vector<uint8_t> image(kImageHeaderSize + size);
  // The span begins behind the header, so stored offsets count from the tag and not from the start
  // of the file.
  const uint64_t written = WriteModelImage(std::span<uint8_t>(image).subspan(kImageHeaderSize), model);
  if (written == 0) return {};
  WriteImageHeader(image.data(), kModelImageDescriptor, static_cast<uint32_t>(written));
  return image;
}

}  // namespace kwal
