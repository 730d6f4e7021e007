// Batching of draws from memory. The 2D layer draws every sprite, glyph and
// word-box piece as a strip of its own, with the states of a sprite set again
// before each one; a body's nodes and the shadow volumes are indexed draws
// that differ from the one before only in the world matrix. A software
// renderer pays a fixed price for every OpenGL draw call (its state
// validation, vertex set-up and binning), so the device holds a draw from
// memory back while the next ones find the device in the same state, and
// sends them together as one glMultiDrawArrays or
// glMultiDrawElementsBaseVertex: each keeps its own strip or indices, vertices
// and order, so the pictures are the same as with one call per draw. Where
// the world matrix changes, each draw's world-view and normal matrices go to
// its slot of the programs' matrix palette, which the vertex stage picks by
// the draw's place in the multi-draw, and is multiplied exactly as a single
// draw's. Any other use of OpenGL sends the held-back draws first.
#include <cstring>

#include "platform/gfx/gl_device.h"

namespace kwal::platform {
namespace {

// Past these, the held-back draws go out before more join them.
constexpr size_t kMaxPendingBytes = 512 * 1024;
constexpr size_t kMaxPendingIndexBytes = 128 * 1024;
constexpr size_t kMaxPendingDraws = 4096;

template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

uint32_t IndexBytes(D3DFORMAT format) { return format == D3DFMT_INDEX32 ? 4 : 2; }

const void* ByteOffset(size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

void GlDevice::TakeDrawStateSnapshot(DrawStateSnapshot* snapshot) const {
  static_assert(sizeof(DrawStateSnapshot) ==
                    sizeof(uint64_t) + kTextureStageCount * sizeof(GfxBaseTexture*) +
                        kRenderStateCount * sizeof(uint32_t) + sizeof(DeviceState::StageStates) +
                        (2 + DeviceState::kTextureTransformCount) * sizeof(D3DMATRIX) + sizeof(D3DMATERIAL8) +
                        sizeof(D3DVIEWPORT8) + sizeof(uint32_t),
                "the snapshot is compared byte for byte and must have no padding");
  snapshot->lights_version = lights_version_;
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage)
    snapshot->textures[stage] = textures_[stage].texture;
  snapshot->render_states = state_.render_states();
  snapshot->stage_states = state_.stage_states();
  snapshot->view = state_.view();
  snapshot->projection = state_.projection();
  for (uint32_t stage = 0; stage < DeviceState::kTextureTransformCount; ++stage) {
    snapshot->texture_transforms[stage] = state_.texture_transform(stage);
  }
  snapshot->material = state_.material();
  snapshot->viewport = state_.viewport();
  snapshot->fvf = state_.fvf();
}

bool GlDevice::SameDrawState(const DrawStateSnapshot& snapshot) const {
  if (snapshot.lights_version != lights_version_ || snapshot.fvf != state_.fvf()) return false;
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    if (snapshot.textures[stage] != textures_[stage].texture) return false;
  }
  if (!SameBytes(snapshot.render_states, state_.render_states()) ||
      !SameBytes(snapshot.stage_states, state_.stage_states()) || !SameBytes(snapshot.view, state_.view()) ||
      !SameBytes(snapshot.projection, state_.projection()) ||
      !SameBytes(snapshot.material, state_.material()) || !SameBytes(snapshot.viewport, state_.viewport())) {
    return false;
  }
  for (uint32_t stage = 0; stage < DeviceState::kTextureTransformCount; ++stage) {
    if (!SameBytes(snapshot.texture_transforms[stage], state_.texture_transform(stage))) return false;
  }
  return true;
}

HRESULT GlDevice::DrawFromMemory(const MemoryDraw& draw, const FvfLayout& layout) {
  if (DiscardsDraw()) {
    ++draw_count_;
    return D3D_OK;
  }
  if (!JoinPendingDraws(draw)) {
    FlushPendingDraws();
    if (const HRESULT result = PrepareDraw(layout); Failed(result)) return result;
    StartPendingDraws(draw, layout);
  }
  ++draw_count_;
  return D3D_OK;
}

bool GlDevice::JoinPendingDraws(const MemoryDraw& draw) {
  const bool indexed = draw.indices != nullptr;
  if (!pending_.active || pending_.indexed != indexed || pending_.mode != draw.mode ||
      pending_.stride != draw.stride || (indexed && pending_.index_format != draw.index_format)) {
    return false;
  }
  const size_t vertex_bytes = static_cast<size_t>(draw.vertex_count) * draw.stride;
  const size_t index_bytes = static_cast<size_t>(draw.index_count) * IndexBytes(draw.index_format);
  if (pending_.vertices.size() + vertex_bytes > kMaxPendingBytes ||
      pending_.indices.size() + index_bytes > kMaxPendingIndexBytes ||
      pending_.counts.size() >= kMaxPendingDraws) {
    return false;
  }
  // Pre-transformed vertices read no world matrix. The others read their
  // draw's slot of the palette or, with a palette of one, the matrix all the
  // draws share.
  if (!pending_.layout.pretransformed) {
    if (matrix_slots_ > 1 ? pending_.counts.size() >= matrix_slots_
                          : !SameBytes(pending_.last_world, state_.world())) {
      return false;
    }
  }
  if (!SameDrawState(pending_.state)) return false;
  AppendPendingDraw(draw);
  return true;
}

void GlDevice::StartPendingDraws(const MemoryDraw& draw, const FvfLayout& layout) {
  pending_.active = true;
  pending_.indexed = draw.indices != nullptr;
  pending_.mode = draw.mode;
  pending_.stride = draw.stride;
  pending_.index_format = draw.index_format;
  pending_.layout = layout;
  TakeDrawStateSnapshot(&pending_.state);
  pending_.vertices.clear();
  pending_.indices.clear();
  pending_.firsts.clear();
  pending_.counts.clear();
  pending_.index_starts.clear();
  pending_.world_views.clear();
  pending_.normal_matrices.clear();
  AppendPendingDraw(draw);
}

void GlDevice::AppendPendingDraw(const MemoryDraw& draw) {
  const auto vertex_place = static_cast<GLint>(pending_.vertices.size() / draw.stride);
  pending_.vertices.insert(pending_.vertices.end(), draw.vertices,
                           draw.vertices + static_cast<size_t>(draw.vertex_count) * draw.stride);
  if (pending_.indexed) {
    // Index value i reads pending vertex (place + i - first_vertex_index).
    pending_.firsts.push_back(vertex_place - static_cast<GLint>(draw.first_vertex_index));
    pending_.index_starts.push_back(pending_.indices.size());
    pending_.indices.insert(
        pending_.indices.end(), draw.indices,
        draw.indices + static_cast<size_t>(draw.index_count) * IndexBytes(draw.index_format));
    pending_.counts.push_back(static_cast<GLsizei>(draw.index_count));
  } else {
    pending_.firsts.push_back(vertex_place);
    pending_.counts.push_back(static_cast<GLsizei>(draw.vertex_count));
  }
  if (!pending_.layout.pretransformed && matrix_slots_ > 1) {
    if (!pending_.world_views.empty() && SameBytes(pending_.last_world, state_.world())) {
      pending_.world_views.push_back(pending_.world_views.back());
      pending_.normal_matrices.push_back(pending_.normal_matrices.back());
    } else {
      Mat4f world_view;
      Mat4f normal_matrix;
      BuildVertexMatrices(state_, &world_view, &normal_matrix);
      pending_.world_views.push_back(world_view);
      pending_.normal_matrices.push_back(normal_matrix);
    }
  }
  pending_.last_world = state_.world();
}

void GlDevice::SendPendingMatrices() {
  // Slot 0 holds the first draw's matrices already: PrepareDraw sent them.
  const ProgramEntry& entry = *program_entry_;
  const auto further = static_cast<GLsizei>(pending_.world_views.size() - 1);
  if (entry.world_view_second_location >= 0) {
    glUniformMatrix4fv(entry.world_view_second_location, further, GL_FALSE, pending_.world_views[1].m);
    ++vertex_matrix_sends_;
  }
  if (entry.normal_matrix_second_location >= 0) {
    glUniformMatrix4fv(entry.normal_matrix_second_location, further, GL_FALSE, pending_.normal_matrices[1].m);
    ++vertex_matrix_sends_;
  }
}

void GlDevice::FlushPendingDraws() {
  if (!pending_.active) return;
  pending_.active = false;
  const uint32_t stride = pending_.stride;
  const size_t draws = pending_.counts.size();
  if (draws > 1 && pending_.world_views.size() == draws) SendPendingMatrices();
  const size_t offset = vertex_ring_.Append(pending_.vertices.data(), pending_.vertices.size(), stride);
  SetupAttributes(vertex_ring_.buffer(), pending_.layout, pending_.state.fvf, stride);
  const auto base = static_cast<GLint>(offset / stride);
  pending_.ring_firsts.resize(draws);
  for (size_t draw = 0; draw < draws; ++draw) pending_.ring_firsts[draw] = pending_.firsts[draw] + base;
  const auto draw_count = static_cast<GLsizei>(draws);
  if (pending_.indexed) {
    const uint32_t index_size = IndexBytes(pending_.index_format);
    const size_t index_offset =
        index_ring_.Append(pending_.indices.data(), pending_.indices.size(), index_size);
    BindElementBuffer(index_ring_.buffer());
    pending_.ring_indices.resize(draws);
    for (size_t draw = 0; draw < draws; ++draw)
      pending_.ring_indices[draw] = ByteOffset(index_offset + pending_.index_starts[draw]);
    const GLenum type = pending_.index_format == D3DFMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    if (draws == 1) {
      glDrawElementsBaseVertex(pending_.mode, pending_.counts.front(), type, pending_.ring_indices.front(),
                               pending_.ring_firsts.front());
    } else {
      glMultiDrawElementsBaseVertex(pending_.mode, pending_.counts.data(), type, pending_.ring_indices.data(),
                                    draw_count, pending_.ring_firsts.data());
    }
  } else if (draws == 1) {
    glDrawArrays(pending_.mode, pending_.ring_firsts.front(), pending_.counts.front());
  } else {
    glMultiDrawArrays(pending_.mode, pending_.ring_firsts.data(), pending_.counts.data(), draw_count);
  }
  ++gl_draw_calls_;
}

}  // namespace kwal::platform
