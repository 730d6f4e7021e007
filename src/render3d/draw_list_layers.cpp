// The texture layers of a mesh: one texture stage per layer, with its
// texture, filters, addressing or reflection coordinates, texture transform
// and the colour and alpha operations of its blend modes.
#include <algorithm>

#include "render3d/draw_list_mesh.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"

namespace kwal {

namespace {

using namespace platform;  // D3DTSS_, D3DTOP_, D3DTA_ numbers

// A stage's operation and its three arguments (argument 0 is only read by the
// three-argument operations).
struct BlendRow {
  uint32_t operation;
  uint32_t arg0;
  uint32_t arg1;
  uint32_t arg2;
};

constexpr BlendRow kBlendTable[16] = {
    {D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},           // 0
    {D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},         // 1
    {D3DTOP_BLENDTEXTUREALPHA, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},  // 2
    {D3DTOP_BLENDFACTORALPHA, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},   // 3
    {D3DTOP_ADD, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},                // 4
    {D3DTOP_ADDSIGNED, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},          // 5
    {D3DTOP_SUBTRACT, D3DTA_CURRENT, D3DTA_CURRENT, D3DTA_TEXTURE},           // 6
    {D3DTOP_SELECTARG2, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},         // 7
    {D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTA_CURRENT},           // 8
    {D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_SPECULAR, D3DTA_CURRENT},          // 9
    {D3DTOP_BLENDCURRENTALPHA, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},  // 10
    {D3DTOP_MODULATE2X, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},         // 11
    {D3DTOP_MODULATE4X, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_CURRENT},         // 12
    {D3DTOP_MULTIPLYADD, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_SPECULAR},       // 13
    {D3DTOP_MODULATE2X, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTA_CURRENT},         // 14
    {D3DTOP_MODULATE4X, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTA_CURRENT},         // 15
};

constexpr uint32_t kFilterPoint = 1;
constexpr uint32_t kFilterLinearMips = 2;

uint32_t AddressMode(uint32_t flags, uint32_t mirror_bit, uint32_t clamp_bit) {
  if ((flags & mirror_bit) != 0) return D3DTADDRESS_MIRROR;
  if ((flags & clamp_bit) != 0) return D3DTADDRESS_CLAMP;
  return D3DTADDRESS_WRAP;
}

void BindLayerTexture(uint32_t stage, const Kz3DMaterialStage& layer, uint32_t filter) {
  const LayerTexture& texture = *layer.texture;
  KzSetTexture(stage, LayerDeviceTexture(texture));
  if ((texture.state_flags & kTextureCube) != 0) {
    KzSetTextureStageState(stage, D3DTSS_MIPFILTER, D3DTEXF_NONE);
  } else if ((texture.state_flags & kTextureMipChain) != 0) {
    KzSetTextureStageState(stage, D3DTSS_MAXMIPLEVEL, 0);
    KzSetTextureStageState(stage, D3DTSS_MIPMAPLODBIAS, FloatStateBits(layer.lod_bias));
    KzSetTextureStageState(stage, D3DTSS_MIPFILTER,
                           filter == kFilterLinearMips ? D3DTEXF_LINEAR : D3DTEXF_POINT);
  } else {
    KzSetTextureStageState(stage, D3DTSS_MIPFILTER, D3DTEXF_NONE);
  }
}

void SetStageBlend(uint32_t stage, uint32_t flags) {
  const BlendRow& colour = kBlendTable[(flags >> kLayerColourModeShift) & 15];
  KzSetTextureStageState(stage, D3DTSS_COLOROP, colour.operation);
  KzSetTextureStageState(stage, D3DTSS_COLORARG0, colour.arg0);
  KzSetTextureStageState(stage, D3DTSS_COLORARG1, colour.arg1);
  KzSetTextureStageState(stage, D3DTSS_COLORARG2, colour.arg2);
  const BlendRow& alpha = kBlendTable[(flags >> kLayerAlphaModeShift) & 15];
  KzSetTextureStageState(stage, D3DTSS_ALPHAOP, alpha.operation);
  KzSetTextureStageState(stage, D3DTSS_ALPHAARG0, alpha.arg0);
  KzSetTextureStageState(stage, D3DTSS_ALPHAARG1, alpha.arg1);
  KzSetTextureStageState(stage, D3DTSS_ALPHAARG2, alpha.arg2);
}

}  // namespace

// The only place that reads which image of a texture record is bound.
platform::GfxBaseTexture* LayerDeviceTexture(const LayerTexture& texture) {
  if ((texture.state_flags & kTextureCube) != 0) return texture.image.cube_texture;
  if ((texture.state_flags & kTextureMipChain) != 0) return texture.image.mip_texture;
  return texture.image.texture;
}

namespace {

// What a stage's states are made from: the layer's flags and lod bias, and
// its texture record's flags and bound image.
struct StageSource {
  GfxBaseTexture* device_texture = nullptr;
  uint32_t texture_flags = 0;
  uint32_t layer_flags = 0;
  uint32_t lod_bias_bits = 0;
  bool operator==(const StageSource&) const = default;
};

struct LayerSources {
  int32_t used = 0;
  StageSource stages[kTextureStageCount];
  bool operator==(const LayerSources&) const = default;
};

// The layers last set and the stage-state change count once they were: a
// mesh with the same sources while the count stands still would only repeat
// setters that all find their values held. (Setting a texture to null always
// reaches the device, so sources with an image missing are set each time.)
struct AppliedLayers {
  bool known = false;
  bool repeatable = false;
  uint64_t stage_changes = 0;
  LayerSources sources;
};

AppliedLayers& LastAppliedLayers() {
  static AppliedLayers applied;
  return applied;
}

TextureMatrixSet LayerTextureMatrix(const Kz3DMaterialStage& layer) {
  if ((layer.flags & kLayerReflection) == 0) return TextureMatrixSet::kCoordTransform;
  return (layer.texture->state_flags & kTextureCube) != 0 ? TextureMatrixSet::kCubeReflection
                                                         : TextureMatrixSet::kReflection2D;
}

void SetLayerStates(uint32_t stage, const Kz3DMaterialStage& layer) {
  const uint32_t flags = layer.flags;
  const uint32_t filter = (flags >> kLayerFilterShift) & 3;
  BindLayerTexture(stage, layer, filter);
  const uint32_t sampling = filter == kFilterPoint ? D3DTEXF_POINT : D3DTEXF_LINEAR;
  KzSetTextureStageState(stage, D3DTSS_MAGFILTER, sampling);
  KzSetTextureStageState(stage, D3DTSS_MINFILTER, sampling);
  if ((flags & kLayerReflection) != 0) {
    KzSetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
    const bool cube = (layer.texture->state_flags & kTextureCube) != 0;
    KzSetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, cube ? D3DTTFF_COUNT3 : D3DTTFF_COUNT2);
  } else {
    KzSetTextureStageState(stage, D3DTSS_ADDRESSU, AddressMode(flags, kLayerMirrorU, kLayerClampU));
    KzSetTextureStageState(stage, D3DTSS_ADDRESSV, AddressMode(flags, kLayerMirrorV, kLayerClampV));
    KzSetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, 0);
    KzSetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
  }
  KzApplyTextureMatrix(stage, LayerTextureMatrix(layer));
  SetStageBlend(stage, flags);
}

}  // namespace

