/*
 * Backs every lookup with plain arrays and a map, filled from one table of render-state defaults
 * and one switch of stage defaults. The constructor runs ResetToDefaults, so the object is fully
 * defined before the first setter call. Each setter compares the new value with the stored one and
 * writes only on a difference; the result tells the caller whether there is work to pass on.
 * Lights are the exception, since their result also depends on whether the light is enabled.
 * State, stage and transform numbers index the arrays unchecked, so callers must pass numbers in
 * range.
 */
#include "platform/gfx/device_state.h"

#include <cstring>

namespace kwal::platform {
namespace {

// Compares bit patterns, not float values: 0.0f and -0.0f count as different, which costs at most
// a needless update, while a NaN with the same bits counts as equal and is not reported as a
// change each time.
bool SameBytes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

// One row of the defaults table. The value is the raw 32-bit word the state holds, so float states
// are listed as bit patterns.
struct StateDefault {
  uint32_t state;
  uint32_t value;
};

// Direct3D 8's documented defaults; D3DRS_ZENABLE depends on the automatic
// depth buffer and is set apart.
const StateDefault kRenderStateDefaults[] = {
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_ALPHATESTENABLE, 0},
    {D3DRS_LASTPIXEL, 1},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_DITHERENABLE, 0},
    {D3DRS_ALPHABLENDENABLE, 0},
    {D3DRS_FOGENABLE, 0},
    {D3DRS_SPECULARENABLE, 0},
    {D3DRS_FOGCOLOR, 0},
    {D3DRS_FOGTABLEMODE, D3DFOG_NONE},
    {D3DRS_FOGSTART, 0},
    {D3DRS_FOGEND, 0x3F800000},  // 1.0f
    {D3DRS_FOGDENSITY, 0x3F800000},
    {D3DRS_EDGEANTIALIAS, 0},
    {D3DRS_ZBIAS, 0},
    {D3DRS_RANGEFOGENABLE, 0},
    {D3DRS_STENCILENABLE, 0},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILREF, 0},
    {D3DRS_STENCILMASK, 0xFFFFFFFF},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
    {D3DRS_CLIPPING, 1},
    {D3DRS_LIGHTING, 1},
    {D3DRS_AMBIENT, 0},
    {D3DRS_FOGVERTEXMODE, D3DFOG_NONE},
    {D3DRS_COLORVERTEX, 1},
    {D3DRS_LOCALVIEWER, 1},
    {D3DRS_NORMALIZENORMALS, 0},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_VERTEXBLEND, 0},
    {D3DRS_CLIPPLANEENABLE, 0},
    {D3DRS_POINTSIZE, 0x3F800000},
    {D3DRS_POINTSIZE_MIN, 0x3F800000},
    {D3DRS_POINTSPRITEENABLE, 0},
    {D3DRS_POINTSCALEENABLE, 0},
    {D3DRS_POINTSCALE_A, 0x3F800000},
    {D3DRS_POINTSCALE_B, 0},
    {D3DRS_POINTSCALE_C, 0},
    {D3DRS_MULTISAMPLEANTIALIAS, 1},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_PATCHEDGESTYLE, 0},
    {D3DRS_PATCHSEGMENTS, 0x3F800000},
    {D3DRS_POINTSIZE_MAX, 0x42800000},  // 64.0f
    {D3DRS_INDEXEDVERTEXBLENDENABLE, 0},
    {D3DRS_COLORWRITEENABLE, 0xF},
    {D3DRS_TWEENFACTOR, 0},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
};

}  // namespace

// Copying the bytes keeps the exact pattern and avoids the undefined behaviour of reading a float
// through an integer pointer. 1.0f gives 0x3F800000, the form used in the defaults table.
uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsToFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// D3DRS_ZENABLE is answered before the search because its default depends on the argument. Numbers
// absent from the table fall through to 0, which lets ResetToDefaults ask for every index up to
// kRenderStateCount, including those that name no state.
uint32_t DefaultRenderState(uint32_t state, bool auto_depth_stencil) {
  if (state == D3DRS_ZENABLE) return auto_depth_stencil ? D3DZB_TRUE : D3DZB_FALSE;
  for (const StateDefault& entry : kRenderStateDefaults) {
    if (entry.state == state) return entry.value;
  }
  return 0;
}

// Only the two operations and the coordinate index depend on the stage. Stage 0 modulates colour
// and the later ones are disabled, so a fresh device applies a single texture; stage 2 would read
// coordinate set 2 once it is switched on.
uint32_t DefaultStageState(uint32_t stage, uint32_t state) {
  switch (state) {
    case D3DTSS_COLOROP:
      return stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    case D3DTSS_ALPHAOP:
      return stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    case D3DTSS_COLORARG1:
    case D3DTSS_ALPHAARG1:
      return D3DTA_TEXTURE;
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG2:
    case D3DTSS_COLORARG0:
    case D3DTSS_ALPHAARG0:
    case D3DTSS_RESULTARG:
      return D3DTA_CURRENT;
    case D3DTSS_TEXCOORDINDEX:
      return stage;
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
    case D3DTSS_ADDRESSW:
      return D3DTADDRESS_WRAP;
    case D3DTSS_MAGFILTER:
    case D3DTSS_MINFILTER:
      return D3DTEXF_POINT;
    case D3DTSS_MIPFILTER:
      return D3DTEXF_NONE;
    case D3DTSS_MAXANISOTROPY:
      return 1;
    case D3DTSS_TEXTURETRANSFORMFLAGS:
      return D3DTTFF_DISABLE;
    default:
      return 0;
  }
}

