#pragma once
// The D3DX 8 texture helpers the game uses, for DDS and TGA images in memory:
// image information, texture creation from a file image (at its own size or
// another, with its own mip levels or a box-filtered chain, in its own format
// or another), and loading a surface from memory or from another surface.
//
// Simplified from D3DX where the game never needs more: whole surfaces only
// (no rectangles), every filter is the box filter, no colour key. The
// functions that read a file image can also tell why it was refused.

#include <cstdint>
#include <string>

#include "platform/gfx/gfx_device.h"

namespace kwal::platform {

enum D3DXIMAGE_FILEFORMAT : uint32_t {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
};

struct D3DXIMAGE_INFO {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t Depth = 0;
  uint32_t MipLevels = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  D3DRESOURCETYPE ResourceType = D3DRTYPE_TEXTURE;
  D3DXIMAGE_FILEFORMAT ImageFileFormat = D3DXIFF_DDS;
};

// "Take it from the file" for sizes and mip counts.
inline constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
inline constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

// A DDS image (by its magic) or else a TGA image. D3DXERR_INVALIDDATA when it
// is neither or is damaged.
HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info,
                                         std::string* error = nullptr);

// Creates a texture from a file image. `width` and `height` of 0 or
// D3DX_DEFAULT take the image's size; `mip_levels` of 0 or D3DX_DEFAULT ask
// for the full chain. `format` D3DFMT_UNKNOWN takes the image's format. A
// format the device does not offer (it answers D3DERR_INVALIDCALL) is
// replaced, as D3DX does, by the nearest one it may offer: X8R8G8B8 for
// R8G8B8, A8R8G8B8 for the rest; any other failure is the answer. Levels the
// image holds at the texture's size in the texture's format are copied; the
// others are converted, scaled from the top level or filtered down from the
// level above.
HRESULT D3DXCreateTextureFromFileInMemoryEx(GfxDevice* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t mip_levels,
                                            uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                            D3DXIMAGE_INFO* info, GfxTexture** texture,
                                            std::string* error = nullptr);

// Fills the whole surface from memory of the given format and size (rows
// `source_pitch` bytes apart), converting and scaling as needed.
HRESULT D3DXLoadSurfaceFromMemory(GfxSurface* dest, const void* source, D3DFORMAT source_format,
                                  uint32_t source_pitch, uint32_t source_width, uint32_t source_height);

// Fills the whole surface from another one (a mip level from the level above).
HRESULT D3DXLoadSurfaceFromSurface(GfxSurface* dest, GfxSurface* source);

}  // namespace kwal::platform
