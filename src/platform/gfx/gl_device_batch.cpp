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
// draw's. Pre-transformed draws (the 2D layer's) that differ only in their
// texture wait in batches side by side, one per texture, where the order of
// the draws on every pixel allows it. Where the driver has texture slots (see
// ubershader.h), one batch takes draws of several stage-0 textures and
// samplers in the order they came, each draw reading its own slot, so that
// quads over each other and bodies of several textures share a call. Any other use of OpenGL sends the
// held-back draws first. An indexed triangle list drawn with a cull mode
// joins without the triangles that surely face away (see facing_filter.h).
#include <algorithm>
#include <cstring>

#include "platform/gfx/facing_filter.h"
#include "platform/gfx/fixed_function_block.h"
#include "platform/gfx/gl_device.h"
#include "platform/gfx/gl_pipeline_state.h"
#include "platform/gfx/gl_resources.h"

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

// Past this many batches side by side, the held-back draws go out first.
constexpr size_t kMaxBatchesSideBySide = 32;
// Round each box out by this much: a triangle's edge may light a pixel the
// corners' coordinates only touch.
constexpr float kBoxMargin = 2.0f;

// The box of a pre-transformed draw's vertices (x and y lead each vertex).
GlScreenBox BoxOfPretransformed(const uint8_t* vertices, uint32_t count, uint32_t stride) {
  GlScreenBox box{0, 0, 0, 0};
  for (uint32_t i = 0; i < count; ++i) {
    float xy[2];
    std::memcpy(xy, vertices + static_cast<size_t>(i) * stride, sizeof xy);
    if (i == 0) {
      box = {xy[0], xy[1], xy[0], xy[1]};
    } else {
      box.x0 = xy[0] < box.x0 ? xy[0] : box.x0;
      box.y0 = xy[1] < box.y0 ? xy[1] : box.y0;
      box.x1 = xy[0] > box.x1 ? xy[0] : box.x1;
      box.y1 = xy[1] > box.y1 ? xy[1] : box.y1;
    }
  }
  return {box.x0 - kBoxMargin, box.y0 - kBoxMargin, box.x1 + kBoxMargin, box.y1 + kBoxMargin};
}

bool IsPlainTexture(const GfxBaseTexture* texture) {
  return texture != nullptr && texture->GetType() == D3DRTYPE_TEXTURE;
}

// Also true for a box that is not a number anywhere: such a draw passes nothing.
bool Meets(const GlScreenBox& a, const GlScreenBox& b) {
  return !(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0);
}

bool MeetsAny(const std::vector<GlScreenBox>& boxes, const GlScreenBox& box) {
  for (const GlScreenBox& other : boxes) {
    if (Meets(other, box)) return true;
  }
  return false;
}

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

bool GlDevice::SameDrawStateButStageZeroTexture(const DrawStateSnapshot& snapshot) const {
  if (snapshot.lights_version != lights_version_ || snapshot.fvf != state_.fvf()) return false;
  for (uint32_t stage = 1; stage < kTextureStageCount; ++stage) {
    if (snapshot.textures[stage] != textures_[stage].texture) return false;
  }
  const DeviceState::StageStates& stages = state_.stage_states();
  for (uint32_t state = 0; state < kTextureStageStateCount; ++state) {
    if (StageStateFeedsBlock(state) && snapshot.stage_states[0][state] != stages[0][state]) return false;
  }
  for (uint32_t stage = 1; stage < kTextureStageCount; ++stage) {
    if (!SameBytes(snapshot.stage_states[stage], stages[stage])) return false;
  }
  if (!SameBytes(snapshot.render_states, state_.render_states()) || !SameBytes(snapshot.view, state_.view()) ||
      !SameBytes(snapshot.projection, state_.projection()) ||
      !SameBytes(snapshot.material, state_.material()) || !SameBytes(snapshot.viewport, state_.viewport())) {
    return false;
  }
  for (uint32_t stage = 0; stage < DeviceState::kTextureTransformCount; ++stage) {
    if (!SameBytes(snapshot.texture_transforms[stage], state_.texture_transform(stage))) return false;
  }
  return true;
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
  if (!JoinPendingDraws(draw) && !JoinHeldBatch(draw, layout)) {
    FlushPendingDraws();
    if (const HRESULT result = PrepareDraw(layout); Failed(result)) return result;
    StartPendingDraws(draw, layout);
  }
  ++draw_count_;
  return D3D_OK;
}