// The braces zero every field first, so specular, ambient, position, range and attenuation stay 0
// and only the type, diffuse colour and direction need setting.
D3DLIGHT8 DefaultLight() {
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1, 1, 1, 0};
  light.Direction = {0, 0, 1};
  return light;
}

// The matrices have no initialisers of their own, so this reset is what gives them values. The 1
// by 1 viewport with depth 0 to 1 stands until ResetToDefaults or SetViewport supplies another.
DeviceState::DeviceState() { ResetToDefaults(false, D3DVIEWPORT8{0, 0, 1, 1, 0, 1}); }

void DeviceState::ResetToDefaults(bool auto_depth_stencil, const D3DVIEWPORT8& viewport) {
  for (uint32_t state = 0; state < kRenderStateCount; ++state) {
    render_states_[state] = DefaultRenderState(state, auto_depth_stencil);
  }
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    for (uint32_t state = 0; state < kTextureStageStateCount; ++state) {
      stage_states_[stage][state] = DefaultStageState(stage, state);
    }
  }
  world_ = kIdentityMatrix;
  view_ = kIdentityMatrix;
  projection_ = kIdentityMatrix;
  texture_.fill(kIdentityMatrix);
  material_ = D3DMATERIAL8{};
  // Removes the slots themselves, so any pointer obtained from FindLight before a reset is no
  // longer valid.
  lights_.clear();
  viewport_ = viewport;
  fvf_ = 0;
  // Decoded directly rather than through SetFvf, which returns early when the format is already 0
  // and would leave the layout undecoded on construction.
  fvf_layout_ = DecodeFvf(fvf_);
}

bool DeviceState::SetRenderState(uint32_t state, uint32_t value) {
  if (render_states_[state] == value) return false;
  render_states_[state] = value;
  return true;
}

bool DeviceState::SetStageState(uint32_t stage, uint32_t state, uint32_t value) {
  if (stage_states_[stage][state] == value) return false;
  stage_states_[stage][state] = value;
  return true;
}

bool DeviceState::IsKnownTransform(uint32_t state) const {
  return state == D3DTS_WORLD || state == D3DTS_VIEW || state == D3DTS_PROJECTION ||
         (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + kTextureTransformCount);
}

// The default branch takes any other number as a texture transform and subtracts the base, so
// D3DTS_TEXTURE0 + 3 yields texture_[3]. Callers must check IsKnownTransform first, since nothing
// here stops an index outside the array.
const D3DMATRIX& DeviceState::transform(uint32_t state) const {
  switch (state) {
    case D3DTS_WORLD:
      return world_;
    case D3DTS_VIEW:
      return view_;
    case D3DTS_PROJECTION:
      return projection_;
    default:
      return texture_[state - D3DTS_TEXTURE0];
  }
}

bool DeviceState::SetTransform(uint32_t state, const D3DMATRIX& matrix) {
  // Reuses the const lookup to find the slot. Dropping const is legal because this method is not
  // const and the reference points at a member of this same object.
  D3DMATRIX& slot = const_cast<D3DMATRIX&>(transform(state));
  if (SameBytes(&slot, &matrix, sizeof matrix)) return false;
  slot = matrix;
  return true;
}

bool DeviceState::SetMaterial(const D3DMATERIAL8& material) {
  if (SameBytes(&material_, &material, sizeof material)) return false;
  material_ = material;
  return true;
}

// Returns true only when the light is enabled and its bytes changed. A change to a disabled light
// is stored but reported as false.
bool DeviceState::SetLight(uint32_t index, const D3DLIGHT8& light) {
  auto found = lights_.find(index);
  if (found == lights_.end()) {
    // The subscript creates the slot with enabled at its initial false, so setting a light never
    // switches it on.
    lights_[index].light = light;
    return false;  // a light that is not enabled changes no drawing
  }
  if (SameBytes(&found->second.light, &light, sizeof light)) return false;
  found->second.light = light;
  return found->second.enabled;
}

// Disabling an unknown light still stores a default slot for it, but returns false because nothing
// drawn differs. Enabling an unknown one returns true.
bool DeviceState::EnableLight(uint32_t index, bool enable) {
  auto found = lights_.find(index);
  if (found == lights_.end()) {
    LightSlot slot;
    slot.light = DefaultLight();
    slot.enabled = enable;
    lights_[index] = slot;
    return enable;
  }
  if (found->second.enabled == enable) return false;
  found->second.enabled = enable;
  return true;
}

// The pointer refers to the slot inside the map. Adding other lights does not move it, but a later
// SetLight or EnableLight on the same index changes what it shows.
const LightSlot* DeviceState::FindLight(uint32_t index) const {
  auto found = lights_.find(index);
  return found == lights_.end() ? nullptr : &found->second;
}

bool DeviceState::SetViewport(const D3DVIEWPORT8& viewport) {
  if (SameBytes(&viewport_, &viewport, sizeof viewport)) return false;
  viewport_ = viewport;
  return true;
}

// The format and its decoded layout must change together, because fvf_layout() hands out the
// stored layout without checking it against fvf_.
bool DeviceState::SetFvf(uint32_t fvf) {
  if (fvf_ == fvf) return false;
  fvf_ = fvf;
  fvf_layout_ = DecodeFvf(fvf);
  return true;
}

}  // namespace kwal::platform
