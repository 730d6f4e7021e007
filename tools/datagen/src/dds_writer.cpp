/*
 * Encodes 32-bit pictures as DDS files in memory: a header, then the mip levels from largest to
 * smallest with no gaps. WriteDds checks its input, fills the header by byte offset and then
 * appends each level, halving the previous one as it goes. The table of pixel formats drives both
 * the header's masks and the list of supported formats, while the compressed formats are handled
 * beside it by their codes.
 */
#include "dds_writer.h"

#include <algorithm>

#include "platform/gfx/d3dx_dds.h"
#include "platform/gfx/d3dx_filter.h"
#include "platform/gfx/d3dx_pixels.h"

namespace kwal::datagen {

using platform::D3DFORMAT;

namespace {

struct PixelFormat {
  D3DFORMAT format;
  uint32_t flags;
  uint32_t bit_count;
  // Masks of the bits each channel takes in a texel; 0 marks a channel the format lacks. Luminance
  // is described through the red mask.
  uint32_t red, green, blue, alpha;
};

// The pixel format block of each uncompressed format (compressed ones carry
// their four-character code instead).
// clang-format off
constexpr PixelFormat kPixelFormats[] = {
    {platform::D3DFMT_A8R8G8B8, platform::DDPF_RGB | platform::DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {platform::D3DFMT_X8R8G8B8, platform::DDPF_RGB,                              32, 0xFF0000, 0xFF00, 0xFF, 0},
    {platform::D3DFMT_R8G8B8,   platform::DDPF_RGB,                              24, 0xFF0000, 0xFF00, 0xFF, 0},
    {platform::D3DFMT_R5G6B5,   platform::DDPF_RGB,                              16, 0xF800,   0x07E0, 0x1F, 0},
    {platform::D3DFMT_X1R5G5B5, platform::DDPF_RGB,                              16, 0x7C00,   0x03E0, 0x1F, 0},
    {platform::D3DFMT_A1R5G5B5, platform::DDPF_RGB | platform::DDPF_ALPHAPIXELS, 16, 0x7C00,   0x03E0, 0x1F, 0x8000},
    {platform::D3DFMT_A4R4G4B4, platform::DDPF_RGB | platform::DDPF_ALPHAPIXELS, 16, 0x0F00,   0x00F0, 0x0F, 0xF000},
    {platform::D3DFMT_X4R4G4B4, platform::DDPF_RGB,                              16, 0x0F00,   0x00F0, 0x0F, 0},
    {platform::D3DFMT_A8,       platform::DDPF_ALPHA,                            8,  0,        0,      0,    0xFF},
    {platform::D3DFMT_L8,       platform::DDPF_LUMINANCE,                        8,  0xFF,     0,      0,    0},
};
// clang-format on

void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  // Lowest byte first, as DDS wants, whatever the host's byte order: 124 becomes 7C 00 00 00. The
  // vector must already reach offset + 4.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool IsDxt(D3DFORMAT format) { return platform::IsCompressedFormat(format); }

// Null for compressed formats as well as unsupported ones, so callers need IsDxt to tell the two
// apart.
const PixelFormat* FindPixelFormat(D3DFORMAT format) {
  for (const PixelFormat& entry : kPixelFormats) {
    if (entry.format == format) return &entry;
  }
  return nullptr;
}

}  // namespace

const std::vector<D3DFORMAT>& DdsWriterFormats() {
  static const std::vector<D3DFORMAT> formats = [] {
    std::vector<D3DFORMAT> list = {platform::D3DFMT_DXT1, platform::D3DFMT_DXT2, platform::D3DFMT_DXT3,
                                   platform::D3DFMT_DXT4, platform::D3DFMT_DXT5};
    // Taken from the table, so a format added there is listed here too.
    for (const PixelFormat& entry : kPixelFormats) list.push_back(entry.format);
    return list;
  }();
  return formats;
}

std::optional<std::vector<uint8_t>> WriteDds(const Picture& picture, D3DFORMAT format,
                                             const DdsOptions& options) {
  const PixelFormat* pixel_format = FindPixelFormat(format);
  if (picture.width == 0 || picture.height == 0 ||
      picture.texels.size() != static_cast<size_t>(picture.width) * picture.height ||
      (pixel_format == nullptr && !IsDxt(format))) {
    return std::nullopt;
  }
  const uint32_t chain = platform::FullMipChainLength(picture.width, picture.height);
  // Zero asks for the full chain, and a larger request is cut to it: with a chain of 9, asking for
  // 20 gives 9.
  const uint32_t levels = options.mip_levels == 0 ? chain : std::min(options.mip_levels, chain);

  // Zero-filled, so the header fields not set below stay 0. Offsets count from the magic number,
  // which puts the 124-byte header structure at 4 and its 32-byte pixel format block at 76.
  std::vector<uint8_t> bytes(platform::kDdsHeaderBytes, 0);
  uint32_t flags =
      platform::DDSD_CAPS | platform::DDSD_HEIGHT | platform::DDSD_WIDTH | platform::DDSD_PIXELFORMAT;
  flags |= IsDxt(format) ? platform::DDSD_LINEARSIZE : platform::DDSD_PITCH;
  if (levels > 1) flags |= platform::DDSD_MIPMAPCOUNT;
  Put32(bytes, 0, platform::kDdsMagic);
  Put32(bytes, 4, 124);
  Put32(bytes, 8, flags);
  Put32(bytes, 12, picture.height);
  Put32(bytes, 16, picture.width);
  // Describes the top level only: its total size when compressed, the bytes of one row otherwise,
  // matching the flag chosen above.
  Put32(bytes, 20,
        IsDxt(format) ? static_cast<uint32_t>(platform::LevelByteSize(format, picture.width, picture.height))
                      : platform::LevelPitch(format, picture.width));
  Put32(bytes, 28, levels > 1 ? levels : 0);
  Put32(bytes, 76, 32);
  if (IsDxt(format)) {
    Put32(bytes, 80, platform::DDPF_FOURCC);
    // The DXT values of D3DFORMAT are themselves the four-character codes, so the enum is written
    // as it is.
    Put32(bytes, 84, format);
  } else {
    Put32(bytes, 80, pixel_format->flags);
    Put32(bytes, 88, pixel_format->bit_count);
    Put32(bytes, 92, pixel_format->red);
    Put32(bytes, 96, pixel_format->green);
    Put32(bytes, 100, pixel_format->blue);
    Put32(bytes, 104, pixel_format->alpha);
  }
  uint32_t caps = platform::DDSCAPS_TEXTURE;
  if (levels > 1) caps |= platform::DDSCAPS_COMPLEX | platform::DDSCAPS_MIPMAP;
  Put32(bytes, 108, caps);

  std::vector<uint32_t> texels = picture.texels;
  uint32_t width = picture.width;
  uint32_t height = picture.height;
  for (uint32_t level = 0; level < levels; ++level) {
    if (level > 0) {
      // Filters from the previous level and needs that level's size, so width and height are
      // halved only afterwards. They stop at 1: 8x2 goes to 4x1, 2x1 and 1x1.
      texels = platform::BoxFilterHalf(texels.data(), width, height);
      width = std::max(width / 2, 1u);
      height = std::max(height / 2, 1u);
    }
    // Kept as an offset because the resize may move the buffer; the write address is formed after
    // it.
    const size_t at = bytes.size();
    bytes.resize(at + platform::LevelByteSize(format, width, height));
    platform::WriteArgbTexels(format, texels.data(), width, height, bytes.data() + at,
                              platform::LevelPitch(format, width));
  }
  return bytes;
}

std::vector<std::vector<uint8_t>> WriteDxt1Files(const std::vector<Picture>& pictures) {
  std::vector<std::vector<uint8_t>> files;
  for (const Picture& picture : pictures) {
    std::optional<std::vector<uint8_t>> dds = WriteDds(picture, platform::D3DFMT_DXT1);
    // A picture that cannot be encoded leaves an empty entry, so file i still belongs to picture
    // i.
    files.push_back(dds ? *dds : std::vector<uint8_t>{});
  }
  return files;
}

}  // namespace kwal::datagen
