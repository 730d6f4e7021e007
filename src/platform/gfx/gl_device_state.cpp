// The device state of the OpenGL device: transforms, viewport, material,
// lights, render and texture-stage states, and the bindings.
#include "platform/gfx/gl_device.h"

namespace kwal::platform {

// The setters check their arguments, store the value in state_ and call MarkStateChanged only if
// something really changed, so that repeated settings do not make the next draw rebuild its
// uniform block. Values that do not feed the block take cheaper routes: sampler states mark their
// stage, and bindings are simply read when a draw is made. Binding a resource requires that it
// belongs to this device, which the casts in the drawing code depend on. The getters copy the
// state out, and those that return a resource add a reference for the caller.
HRESULT GlDevice::SetTransform(uint32_t state, const D3DMATRIX* matrix) {
  if (matrix == nullptr || !state_.IsKnownTransform(state)) return D3DERR_INVALIDCALL;
  if (state_.SetTransform(state, *matrix)) MarkStateChanged();
  return D3D_OK;
}

// An unknown transform is refused as in SetTransform, before state_ is asked for it.
HRESULT GlDevice::GetTransform(uint32_t state, D3DMATRIX* matrix) {
  if (matrix == nullptr || !state_.IsKnownTransform(state)) return D3DERR_INVALIDCALL;
  *matrix = state_.transform(state);
  return D3D_OK;
}

HRESULT GlDevice::SetViewport(const D3DVIEWPORT8* viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  // Without a render target the description stays zero, so the check below refuses any viewport.
  D3DSURFACE_DESC desc{};
  if (render_target_.surface != nullptr) render_target_.surface->GetDesc(&desc);
  // The viewport must lie wholly inside the render target: X 600 with width 100 on a 640 wide
  // target reaches 700 and is refused. The sums are taken in 64 bits so that a huge X cannot wrap
  // round to a small value.
  if (viewport->Width == 0 || viewport->Height == 0 ||
      static_cast<uint64_t>(viewport->X) + viewport->Width > desc.Width ||
      static_cast<uint64_t>(viewport->Y) + viewport->Height > desc.Height) {
    return D3DERR_INVALIDCALL;
  }
  if (state_.SetViewport(*viewport)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetViewport(D3DVIEWPORT8* viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  *viewport = state_.viewport();
  return D3D_OK;
}

HRESULT GlDevice::SetMaterial(const D3DMATERIAL8* material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  if (state_.SetMaterial(*material)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetMaterial(D3DMATERIAL8* material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  *material = state_.material();
  return D3D_OK;
}

HRESULT GlDevice::SetLight(uint32_t index, const D3DLIGHT8* light) {
  // The light types are consecutive numbers, so the two comparisons admit point, spot and
  // directional lights and nothing else.
  if (light == nullptr || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL) {
    return D3DERR_INVALIDCALL;
  }
  if (state_.SetLight(index, *light)) {
    // Lights have a version of their own besides the general change mark. It has to move with each
    // change to a light, here and in LightEnable.
    ++lights_version_;
    MarkStateChanged();
  }
  return D3D_OK;
}

HRESULT GlDevice::GetLight(uint32_t index, D3DLIGHT8* light) {
  // A light that has no slot in state_ is an invalid call, not a default light. GetLightEnable
  // treats it the same way.
  const LightSlot* slot = state_.FindLight(index);
  if (light == nullptr || slot == nullptr) return D3DERR_INVALIDCALL;
  *light = slot->light;
  return D3D_OK;
}

HRESULT GlDevice::LightEnable(uint32_t index, int32_t enable) {
  // Any value other than 0 switches the light on; GetLightEnable gives back 1 for it and not the
  // value passed in.
  if (state_.EnableLight(index, enable != 0)) {
    ++lights_version_;
    MarkStateChanged();
  }
  return D3D_OK;
}

HRESULT GlDevice::GetLightEnable(uint32_t index, int32_t* enable) {
  const LightSlot* slot = state_.FindLight(index);
  if (enable == nullptr || slot == nullptr) return D3DERR_INVALIDCALL;
  *enable = slot->enabled ? 1 : 0;
  return D3D_OK;
}

HRESULT GlDevice::SetRenderState(uint32_t state, uint32_t value) {
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  // SetRenderState has to stand first: && stops at a false left side, so with the order turned
  // round a state outside the block would not be stored at all. Such states need no mark, because
  // PrepareDraw translates the render states at each draw.
  if (state_.SetRenderState(state, value) && RenderStateFeedsBlock(state)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetRenderState(uint32_t state, uint32_t* value) {
  if (value == nullptr || state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  *value = state_.render_state(state);
  return D3D_OK;
}

// Does not mark the state as changed: PrepareDraw binds the textures at each draw and compares
// their kinds itself.
HRESULT GlDevice::SetTexture(uint32_t stage, GfxBaseTexture* texture) {
  if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  TextureBinding& binding = textures_[stage];
  if (binding.texture == texture) return D3D_OK;
  TrackedResource* tracked = texture != nullptr ? texture->Tracked() : nullptr;
  // The texture must be tracked by this device. PrepareDraw casts it to the device's own classes
  // by its type alone, and OnResourceDestroyed can clear the binding only for resources that
  // report to this device.
  if (texture != nullptr && (tracked == nullptr || tracked->tracker() != this)) return D3DERR_INVALIDCALL;
  Rebind(binding.texture, texture);
  // The tracked pointer has to change together with the texture, or the end of the texture would
  // not be noticed and its binding would stay.
  binding.tracked = tracked;
  return D3D_OK;
}

HRESULT GlDevice::GetTexture(uint32_t stage, GfxBaseTexture** texture) {
  if (texture == nullptr || stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  *texture = textures_[stage].texture;
  // The caller receives a reference of its own and must release it. An empty stage gives null and
  // still succeeds.
  if (*texture != nullptr) (*texture)->AddRef();
  return D3D_OK;
}

HRESULT GlDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  if (stage >= kTextureStageCount || state >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
  if (state_.SetStageState(stage, state, value)) {
    // A state is either part of the uniform block or part of the sampler. A sampler change only
    // marks its stage, and PrepareDraw applies it when that stage holds a texture.
    if (StageStateFeedsBlock(state)) {
      MarkStateChanged();
    } else {
      samplers_dirty_[stage] = true;
    }
  }
  return D3D_OK;
}

HRESULT GlDevice::GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) {
  if (value == nullptr || stage >= kTextureStageCount || state >= kTextureStageStateCount) {
    return D3DERR_INVALIDCALL;
  }
  *value = state_.stage_state(stage, state);
  return D3D_OK;
}

// The value is an FVF code, and one that does not decode is refused, so the state keeps the last
// valid layout.
HRESULT GlDevice::SetVertexShader(uint32_t fvf) {
  if (!DecodeFvf(fvf).valid) return D3DERR_INVALIDCALL;
  if (state_.SetFvf(fvf)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetVertexShader(uint32_t* fvf) {
  if (fvf == nullptr) return D3DERR_INVALIDCALL;
  *fvf = state_.fvf();
  return D3D_OK;
}

HRESULT GlDevice::SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t stride) {
  if (stream >= streams_.size()) return D3DERR_INVALIDCALL;
  // The buffer already bound was checked when it was bound: most binds in a
  // frame are of it again.
  if (streams_[stream].buffer == buffer) {
    // Only the stride can differ here. This also covers unbinding an empty stream, which the draws
    // from memory do each time. The stride is not checked against the layout until a draw, since
    // the FVF code may still change.
    streams_[stream].stride = stride;
    return D3D_OK;
  }
  TrackedResource* tracked = buffer != nullptr ? buffer->Tracked() : nullptr;
  // The draws cast the buffer of stream 0 to GlVertexBuffer without a further check, so one from
  // elsewhere must not get in.
  if (buffer != nullptr && (tracked == nullptr || tracked->tracker() != this)) return D3DERR_INVALIDCALL;
  StreamBinding& binding = streams_[stream];
  if (binding.buffer != buffer) Rebind(binding.buffer, buffer);
  binding.tracked = tracked;
  binding.stride = stride;
  return D3D_OK;
}

// The buffer comes with a reference for the caller, unless the stream is empty.
HRESULT GlDevice::GetStreamSource(uint32_t stream, GfxVertexBuffer** buffer, uint32_t* stride) {
  if (buffer == nullptr || stride == nullptr || stream >= streams_.size()) return D3DERR_INVALIDCALL;
  *buffer = streams_[stream].buffer;
  *stride = streams_[stream].stride;
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

// The base vertex is kept with the binding and added to each index by the draw. It may change
// while the buffer stays, and this needs no state mark because the draws read it directly.
HRESULT GlDevice::SetIndices(GfxIndexBuffer* buffer, uint32_t base_vertex_index) {
  if (indices_.buffer == buffer) {
    indices_.base_vertex = base_vertex_index;
    return D3D_OK;
  }
  TrackedResource* tracked = buffer != nullptr ? buffer->Tracked() : nullptr;
  if (buffer != nullptr && (tracked == nullptr || tracked->tracker() != this)) return D3DERR_INVALIDCALL;
  if (indices_.buffer != buffer) Rebind(indices_.buffer, buffer);
  indices_.tracked = tracked;
  indices_.base_vertex = base_vertex_index;
  return D3D_OK;
}

HRESULT GlDevice::GetIndices(GfxIndexBuffer** buffer, uint32_t* base_vertex_index) {
  if (buffer == nullptr || base_vertex_index == nullptr) return D3DERR_INVALIDCALL;
  *buffer = indices_.buffer;
  *base_vertex_index = indices_.base_vertex;
  // As in the other getters, the reference added here is the caller's to release.
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

}  // namespace kwal::platform
