#pragma once
// Direct3D 8 surface formats and what the layer needs to know about each:
// texel size or compression block, channels, depth and stencil bits, and the
// size of a mip level in memory.

#include <cstddef>
#include <cstdint>

namespace kwal::platform {

constexpr uint32_t MakeFourCc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

enum D3DFORMAT : uint32_t {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_R8G8B8 = 20,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_X1R5G5B5 = 24,
  D3DFMT_A1R5G5B5 = 25,
  D3DFMT_A4R4G4B4 = 26,
  D3DFMT_R3G3B2 = 27,
  D3DFMT_A8 = 28,
  D3DFMT_A8R3G3B2 = 29,
  D3DFMT_X4R4G4B4 = 30,
  D3DFMT_A8P8 = 40,
  D3DFMT_P8 = 41,
  D3DFMT_L8 = 50,
  D3DFMT_A8L8 = 51,
  D3DFMT_A4L4 = 52,
  D3DFMT_DXT1 = MakeFourCc('D', 'X', 'T', '1'),
  D3DFMT_DXT2 = MakeFourCc('D', 'X', 'T', '2'),
  D3DFMT_DXT3 = MakeFourCc('D', 'X', 'T', '3'),
  D3DFMT_DXT4 = MakeFourCc('D', 'X', 'T', '4'),
  D3DFMT_DXT5 = MakeFourCc('D', 'X', 'T', '5'),
  D3DFMT_D16_LOCKABLE = 70,
  D3DFMT_D32 = 71,
  D3DFMT_D15S1 = 73,
  D3DFMT_D24S8 = 75,
  D3DFMT_D24X8 = 77,
  D3DFMT_D24X4S4 = 79,
  D3DFMT_D16 = 80,
  D3DFMT_VERTEXDATA = 100,
  D3DFMT_INDEX16 = 101,
  D3DFMT_INDEX32 = 102,
};

struct FormatInfo {
  D3DFORMAT format;
  uint8_t bytes_per_texel;  // per 4x4 block for compressed formats
  bool block_compressed;
  bool has_alpha;
  uint8_t depth_bits;
  uint8_t stencil_bits;
};

// The description of a format, or nullptr for a format this layer does not know.
const FormatInfo* FindFormatInfo(D3DFORMAT format);

bool IsDepthFormat(D3DFORMAT format);
bool IsCompressedFormat(D3DFORMAT format);

// Row pitch in bytes of a level of that width (a row of 4x4 blocks when compressed).
uint32_t LevelPitch(D3DFORMAT format, uint32_t width);
// Number of rows of memory of a level of that height (block rows when compressed).
uint32_t LevelRows(D3DFORMAT format, uint32_t height);
// Bytes of one level; 0 for an unknown format.
size_t LevelByteSize(D3DFORMAT format, uint32_t width, uint32_t height);
// Levels of a full chain down to 1 x 1 (what a level count of 0 asks for).
uint32_t FullMipChainLength(uint32_t width, uint32_t height);
// Size of level `level` of a texture whose top level has that size (never below 1).
uint32_t MipDimension(uint32_t top, uint32_t level);

}  // namespace kwal::platform
