#pragma once
// The fixed-function state of a Direct3D 8 device: render states, texture-stage
// states, transforms, lights, material, viewport and vertex format, with the
// defaults a freshly created or reset device has. Both the OpenGL device and
// the recording device keep their state here; the setters tell whether the
// value changed, which is what decides whether anything reaches OpenGL.

#include <array>
#include <cstdint>
#include <map>

#include "platform/gfx/d3d_constants.h"
#include "platform/gfx/d3d_structs.h"
#include "platform/gfx/fvf_layout.h"

namespace kwal::platform {

struct LightSlot {
  D3DLIGHT8 light;
  bool enabled = false;
};

// The light Direct3D defines when LightEnable names a light never set: a white
// directional light shining along +z.
D3DLIGHT8 DefaultLight();

class DeviceState {
 public:
  static constexpr uint32_t kTextureTransformCount = 8;

  DeviceState();

  // Every state back to Direct3D's defaults; depth testing starts on when the
  // device has an automatic depth buffer.
  void ResetToDefaults(bool auto_depth_stencil, const D3DVIEWPORT8& viewport);

  // Each setter returns true when the value differs from the one held.
  bool SetRenderState(uint32_t state, uint32_t value);
  uint32_t render_state(uint32_t state) const { return render_states_[state]; }
  const std::array<uint32_t, kRenderStateCount>& render_states() const { return render_states_; }

  bool SetStageState(uint32_t stage, uint32_t state, uint32_t value);
  uint32_t stage_state(uint32_t stage, uint32_t state) const { return stage_states_[stage][state]; }
  using StageStates = std::array<std::array<uint32_t, kTextureStageStateCount>, kTextureStageCount>;
  const StageStates& stage_states() const { return stage_states_; }

  // Only world, view, projection and the eight texture transforms are kept;
  // false for any other number.
  bool IsKnownTransform(uint32_t state) const;
  bool SetTransform(uint32_t state, const D3DMATRIX& matrix);
  const D3DMATRIX& transform(uint32_t state) const;
  const D3DMATRIX& world() const { return world_; }
  const D3DMATRIX& view() const { return view_; }
  const D3DMATRIX& projection() const { return projection_; }
  const D3DMATRIX& texture_transform(uint32_t stage) const { return texture_[stage]; }

  bool SetMaterial(const D3DMATERIAL8& material);
  const D3DMATERIAL8& material() const { return material_; }

  bool SetLight(uint32_t index, const D3DLIGHT8& light);
  // Enabling a light never set defines it as DefaultLight().
  bool EnableLight(uint32_t index, bool enable);
  const LightSlot* FindLight(uint32_t index) const;
  const std::map<uint32_t, LightSlot>& lights() const { return lights_; }

  bool SetViewport(const D3DVIEWPORT8& viewport);
  const D3DVIEWPORT8& viewport() const { return viewport_; }

  bool SetFvf(uint32_t fvf);
  uint32_t fvf() const { return fvf_; }
  // DecodeFvf(fvf()), decoded once when the format is set rather than at
  // every draw.
  const FvfLayout& fvf_layout() const { return fvf_layout_; }

 private:
  std::array<uint32_t, kRenderStateCount> render_states_{};
  StageStates stage_states_{};
  D3DMATRIX world_;
  D3DMATRIX view_;
  D3DMATRIX projection_;
  std::array<D3DMATRIX, kTextureTransformCount> texture_;
  D3DMATERIAL8 material_{};
  std::map<uint32_t, LightSlot> lights_;
  D3DVIEWPORT8 viewport_{};
  uint32_t fvf_ = 0;
  FvfLayout fvf_layout_;
};

// The default value Direct3D 8 gives a render state (0 for unused numbers).
uint32_t DefaultRenderState(uint32_t state, bool auto_depth_stencil);
// The default value of a texture-stage state of a stage.
uint32_t DefaultStageState(uint32_t stage, uint32_t state);

// Float-valued states carry the float's bit pattern.
uint32_t FloatBits(float value);
float BitsToFloat(uint32_t bits);

}  // namespace kwal::platform
