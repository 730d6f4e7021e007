// Batching of draws from memory. The 2D layer draws every sprite, glyph and
// word-box piece as a strip of its own, with the states of a sprite set again
// before each one. A software renderer pays a fixed price for every OpenGL
// draw call (its state validation, vertex set-up and binning), so the device
// holds a draw from memory back while the next ones find the device in the
// same state, and sends them together as one glMultiDrawArrays: each keeps
// its own strip, vertices and order, so the pictures are the same as with one
// call per draw. Any other use of OpenGL sends the held-back draws first.
#include <cstring>

#include "platform/gfx/gl_device.h"

namespace kwal::platform {
namespace {

// Past these, the held-back draws go out before more join them.
constexpr size_t kMaxPendingBytes = 256 * 1024;
constexpr size_t kMaxPendingDraws = 4096;

template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void GlDevice::TakeDrawStateSnapshot(DrawStateSnapshot* snapshot) const {
  static_assert(sizeof(DrawStateSnapshot) ==
                    sizeof(uint64_t) + kTextureStageCount * sizeof(GfxBaseTexture*) +
                        kRenderStateCount * sizeof(uint32_t) + sizeof(DeviceState::StageStates) +
                        (3 + DeviceState::kTextureTransformCount) * sizeof(D3DMATRIX) + sizeof(D3DMATERIAL8) +
                        sizeof(D3DVIEWPORT8) + sizeof(uint32_t),
                "the snapshot is compared byte for byte and must have no padding");
  snapshot->lights_version = lights_version_;
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage)
    snapshot->textures[stage] = textures_[stage].texture;
  snapshot->render_states = state_.render_states();
  snapshot->stage_states = state_.stage_states();
  snapshot->world = state_.world();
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
      !SameBytes(snapshot.stage_states, state_.stage_states()) ||
      !SameBytes(snapshot.world, state_.world()) || !SameBytes(snapshot.view, state_.view()) ||
      !SameBytes(snapshot.projection, state_.projection()) ||
      !SameBytes(snapshot.material, state_.material()) || !SameBytes(snapshot.viewport, state_.viewport())) {
    return false;
  }
  for (uint32_t stage = 0; stage < DeviceState::kTextureTransformCount; ++stage) {
    if (!SameBytes(snapshot.texture_transforms[stage], state_.texture_transform(stage))) return false;
  }
  return true;
}

bool GlDevice::JoinPendingDraws(GLenum mode, uint32_t stride, const void* vertices, uint32_t vertex_count) {
  const size_t bytes = static_cast<size_t>(vertex_count) * stride;
  if (!pending_.active || pending_.mode != mode || pending_.stride != stride ||
      pending_.vertices.size() + bytes > kMaxPendingBytes || pending_.counts.size() >= kMaxPendingDraws ||
      !SameDrawState(pending_.state)) {
    return false;
  }
  pending_.firsts.push_back(static_cast<GLint>(pending_.vertices.size() / stride));
  pending_.counts.push_back(static_cast<GLsizei>(vertex_count));
  const auto* from = static_cast<const uint8_t*>(vertices);
  pending_.vertices.insert(pending_.vertices.end(), from, from + bytes);
  return true;
}

void GlDevice::StartPendingDraws(GLenum mode, const FvfLayout& layout, uint32_t stride, const void* vertices,
                                 uint32_t vertex_count) {
  pending_.active = true;
  pending_.mode = mode;
  pending_.stride = stride;
  pending_.layout = layout;
  TakeDrawStateSnapshot(&pending_.state);
  pending_.vertices.clear();
  pending_.firsts.assign(1, 0);
  pending_.counts.assign(1, static_cast<GLsizei>(vertex_count));
  const auto* from = static_cast<const uint8_t*>(vertices);
  pending_.vertices.assign(from, from + static_cast<size_t>(vertex_count) * stride);
}

void GlDevice::FlushPendingDraws() {
  if (!pending_.active) return;
  pending_.active = false;
  const uint32_t stride = pending_.stride;
  const size_t offset = vertex_ring_.Append(pending_.vertices.data(), pending_.vertices.size(), stride);
  SetupAttributes(vertex_ring_.buffer(), pending_.layout, pending_.state.fvf, stride);
  const auto base = static_cast<GLint>(offset / stride);
  if (pending_.counts.size() == 1) {
    glDrawArrays(pending_.mode, base, pending_.counts.front());
  } else {
    for (GLint& first : pending_.firsts) first += base;
    glMultiDrawArrays(pending_.mode, pending_.firsts.data(), pending_.counts.data(),
                      static_cast<GLsizei>(pending_.counts.size()));
  }
  ++gl_draw_calls_;
}

}  // namespace kwal::platform