bool GlDevice::RoomFor(const PendingDraws& batch, const MemoryDraw& draw) const {
  const bool indexed = draw.indices != nullptr;
  if (!batch.active || batch.indexed != indexed || batch.mode != draw.mode || batch.stride != draw.stride ||
      (indexed && batch.index_format != draw.index_format)) {
    return false;
  }
  const size_t vertex_bytes = static_cast<size_t>(draw.vertex_count) * draw.stride;
  const size_t index_bytes = static_cast<size_t>(draw.index_count) * IndexBytes(draw.index_format);
  // The draws' slots reach only so many draws.
  if (batch.slot_count > 1 && batch.counts.size() >= kTextureSlotDraws) return false;
  return batch.vertices.size() + vertex_bytes <= kMaxPendingBytes &&
         batch.indices.size() + index_bytes <= kMaxPendingIndexBytes && batch.counts.size() < kMaxPendingDraws;
}

bool GlDevice::JoinPendingDraws(const MemoryDraw& draw) {
  if (!RoomFor(pending_, draw)) return false;
  // Pre-transformed vertices read no world matrix. The others read their
  // draw's slot of the palette or, with a palette of one, the matrix all the
  // draws share.
  if (!pending_.layout.pretransformed) {
    if (matrix_slots_ > 1 ? pending_.counts.size() >= matrix_slots_
                          : !SameBytes(pending_.last_world, state_.world())) {
      return false;
    }
  }
  if (SameDrawState(pending_.state)) {
    AppendPendingDraw(pending_, draw);
    return true;
  }
  // A draw of another stage-0 texture or sampler takes a slot and keeps its
  // place in the order.
  if (texture_slots_ <= 1 || !IsPlainTexture(textures_[0].texture) ||
      !IsPlainTexture(pending_.state.textures[0]) || !SameDrawStateButStageZeroTexture(pending_.state)) {
    return false;
  }
  const int32_t slot = TextureSlotFor(pending_);
  if (slot < 0) return false;
  CheckTexturesAreDrawn();
  AppendPendingDraw(pending_, draw, slot);
  return true;
}

bool GlDevice::JoinHeldBatch(const MemoryDraw& draw, const FvfLayout& layout) {
  if (!pending_.active || !layout.pretransformed || !pending_.layout.pretransformed || draw.indices != nullptr ||
      pending_.indexed || pending_.mode != draw.mode || pending_.stride != draw.stride) {
    return false;
  }
  // Only plain textures change places: the programs and uniforms stay those
  // of the first batch.
  const GfxBaseTexture* texture = textures_[0].texture;
  const GfxBaseTexture* pending_texture = pending_.state.textures[0];
  if (texture == nullptr || texture->GetType() != D3DRTYPE_TEXTURE || pending_texture == nullptr ||
      pending_texture->GetType() != D3DRTYPE_TEXTURE || !SameDrawStateButStageZeroTexture(pending_.state)) {
    return false;
  }
  // The held batches share all but stage 0's texture and sampler with the
  // last one, so a batch takes the draw where one of its slots has them.
  const GlScreenBox box = BoxOfPretransformed(draw.vertices, draw.vertex_count, draw.stride);
  bool passes_a_draw = MeetsAny(pending_.boxes, box);
  for (size_t i = held_count_; i-- > 0 && !passes_a_draw;) {
    PendingDraws& batch = held_[i];
    if (RoomFor(batch, draw)) {
      if (const int32_t slot = TextureSlotFor(batch); slot >= 0) {
        CheckTexturesAreDrawn();
        AppendPendingDraw(batch, draw, slot);
        return true;
      }
    }
    passes_a_draw = MeetsAny(batch.boxes, box);
  }
  if (held_count_ + 1 >= kMaxBatchesSideBySide) return false;
  // A batch of its own, after the others.
  CheckTexturesAreDrawn();
  if (held_.size() == held_count_) held_.emplace_back();
  std::swap(held_[held_count_], pending_);
  ++held_count_;
  StartPendingDraws(draw, layout);
  return true;
}

