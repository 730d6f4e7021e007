// The primitive groups of a mesh: per group the override-alpha stage, shade
// and cull mode, lighting and vertex format, then the indexed draw from the
// group's own buffers, the model's shared device buffers or memory.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/frame_pacer.h"
#include "platform/gfx/fvf_layout.h"
#include "render3d/compact_vertices.h"
#include "render3d/draw_list_mesh.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"

namespace kwal {

namespace {

using namespace platform;  // D3D numbers

// The device format of each vertex code; 0 for the compact codes, whose
// vertices are expanded first.
uint32_t DeviceFormatOf(uint32_t vertex_code) {
  if (vertex_code == 1) return kFvfPositionNormalColoursTex;
  if (vertex_code == 2) return kFvfPositionColoursTex;
  // Codes 3 and 4 yield the format their vertices have after expansion, 0x112 and 0x1D2, so
  // callers can treat a compact group's format like any other. Codes not listed here end at
  // position, normal and texture.
  if (const CompactLayout* compact = FindCompactLayout(vertex_code)) return compact->device_fvf;
  return kFvfPositionNormalTex;
}

D3DPRIMITIVETYPE PrimitiveOf(uint32_t flags) {
  switch (flags & kGroupPrimitiveMask) {
    case 2:
      return D3DPT_TRIANGLELIST;
    case 0:
      return D3DPT_TRIANGLESTRIP;
    // Every masked value other than 0 and 2 is drawn as a fan.
    default:
      return D3DPT_TRIANGLEFAN;
  }
}

uint32_t IndicesFor(D3DPRIMITIVETYPE type, uint32_t triangles) {
  // Strips and fans need two indices to start and one more per triangle: 10 triangles take 12
  // indices, against 30 as a list.
  return type == D3DPT_TRIANGLELIST ? triangles * 3 : triangles + 2;
}

bool UsesReflection(const Kz3DMesh& mesh) {
  // The clamp keeps the loop inside the material stages when the count is negative or too large.
  const int32_t layers = std::clamp(mesh.layer_count, 0, kMaxMaterialStages);
  for (int32_t i = 0; i < layers; ++i) {
    if ((mesh.layers[i].flags & kLayerReflection) != 0) return true;
  }
  return false;
}

// Vertex data of the textured layouts carries its own colours: the override
// alpha then comes from the texture factor through the first unused stage.
void SetOverrideStage(MeshDrawState& state, const Kz3DMesh& mesh, bool needed) {
  // The first stage the material leaves free. The flag override_stage_set remembers whether it is
  // switched on, so consecutive groups with the same need cause no further state changes.
  const auto stage = static_cast<uint32_t>(state.stages_used);
  if (needed && !state.override_stage_set) {
    // An alpha above 1 would lose its high bits in the shift: 1.5 gives 382, which would end up as
    // 126. In range, 0.5 gives 127, placed in the top byte above the mesh's own factor colour.
    const float alpha = std::clamp(state.alpha_override.alpha, 0.0f, 1.0f);
    const uint32_t factor =
        (mesh.texture_factor & 0x00FFFFFF) | (static_cast<uint32_t>(alpha * 255.0f) << 24);
    KzSetRenderState(D3DRS_TEXTUREFACTOR, factor);
    // Keeps the remembered factor equal to the one the device now has.
    state.last_texture_factor = factor;
    if (stage < kTextureStageCount) {
      // The colour passes through unchanged; only the alpha is multiplied by the factor.
      KzSetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
      KzSetTextureStageState(stage, D3DTSS_COLORARG2, D3DTA_CURRENT);
      KzSetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      KzSetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
      KzSetTextureStageState(stage, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
      // Ends the stage chain after the override, which would otherwise run on into whatever the
      // next stage last held.
      if (stage + 1 < kTextureStageCount) KzSetTextureStageState(stage + 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
    state.override_stage_set = true;
  } else if (!needed && state.override_stage_set) {
    if (stage < kTextureStageCount) KzSetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
    state.override_stage_set = false;
  }
}

std::vector<uint8_t>& ExpandedVertices() {
  // Shared by all compact groups and never shrunk, so the memory is reused. A pointer into it
  // holds only until the next expansion.
  static std::vector<uint8_t> vertices;
  return vertices;
}

std::vector<uint16_t>& CopiedIndices() {
  static std::vector<uint16_t> indices;
  return indices;
}

// Expands the group's own range of its class vertices into scratch memory at
// the same vertex positions, so that its indices (which count from the start
// of the class buffer) stay valid.
uint8_t* ExpandGroupVertices(const CompactLayout& layout, const Kz3DGroup& group, const uint8_t* range) {
  // `range` points at the group's first vertex, while the result points at vertex 0 of the
  // scratch. With first vertex 100, 50 vertices and a 32-byte layout, the scratch needs 4800 bytes
  // and is written from byte 3200. What lies before that is left over and must not be indexed.
  // Null means the group's stride is too short.
  const auto first = static_cast<size_t>(group.first_vertex);
  const auto count = static_cast<size_t>(group.vertex_count);
  std::vector<uint8_t>& scratch = ExpandedVertices();
  if (scratch.size() < (first + count) * layout.device_stride)
    scratch.resize((first + count) * layout.device_stride);
  uint8_t* base = scratch.data();
  if (!ExpandCompactVertices(layout, range, group.stride, static_cast<uint32_t>(count),
                             base + first * layout.device_stride)) {
    return nullptr;
  }
  return base;
}

void DrawCompactFromMemory(const CompactLayout& layout, const Kz3DGroup& group, D3DPRIMITIVETYPE type) {
  // A negative first vertex would become a huge offset in the casts below.
  if (group.class_vertices == nullptr || group.indices == nullptr || group.first_vertex < 0) return;
  const uint8_t* range = group.class_vertices + static_cast<size_t>(group.first_vertex) * group.stride;
  const uint8_t* vertices = ExpandGroupVertices(layout, group, range);
  if (vertices == nullptr) return;
  KzDrawIndexedPrimitiveUP(type, static_cast<uint32_t>(group.first_vertex),
                           static_cast<uint32_t>(group.vertex_count),
                           static_cast<uint32_t>(group.triangle_count), group.indices + group.start_index,
                           D3DFMT_INDEX16, vertices, layout.device_stride);
}

void DrawCompactFromDeviceBuffers(const CompactLayout& layout, const Kz3DGroup& group,
                                  D3DPRIMITIVETYPE type) {
  if (group.class_vertex_buffer == nullptr || group.index_buffer == nullptr || group.first_vertex < 0 ||
      group.start_index < 0) {
    return;
  }
  uint8_t* range = nullptr;
  // Only the group's own vertices are locked, counted in the compact stride, so the locked pointer
  // is already the `range` that ExpandGroupVertices expects.
  const uint32_t offset = static_cast<uint32_t>(group.first_vertex) * group.stride;
  const uint32_t size = static_cast<uint32_t>(group.vertex_count) * group.stride;
  if (Failed(group.class_vertex_buffer->Lock(offset, size, &range, D3DLOCK_READONLY))) return;
  const uint8_t* vertices = ExpandGroupVertices(layout, group, range);
  // Unlocked before the result is tested, so that a failed expansion does not leave the buffer
  // locked.
  group.class_vertex_buffer->Unlock();
  if (vertices == nullptr) return;
  const uint32_t index_count = IndicesFor(type, static_cast<uint32_t>(group.triangle_count));
  uint8_t* index_bytes = nullptr;
  // Offset and size are in bytes, two per 16-bit index.
  if (Failed(group.index_buffer->Lock(static_cast<uint32_t>(group.start_index) * 2, index_count * 2,
                                      &index_bytes, D3DLOCK_READONLY))) {
    return;
  }
  // The indices are copied so that their buffer is unlocked again before the draw reads them.
  std::vector<uint16_t>& indices = CopiedIndices();
  indices.resize(index_count);
  std::memcpy(indices.data(), index_bytes, static_cast<size_t>(index_count) * 2);
  group.index_buffer->Unlock();
  KzDrawIndexedPrimitiveUP(type, static_cast<uint32_t>(group.first_vertex),
                           static_cast<uint32_t>(group.vertex_count),
                           static_cast<uint32_t>(group.triangle_count), indices.data(), D3DFMT_INDEX16,
                           vertices, layout.device_stride);
}

// Picks the source of the vertices: a negative class means the group's own buffers; otherwise
// compact codes are expanded first, and the rest is drawn straight from shared device buffers or
// from memory, as KzUseDeviceBuffers says. A source with a missing buffer or array draws nothing.
void DrawGroup(const Kz3DGroup& group, uint32_t vertex_code, uint32_t fvf, D3DPRIMITIVETYPE type) {
  const auto triangles = static_cast<uint32_t>(group.triangle_count);
  GfxDevice* device = KzGetDevice();
  if (group.vertex_class < 0) {
    if (group.own_vertex_buffer == nullptr || group.own_index_buffer == nullptr) return;
    // Own buffers always hold the full layout, compact codes included.
    const uint32_t stride = FindCompactLayout(vertex_code) != nullptr ? FvfVertexSize(fvf) : group.stride;
    KzSetStreamSource(0, group.own_vertex_buffer, stride);
    KzSetIndices(group.own_index_buffer);
    device->DrawIndexedPrimitive(type, 0, static_cast<uint32_t>(group.index_count), 0, triangles);
    return;
  }
  if (const CompactLayout* compact = FindCompactLayout(vertex_code)) {
    if (KzUseDeviceBuffers != 0) {
      DrawCompactFromDeviceBuffers(*compact, group, type);
    } else {
      DrawCompactFromMemory(*compact, group, type);
    }
    return;
  }
  if (KzUseDeviceBuffers != 0) {
    if (group.class_vertex_buffer == nullptr || group.index_buffer == nullptr) return;
    KzBindStreamSourceDirect(0, group.class_vertex_buffer, group.stride);
    KzBindIndicesDirect(group.index_buffer);
    device->DrawIndexedPrimitive(type, 0, static_cast<uint32_t>(group.vertex_count),
                                 static_cast<uint32_t>(group.start_index), triangles);
    return;
  }
  if (group.class_vertices == nullptr || group.indices == nullptr) return;
  // The indices count from the start of the class array, so the whole class is given as the vertex
  // range, not just the group's part.
  KzDrawIndexedPrimitiveUP(type, 0, static_cast<uint32_t>(group.class_vertex_count), triangles,
                           group.indices + group.start_index, D3DFMT_INDEX16, group.class_vertices,
                           group.stride);
}

}  // namespace

void DrawMeshGroups(const Kz3DMesh& mesh) {
  if (!IsDrawFrame() || mesh.groups == nullptr || KzGetDevice() == nullptr) return;
  MeshDrawState& state = GetMeshDrawState();
  // Depends on the mesh's layers alone, so once is enough for all groups.
  const bool reflection = UsesReflection(mesh);
  for (int32_t i = 0; i < mesh.group_count; ++i) {
    const Kz3DGroup& group = mesh.groups[i];
    const uint32_t flags = group.flags;
    const uint32_t vertex_code = (flags & kGroupVertexCodeMask) >> kGroupVertexCodeShift;
    const uint32_t fvf = DeviceFormatOf(vertex_code);
    // Asked for each group, as one mesh may mix formats: the stage goes on for groups with their
    // own colours and off again for the next one without.
    SetOverrideStage(state, mesh, state.alpha_override.active && fvf != kFvfPositionNormalTex);

    KzSetShadeMode(((flags >> kGroupShadeShift) & 3) == 1 ? D3DSHADE_FLAT : D3DSHADE_GOURAUD);
    const uint32_t cull = (flags >> kGroupCullShift) & 3;
    // Values 2 and 3 pass through; 0 and 1 both become 1.
    KzSetCullMode(cull == 2 || cull == 3 ? static_cast<int32_t>(cull) : 1);
    const D3DPRIMITIVETYPE type = PrimitiveOf(flags);
    state.model_state_marker = flags;
    // Tested only now, so an empty group draws nothing but still leaves its shade mode, cull mode
    // and marker behind.
    if (group.vertex_count <= 0) continue;

    bool lighting = true;
    // Without normals there is nothing to light, so the vertex colours are used as they are.
    // Vertices with both normals and colours are lit unless the mesh has a reflection layer.
    if (fvf == kFvfPositionColoursTex) lighting = false;
    if (fvf == kFvfPositionNormalColoursTex && reflection) lighting = false;
    KzSetLighting(lighting ? 1 : 0);
    // Direct3D accepts a vertex format code in place of a shader handle, which selects the fixed
    // pipeline for that layout.
    KzSetVertexShader(fvf);
    DrawGroup(group, vertex_code, fvf, type);
  }
}

}  // namespace kwal
