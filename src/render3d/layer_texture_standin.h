#pragma once
// STAND-IN until the texture records land: the part of a texture record that
// model drawing reads (its kind and its device textures). The texture code
// brings the real record; model_records.h then names it as LayerTexture, and
// BindLayerTexture (draw_list_layers.cpp) reads its fields. Nothing else
// touches this record.

#include <cstdint>

#include "platform/gfx/gfx_device.h"

namespace kwal {

struct StandInTextureRecord {
  // Bit 0 mip-chain texture, bit 1 cube texture.
  uint32_t state_flags = 0;
  // The plain or cube device texture.
  platform::GfxBaseTexture* device_texture = nullptr;
  // The device texture of a mip-chain texture.
  platform::GfxTexture* mip_texture = nullptr;
};

inline constexpr uint32_t kTextureStateMipChain = 0x1;
inline constexpr uint32_t kTextureStateCube = 0x2;

}  // namespace kwal
