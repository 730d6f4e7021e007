#pragma once
// DDS files as D3DX reads them: the 128-byte header (magic "DDS " and the
// 124-byte surface description with its 32-byte pixel format) followed by
// the top level and its mip levels, each tightly packed.
//
// Nothing in the header is trusted: the sizes, the mip count and any pitch or
// linear size it states are checked against the format and against the bytes
// present before a level is handed out.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/d3d_format.h"

namespace kwal::platform {

inline constexpr uint32_t kDdsMagic = MakeFourCc('D', 'D', 'S', ' ');
inline constexpr size_t kDdsHeaderBytes = 128;  // magic included
// Larger images cannot be textures on any device of the layer.
inline constexpr uint32_t kDdsMaxDimension = 8192;

// Surface description flags.
inline constexpr uint32_t DDSD_CAPS = 0x1;
inline constexpr uint32_t DDSD_HEIGHT = 0x2;
inline constexpr uint32_t DDSD_WIDTH = 0x4;
inline constexpr uint32_t DDSD_PITCH = 0x8;
inline constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;
inline constexpr uint32_t DDSD_MIPMAPCOUNT = 0x20000;
inline constexpr uint32_t DDSD_LINEARSIZE = 0x80000;
inline constexpr uint32_t DDSD_DEPTH = 0x800000;
// Pixel format flags.
inline constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
inline constexpr uint32_t DDPF_ALPHA = 0x2;
inline constexpr uint32_t DDPF_FOURCC = 0x4;
inline constexpr uint32_t DDPF_RGB = 0x40;
inline constexpr uint32_t DDPF_LUMINANCE = 0x20000;
// Capability flags.
inline constexpr uint32_t DDSCAPS_COMPLEX = 0x8;
inline constexpr uint32_t DDSCAPS_TEXTURE = 0x1000;
inline constexpr uint32_t DDSCAPS_MIPMAP = 0x400000;
inline constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200;
inline constexpr uint32_t DDSCAPS2_VOLUME = 0x200000;

// The header fields as stored.
struct DdsHeader {
  uint32_t flags = 0;
  uint32_t height = 0;
  uint32_t width = 0;
  uint32_t pitch_or_linear_size = 0;
  uint32_t depth = 0;
  uint32_t mip_map_count = 0;
  uint32_t pixel_format_size = 0;
  uint32_t pixel_flags = 0;
  uint32_t four_cc = 0;
  uint32_t rgb_bit_count = 0;
  uint32_t red_mask = 0;
  uint32_t green_mask = 0;
  uint32_t blue_mask = 0;
  uint32_t alpha_mask = 0;
  uint32_t caps = 0;
  uint32_t caps2 = 0;
};

struct DdsLevel {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t pitch = 0;  // bytes per row of texels, or of blocks when compressed
  std::span<const uint8_t> bytes;
};

struct DdsImage {
  DdsHeader header;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  std::vector<DdsLevel> levels;  // the top level first; at least one
};

// Reads only the header: false (with the reason) when the data is shorter
// than a header, the magic is wrong or either structure size is not its own.
bool ReadDdsHeader(std::span<const uint8_t> file, DdsHeader* header, std::string* error);

// The device format of a pixel format: DXT1 to DXT5 by four-character code;
// the RGB layouts of A8R8G8B8, X8R8G8B8, R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5,
// A4R4G4B4 and X4R4G4B4 by bit count and masks; A8, L8 and A8L8. Anything
// else is D3DFMT_UNKNOWN.
D3DFORMAT DdsPixelFormat(const DdsHeader& header);

// The whole file: header, format and the levels it holds (the mip count when
// DDSD_MIPMAPCOUNT is set, else one). Cube and volume files are refused, as
// are sizes of 0 or above kDdsMaxDimension, a mip count longer than the full
// chain, a stated pitch or linear size that is neither 0 nor the level's own,
// and levels that run past the end of the data.
bool ParseDds(std::span<const uint8_t> file, DdsImage* image, std::string* error);

}  // namespace kwal::platform
