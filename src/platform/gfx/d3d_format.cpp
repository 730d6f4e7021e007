/*
 * Answers size and channel questions about surface formats from one constant table. FindFormatInfo
 * scans it, and the pitch, row, depth and compression queries go through that lookup, so a format
 * becomes known by gaining a row. LevelByteSize multiplies LevelPitch by LevelRows, which keeps
 * the three in step. The mip helpers at the end work on plain dimensions and need no format.
 */
#include "platform/gfx/d3d_format.h"

namespace kwal::platform {
namespace {

// format, bytes per texel (per block), compressed, alpha, depth bits, stencil bits
constexpr FormatInfo kFormats[] = {
    {D3DFMT_R8G8B8, 3, false, false, 0, 0},   {D3DFMT_A8R8G8B8, 4, false, true, 0, 0},
    {D3DFMT_X8R8G8B8, 4, false, false, 0, 0}, {D3DFMT_R5G6B5, 2, false, false, 0, 0},
    {D3DFMT_X1R5G5B5, 2, false, false, 0, 0}, {D3DFMT_A1R5G5B5, 2, false, true, 0, 0},
    {D3DFMT_A4R4G4B4, 2, false, true, 0, 0},  {D3DFMT_R3G3B2, 1, false, false, 0, 0},
    {D3DFMT_A8, 1, false, true, 0, 0},        {D3DFMT_A8R3G3B2, 2, false, true, 0, 0},
    {D3DFMT_X4R4G4B4, 2, false, false, 0, 0}, {D3DFMT_A8P8, 2, false, true, 0, 0},
    {D3DFMT_P8, 1, false, false, 0, 0},       {D3DFMT_L8, 1, false, false, 0, 0},
    {D3DFMT_A8L8, 2, false, true, 0, 0},      {D3DFMT_A4L4, 1, false, true, 0, 0},
    {D3DFMT_DXT1, 8, true, true, 0, 0},       {D3DFMT_DXT2, 16, true, true, 0, 0},
    {D3DFMT_DXT3, 16, true, true, 0, 0},      {D3DFMT_DXT4, 16, true, true, 0, 0},
    {D3DFMT_DXT5, 16, true, true, 0, 0},      {D3DFMT_D16_LOCKABLE, 2, false, false, 16, 0},
    {D3DFMT_D32, 4, false, false, 32, 0},     {D3DFMT_D15S1, 2, false, false, 15, 1},
    {D3DFMT_D24S8, 4, false, false, 24, 8},   {D3DFMT_D24X8, 4, false, false, 24, 0},
    {D3DFMT_D24X4S4, 4, false, false, 24, 4}, {D3DFMT_D16, 2, false, false, 16, 0},
    {D3DFMT_INDEX16, 2, false, false, 0, 0},  {D3DFMT_INDEX32, 4, false, false, 0, 0},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const FormatInfo* FindFormatInfo(D3DFORMAT format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return &info;
  }
  return nullptr;
}

bool IsDepthFormat(D3DFORMAT format) {
  const FormatInfo* info = FindFormatInfo(format);
  return info != nullptr && info->depth_bits > 0;
}

bool IsCompressedFormat(D3DFORMAT format) {
  const FormatInfo* info = FindFormatInfo(format);
  return info != nullptr && info->block_compressed;
}

// Rows carry no padding. A DXT1 level 10 texels wide takes (10 + 3) / 4 = 3 blocks of 8 bytes, 24
// in all.
uint32_t LevelPitch(D3DFORMAT format, uint32_t width) {
  const FormatInfo* info = FindFormatInfo(format);
  if (info == nullptr) return 0;
  if (info->block_compressed) return ((width + 3) / 4) * info->bytes_per_texel;
  return width * info->bytes_per_texel;
}

// An unknown format returns the height unchanged; LevelByteSize still comes to 0 because its pitch
// is 0.
uint32_t LevelRows(D3DFORMAT format, uint32_t height) {
  return IsCompressedFormat(format) ? (height + 3) / 4 : height;
}

size_t LevelByteSize(D3DFORMAT format, uint32_t width, uint32_t height) {
  return static_cast<size_t>(LevelPitch(format, width)) * LevelRows(format, height);
}

// Each side halves, rounding down, and waits at 1 for the other: 256 x 64 gives 9 levels.
uint32_t FullMipChainLength(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  while (width > 1 || height > 1) {
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
    ++levels;
  }
  return levels;
}

uint32_t MipDimension(uint32_t top, uint32_t level) {
  // Shifting a 32-bit value by 32 or more is undefined, so such levels bypass the shift and end at
  // 1.
  const uint32_t size = level >= 32 ? 0 : top >> level;
  return size > 0 ? size : 1;
}

}  // namespace kwal::platform