int32_t GlDevice::TextureSlotFor(PendingDraws& batch) {
  GfxBaseTexture* texture = textures_[0].texture;
  const auto& stage_states = state_.stage_states()[0];
  for (uint32_t slot = 0; slot < batch.slot_count; ++slot) {
    if (batch.slots[slot].texture == texture && batch.slots[slot].stage_states == stage_states)
      return static_cast<int32_t>(slot);
  }
  if (batch.slot_count >= texture_slots_ || batch.counts.size() >= kTextureSlotDraws) return -1;
  batch.slots[batch.slot_count] = TextureSlot{texture, stage_states};
  return static_cast<int32_t>(batch.slot_count++);
}

void GlDevice::LimitStageZeroTextureSlots(uint32_t slots) {
  FlushPendingDraws();
  texture_slots_ = slots < 1 ? 1 : (slots < driver_texture_slots_ ? slots : driver_texture_slots_);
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
  pending_.boxes.clear();
  pending_.slots[0] = TextureSlot{textures_[0].texture, state_.stage_states()[0]};
  pending_.slot_count = 1;
  pending_.draw_slots.clear();
  AppendPendingDraw(pending_, draw);
}

void GlDevice::AppendPendingDraw(PendingDraws& batch, const MemoryDraw& draw, int32_t slot) {
  batch.draw_slots.push_back(slot);
  const auto vertex_place = static_cast<GLint>(batch.vertices.size() / draw.stride);
  batch.vertices.insert(batch.vertices.end(), draw.vertices,
                           draw.vertices + static_cast<size_t>(draw.vertex_count) * draw.stride);
  if (batch.indexed) {
    // Index value i reads pending vertex (place + i - first_vertex_index).
    batch.firsts.push_back(vertex_place - static_cast<GLint>(draw.first_vertex_index));
    batch.index_starts.push_back(batch.indices.size());
    uint32_t index_count = draw.index_count;
    if (CullsAhead(batch)) {
      const FacingView view{state_.world(),
                            state_.view(),
                            state_.projection(),
                            static_cast<float>(state_.viewport().Width),
                            static_cast<float>(state_.viewport().Height),
                            state_.render_state(D3DRS_CULLMODE)};
      index_count = AppendTrianglesThatMayFace(view, draw.vertices, draw.stride, draw.first_vertex_index,
                                               draw.indices, draw.index_count, draw.index_format, &batch.indices);
    } else {
      batch.indices.insert(
          batch.indices.end(), draw.indices,
          draw.indices + static_cast<size_t>(draw.index_count) * IndexBytes(draw.index_format));
    }
    batch.counts.push_back(static_cast<GLsizei>(index_count));
  } else {
    batch.firsts.push_back(vertex_place);
    batch.counts.push_back(static_cast<GLsizei>(draw.vertex_count));
  }
  if (!batch.layout.pretransformed && matrix_slots_ > 1) {
    if (!batch.world_views.empty() && SameBytes(batch.last_world, state_.world())) {
      batch.world_views.push_back(batch.world_views.back());
      batch.normal_matrices.push_back(batch.normal_matrices.back());
    } else {
      Mat4f world_view;
      Mat4f normal_matrix;
      BuildVertexMatrices(state_, &world_view, &normal_matrix);
      batch.world_views.push_back(world_view);
      batch.normal_matrices.push_back(normal_matrix);
    }
  }
  if (batch.layout.pretransformed && !batch.indexed)
    batch.boxes.push_back(BoxOfPretransformed(draw.vertices, draw.vertex_count, draw.stride));
  batch.last_world = state_.world();
}