void SetMeshLayers(const Kz3DMesh& mesh) {
  MeshDrawState& state = GetMeshDrawState();
  const int32_t limit =
      std::min({mesh.layer_count, KzGetMaxSimultaneousTextures(), static_cast<int32_t>(kTextureStageCount)});
  LayerSources sources;
  bool repeatable = true;
  for (; sources.used < limit; ++sources.used) {
    const Kz3DMaterialStage& layer = mesh.layers[sources.used];
    if (layer.texture == nullptr) break;
    StageSource& source = sources.stages[sources.used];
    source = {LayerDeviceTexture(*layer.texture), layer.texture->state_flags, layer.flags,
              FloatStateBits(layer.lod_bias)};
    repeatable = repeatable && source.device_texture != nullptr;
  }
  const int32_t used = sources.used;
  AppliedLayers& applied = LastAppliedLayers();
  const bool held = applied.known && applied.repeatable && repeatable &&
                    applied.stage_changes == KzStageStateChangeCount() && applied.sources == sources;
  for (int32_t i = 0; i < used; ++i) {
    const Kz3DMaterialStage& layer = mesh.layers[i];
    const auto stage = static_cast<uint32_t>(i);
    if (held) {
      // The texture matrices are not stage states: each model forgets them.
      KzApplyTextureMatrix(stage, LayerTextureMatrix(layer));
    } else {
      SetLayerStates(stage, layer);
    }
  }
  state.stages_used = used;
  state.override_stage_set = false;
  if (used < static_cast<int32_t>(kTextureStageCount)) {
    KzSetTexture(static_cast<uint32_t>(used), nullptr);
    KzSetTextureStageState(static_cast<uint32_t>(used), D3DTSS_COLOROP, D3DTOP_DISABLE);
  }
  applied = {true, repeatable, KzStageStateChangeCount(), sources};
}

}  // namespace kwal
