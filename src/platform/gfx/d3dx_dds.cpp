/*
 * Turns the bytes of a DDS file into a format and a list of mip levels. ParseDds drives the work:
 * ReadDdsHeader decodes the fixed fields, DdsPixelFormat maps them to a device format, and the
 * level sizes then come from the d3d_format helpers. The levels are views into the caller's bytes,
 * so that buffer must outlive the DdsImage. Outputs are written only once every check has passed,
 * and a failure leaves them as they were.
 */
#include "platform/gfx/d3dx_dds.h"

#include <cstdio>

namespace kwal::platform {
namespace {

// Builds a little-endian value byte by byte, so neither alignment nor the host's byte order
// matters. There is no range check: the caller must know that offset + 4 lies within the data. The
// top byte is widened to unsigned first because shifting it as an int could reach the sign bit.
uint32_t Read32(std::span<const uint8_t> bytes, size_t offset) {
  return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
         (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

// Returns false so that a check can report and leave in one statement; a null error drops the
// reason.
bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

// A layout matches only when the bit count and all four masks are equal, so the order of the rows
// does not affect the result.
struct RgbLayout {
  uint32_t bit_count;
  uint32_t red, green, blue, alpha;  // alpha 0: the format has none
  D3DFORMAT format;
};

// clang-format off
constexpr RgbLayout kRgbLayouts[] = {
    {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, D3DFMT_A8R8G8B8},
    {32, 0xFF0000, 0xFF00, 0xFF, 0,          D3DFMT_X8R8G8B8},
    {24, 0xFF0000, 0xFF00, 0xFF, 0,          D3DFMT_R8G8B8},
    {16, 0xF800,   0x07E0, 0x1F, 0,          D3DFMT_R5G6B5},
    {16, 0x7C00,   0x03E0, 0x1F, 0x8000,     D3DFMT_A1R5G5B5},
    {16, 0x7C00,   0x03E0, 0x1F, 0,          D3DFMT_X1R5G5B5},
    {16, 0x0F00,   0x00F0, 0x0F, 0xF000,     D3DFMT_A4R4G4B4},
    {16, 0x0F00,   0x00F0, 0x0F, 0,          D3DFMT_X4R4G4B4},
};
// clang-format on

}  // namespace

bool ReadDdsHeader(std::span<const uint8_t> file, DdsHeader* header, std::string* error) {
  // This must come before the first Read32; it covers every fixed offset used below, the last
  // being 112.
  if (file.size() < kDdsHeaderBytes) {
    return Fail(error, "DDS shorter than its header (" + std::to_string(file.size()) + " bytes)");
  }
  if (Read32(file, 0) != kDdsMagic) return Fail(error, "not a DDS file");
  if (Read32(file, 4) != 124) return Fail(error, "DDS header size is not 124");
  // Filled locally because the pixel format size is checked only after the fields are read.
  DdsHeader h;
  h.flags = Read32(file, 8);
  h.height = Read32(file, 12);
  h.width = Read32(file, 16);
  h.pitch_or_linear_size = Read32(file, 20);
  h.depth = Read32(file, 24);
  h.mip_map_count = Read32(file, 28);
  h.pixel_format_size = Read32(file, 76);
  h.pixel_flags = Read32(file, 80);
  h.four_cc = Read32(file, 84);
  h.rgb_bit_count = Read32(file, 88);
  h.red_mask = Read32(file, 92);
  h.green_mask = Read32(file, 96);
  h.blue_mask = Read32(file, 100);
  h.alpha_mask = Read32(file, 104);
  h.caps = Read32(file, 108);
  h.caps2 = Read32(file, 112);
  if (h.pixel_format_size != 32) return Fail(error, "DDS pixel format size is not 32");
  *header = h;
  return true;
}

// The flags are tried in a fixed order: four-character code, RGB, luminance, then alpha. The first
// kind present decides, and a failed match within it does not fall through to the next.
D3DFORMAT DdsPixelFormat(const DdsHeader& h) {
  if ((h.pixel_flags & DDPF_FOURCC) != 0) {
    // The DXT enumerators are the codes themselves, so a matching code needs only a cast.
    switch (h.four_cc) {
      case D3DFMT_DXT1:
      case D3DFMT_DXT2:
      case D3DFMT_DXT3:
      case D3DFMT_DXT4:
      case D3DFMT_DXT5:
        return static_cast<D3DFORMAT>(h.four_cc);
      default:
        return D3DFMT_UNKNOWN;
    }
  }
  const bool has_alpha = (h.pixel_flags & DDPF_ALPHAPIXELS) != 0;
  if ((h.pixel_flags & DDPF_RGB) != 0) {
    // The alpha mask counts only when its flag is set: 32 bits with mask 0xFF000000 but no flag is
    // X8R8G8B8.
    const uint32_t alpha = has_alpha ? h.alpha_mask : 0;
    for (const RgbLayout& layout : kRgbLayouts) {
      if (layout.bit_count == h.rgb_bit_count && layout.red == h.red_mask && layout.green == h.green_mask &&
          layout.blue == h.blue_mask && layout.alpha == alpha) {
        return layout.format;
      }
    }
    return D3DFMT_UNKNOWN;
  }
  if ((h.pixel_flags & DDPF_LUMINANCE) != 0) {
    // Luminance is described by the red mask.
    if (h.rgb_bit_count == 8 && h.red_mask == 0xFF && !has_alpha) return D3DFMT_L8;
    if (h.rgb_bit_count == 16 && h.red_mask == 0xFF && has_alpha && h.alpha_mask == 0xFF00)
      return D3DFMT_A8L8;
    return D3DFMT_UNKNOWN;
  }
  if ((h.pixel_flags & (DDPF_ALPHA | DDPF_ALPHAPIXELS)) != 0 && h.rgb_bit_count == 8 &&
      h.alpha_mask == 0xFF) {
    return D3DFMT_A8;
  }
  return D3DFMT_UNKNOWN;
}

bool ParseDds(std::span<const uint8_t> file, DdsImage* image, std::string* error) {
  DdsHeader h;
  if (!ReadDdsHeader(file, &h, error)) return false;
  if ((h.caps2 & (DDSCAPS2_CUBEMAP | DDSCAPS2_VOLUME)) != 0 || (h.flags & DDSD_DEPTH) != 0) {
    return Fail(error, "DDS cube or volume image (only plain textures are read)");
  }
  // The upper bound also keeps the size arithmetic small: 8192 x 8192 at 4 bytes is 268435456,
  // which fits in 32 bits.
  if (h.width == 0 || h.height == 0 || h.width > kDdsMaxDimension || h.height > kDdsMaxDimension) {
    return Fail(error,
                "DDS size " + std::to_string(h.width) + " x " + std::to_string(h.height) + " out of range");
  }
  const D3DFORMAT format = DdsPixelFormat(h);
  if (format == D3DFMT_UNKNOWN) {
    char text[96];
    std::snprintf(text, sizeof text, "DDS pixel format not supported (flags 0x%X, code 0x%08X, %u bits)",
                  h.pixel_flags, h.four_cc, h.rgb_bit_count);
    return Fail(error, text);
  }
  const uint32_t full_chain = FullMipChainLength(h.width, h.height);
  // The count is checked even when DDSD_MIPMAPCOUNT is not set.
  if (h.mip_map_count > full_chain) {
    return Fail(error, "DDS mip count " + std::to_string(h.mip_map_count) + " longer than the chain of " +
                           std::to_string(full_chain));
  }
  const uint32_t level_count = (h.flags & DDSD_MIPMAPCOUNT) != 0 && h.mip_map_count > 0 ? h.mip_map_count : 1;

  // A stated pitch or linear size is a claim about the top level; 0 is the
  // common "not stated".
  const uint32_t top_pitch = LevelPitch(format, h.width);
  const size_t top_size = LevelByteSize(format, h.width, h.height);
  // Pitch and linear size share one header field, and the flags say which it is. For a 64 x 64
  // DXT1 image the pitch is 16 blocks x 8 = 128 and the linear size 128 x 16 = 2048.
  if ((h.flags & DDSD_PITCH) != 0 && h.pitch_or_linear_size != 0 && h.pitch_or_linear_size != top_pitch) {
    return Fail(error, "DDS pitch " + std::to_string(h.pitch_or_linear_size) + " is not the row size " +
                           std::to_string(top_pitch));
  }
  if ((h.flags & DDSD_LINEARSIZE) != 0 && h.pitch_or_linear_size != 0 && h.pitch_or_linear_size != top_size) {
    return Fail(error, "DDS linear size " + std::to_string(h.pitch_or_linear_size) +
                           " is not the level size " + std::to_string(top_size));
  }

  std::vector<DdsLevel> levels;
  size_t offset = kDdsHeaderBytes;
  for (uint32_t level = 0; level < level_count; ++level) {
    DdsLevel entry;
    entry.width = MipDimension(h.width, level);
    entry.height = MipDimension(h.height, level);
    entry.pitch = LevelPitch(format, entry.width);
    const size_t size = LevelByteSize(format, entry.width, entry.height);
    // The offset starts at 128 and grows only by sizes that fit, so it never passes the end and
    // the subtraction cannot wrap. An 8 x 8 DXT1 file with 4 levels takes 32, 8, 8 and 8 bytes, at
    // offsets 128, 160, 168 and 176.
    if (size > file.size() - offset) {
      return Fail(error, "DDS truncated: level " + std::to_string(level) + " needs " + std::to_string(size) +
                             " bytes at " + std::to_string(offset) + ", the file has " +
                             std::to_string(file.size()));
    }
    entry.bytes = file.subspan(offset, size);
    offset += size;
    levels.push_back(entry);
  }
  image->header = h;
  image->format = format;
  image->levels = std::move(levels);
  return true;
}

}  // namespace kwal::platform