bool GlDevice::CullsAhead(const PendingDraws& batch) const {
  // The vertex stage places a vertex by the world, view and projection
  // matrices alone.
  const uint32_t cull = state_.render_state(D3DRS_CULLMODE);
  return culls_ahead_ && batch.mode == GL_TRIANGLES && !batch.layout.pretransformed && batch.layout.blend_weights == 0 &&
         (cull == D3DCULL_CW || cull == D3DCULL_CCW);
}

void GlDevice::SendPendingMatrices(const PendingDraws& batch) {
  // Slot 0 holds the first draw's matrices already: PrepareDraw sent them.
  const ProgramEntry& entry = *program_entry_;
  const auto further = static_cast<GLsizei>(batch.world_views.size() - 1);
  if (entry.world_view_second_location >= 0) {
    glUniformMatrix4fv(entry.world_view_second_location, further, GL_FALSE, batch.world_views[1].m);
    ++vertex_matrix_sends_;
  }
  if (entry.normal_matrix_second_location >= 0) {
    glUniformMatrix4fv(entry.normal_matrix_second_location, further, GL_FALSE, batch.normal_matrices[1].m);
    ++vertex_matrix_sends_;
  }
}

void GlDevice::FlushPendingDraws() {
  if (!pending_.active) return;
  uint32_t slots_used = pending_.slot_count;
  if (held_count_ == 0) {
    // Slot 0 is bound already: the batch's state is the device's.
    BindBatchSlotTextures(pending_);
    SendBatch(pending_);
  } else {
    for (size_t i = 0; i < held_count_; ++i) {
      BindBatchTexture(held_[i]);
      BindBatchSlotTextures(held_[i]);
      if (held_[i].slot_count > slots_used) slots_used = held_[i].slot_count;
      SendBatch(held_[i]);
    }
    BindBatchTexture(pending_);
    BindBatchSlotTextures(pending_);
    SendBatch(pending_);
    held_count_ = 0;
    // The next draw's own sampler, whatever the last batch's was.
    samplers_dirty_[0] = true;
  }
  if (slots_used > 1) EmptyTextureSlotUnits(slots_used);
}

void GlDevice::BindBatchSlotTextures(const PendingDraws& batch) {
  // Slots hold only this device's plain textures (see JoinHeldBatch).
  for (uint32_t slot = 1; slot < batch.slot_count; ++slot) {
    const TextureSlot& bound = batch.slots[slot];
    applier_.BindTexture(kFirstSlotUnit + slot - 1, GL_TEXTURE_2D,
                         SampledName(*static_cast<const GlTexture*>(bound.texture)));
    applier_.ApplySampler(kTextureStageCount + slot - 1, slot_samplers_[slot - 1],
                          TranslateSamplerState(bound.stage_states.data()));
  }
}

void GlDevice::EmptyTextureSlotUnits(uint32_t slots_used) {
  for (uint32_t slot = 1; slot < slots_used; ++slot)
    applier_.BindTexture(kFirstSlotUnit + slot - 1, GL_TEXTURE_2D, 0);
}

bool GlDevice::UseTextureSlotProgram() {
  ProgramEntry* plain = program_entry_;
  ProgramEntry* slotted = ProgramFor(program_key_, true);
  if (slotted == nullptr) return false;
  glUseProgram(slotted->program);
  program_entry_ = slotted;
  // The first draw's matrices, which PrepareDraw sent to the plain program.
  if (plain->matrices_known) {
    auto send = [&](GLint location, const Mat4f& value, Mat4f* sent) {
      if (location < 0) return;
      if (slotted->matrices_known && std::memcmp(&value, sent, sizeof value) == 0) return;
      glUniformMatrix4fv(location, 1, GL_FALSE, value.m);
      *sent = value;
      ++vertex_matrix_sends_;
    };
    send(slotted->world_view_location, plain->world_view, &slotted->world_view);
    send(slotted->normal_matrix_location, plain->normal_matrix, &slotted->normal_matrix);
    slotted->matrices_known = true;
  }
  return true;
}

void GlDevice::SendDrawTextureSlots(const PendingDraws& batch) {
  // Every draw of the call reads its own element: the call has no others.
  const size_t vectors = (batch.draw_slots.size() + 3) / 4;
  slot_vectors_scratch_.assign(vectors * 4, 0);
  std::copy(batch.draw_slots.begin(), batch.draw_slots.end(), slot_vectors_scratch_.begin());
  glUniform4iv(program_entry_->texture_slots_location, static_cast<GLsizei>(vectors), slot_vectors_scratch_.data());
}

void GlDevice::BindBatchTexture(const PendingDraws& batch) {
  // JoinHeldBatch holds only batches of this device's plain textures.
  const auto* texture = static_cast<const GlTexture*>(batch.state.textures[0]);
  applier_.BindTexture(0, GL_TEXTURE_2D, SampledName(*texture));
  applier_.ApplySampler(0, samplers_[0], TranslateSamplerState(batch.state.stage_states[0].data()));
}

void GlDevice::SendBatch(PendingDraws& batch) {
  batch.active = false;
  const uint32_t stride = batch.stride;
  const size_t draws = batch.counts.size();
  // Only a call of several slots takes the dearer program with them.
  ProgramEntry* plain = program_entry_;
  const bool slotted = batch.slot_count > 1;
  if (slotted && !UseTextureSlotProgram()) return;
  if (draws > 1 && batch.world_views.size() == draws) SendPendingMatrices(batch);
  if (slotted) SendDrawTextureSlots(batch);
  const size_t offset = vertex_ring_.Append(batch.vertices.data(), batch.vertices.size(), stride);
  SetupAttributes(vertex_ring_.buffer(), batch.layout, batch.state.fvf, stride);
  const auto base = static_cast<GLint>(offset / stride);
  batch.ring_firsts.resize(draws);
  for (size_t draw = 0; draw < draws; ++draw) batch.ring_firsts[draw] = batch.firsts[draw] + base;
  const auto draw_count = static_cast<GLsizei>(draws);
  if (batch.indexed) {
    const uint32_t index_size = IndexBytes(batch.index_format);
    const size_t index_offset =
        index_ring_.Append(batch.indices.data(), batch.indices.size(), index_size);
    BindElementBuffer(index_ring_.buffer());
    batch.ring_indices.resize(draws);
    for (size_t draw = 0; draw < draws; ++draw)
      batch.ring_indices[draw] = ByteOffset(index_offset + batch.index_starts[draw]);
    const GLenum type = batch.index_format == D3DFMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    if (draws == 1) {
      glDrawElementsBaseVertex(batch.mode, batch.counts.front(), type, batch.ring_indices.front(),
                               batch.ring_firsts.front());
    } else {
      glMultiDrawElementsBaseVertex(batch.mode, batch.counts.data(), type, batch.ring_indices.data(),
                                    draw_count, batch.ring_firsts.data());
    }
  } else if (draws == 1) {
    glDrawArrays(batch.mode, batch.ring_firsts.front(), batch.counts.front());
  } else {
    glMultiDrawArrays(batch.mode, batch.ring_firsts.data(), batch.counts.data(), draw_count);
  }
  ++gl_draw_calls_;
  if (slotted) {
    glUseProgram(plain->program);
    program_entry_ = plain;
  }
}

}  // namespace kwal::platform
