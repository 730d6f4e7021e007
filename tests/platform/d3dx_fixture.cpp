/*
 * Builds DDS and TGA bytes in memory, and the pictures that go into them, so that loader tests
 * need no files on disk. A whole DDS file is made in two halves: the texels of each level are
 * encoded and appended to one buffer, then a header derived from the format is put in front. The
 * two halves are also open to tests separately, so a header can be altered before it is joined to
 * its data. Texels are 0xAARRGGBB throughout, and multi-byte header fields are written low byte
 * first.
 */
#include "platform/d3dx_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/d3dx_dds.h"
#include "platform/gfx/d3dx_filter.h"
#include "platform/gfx/d3dx_pixels.h"

namespace kwal::platform::testing {
namespace {

// Writes over four existing bytes, low byte first whatever the host's byte order. The vector
// doesn't grow, so offset + 4 must lie within it.
void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

DdsFields DdsFor(D3DFORMAT format, uint32_t width, uint32_t height, uint32_t mip_levels) {
  DdsFields f;
  f.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | (mip_levels > 1 ? DDSD_MIPMAPCOUNT : 0);
  f.width = width;
  f.height = height;
  // One level is written as a count of 0 with its flag clear, so a loader has to read 0 as a
  // single level.
  f.mip_map_count = mip_levels > 1 ? mip_levels : 0;
  switch (format) {
    case D3DFMT_DXT1:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
      f.pixel_flags = DDPF_FOURCC;
      // The D3DFMT_DXT values are themselves the four-character codes, so the format goes into the
      // header unchanged.
      f.four_cc = format;
      break;
    case D3DFMT_A8R8G8B8:
      // Assigning a braced list replaces the whole struct, so the flags and mip count set above
      // are passed back in. The values follow the declaration order in DdsFields, and caps2, left
      // out, returns to 0.
      f = {f.flags, width,    height, 0,    f.mip_map_count, DDPF_RGB | DDPF_ALPHAPIXELS, 0,
           32,      0xFF0000, 0xFF00, 0xFF, 0xFF000000};
      break;
    case D3DFMT_X8R8G8B8:
      f = {f.flags, width, height, 0, f.mip_map_count, DDPF_RGB, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0};
      break;
    case D3DFMT_R8G8B8:
      f = {f.flags, width, height, 0, f.mip_map_count, DDPF_RGB, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0};
      break;
    case D3DFMT_R5G6B5:
      f = {f.flags, width, height, 0, f.mip_map_count, DDPF_RGB, 0, 16, 0xF800, 0x7E0, 0x1F, 0};
      break;
    case D3DFMT_X1R5G5B5:
      f = {f.flags, width, height, 0, f.mip_map_count, DDPF_RGB, 0, 16, 0x7C00, 0x3E0, 0x1F, 0};
      break;
    case D3DFMT_A1R5G5B5:
      f = {f.flags, width,  height, 0,    f.mip_map_count, DDPF_RGB | DDPF_ALPHAPIXELS, 0,
           16,      0x7C00, 0x3E0,  0x1F, 0x8000};
      break;
    case D3DFMT_A4R4G4B4:
      f = {f.flags, width, height, 0,   f.mip_map_count, DDPF_RGB | DDPF_ALPHAPIXELS, 0,
           16,      0xF00, 0xF0,   0xF, 0xF000};
      break;
    case D3DFMT_A8:
      f = {f.flags, width, height, 0, f.mip_map_count, DDPF_ALPHA, 0, 8, 0, 0, 0, 0xFF};
      break;
    case D3DFMT_L8:
      // The luminance mask goes in the red field; green and blue stay 0.
      f = {f.flags, width, height, 0, f.mip_map_count, DDPF_LUMINANCE, 0, 8, 0xFF, 0, 0, 0};
      break;
    // Other formats keep zero pixel flags and masks, so their header describes no pixel layout.
    default:
      break;
  }
  return f;
}

std::vector<uint8_t> DdsBytes(const DdsFields& f, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes(kDdsHeaderBytes + data.size(), 0);
  std::copy(data.begin(), data.end(), bytes.begin() + kDdsHeaderBytes);
  Put32(bytes, 0, kDdsMagic);
  // The header's own size leaves out the four magic bytes before it, while the offsets here count
  // from the magic. Fields not written stay 0.
  Put32(bytes, 4, 124);
  Put32(bytes, 8, f.flags);
  Put32(bytes, 12, f.height);
  Put32(bytes, 16, f.width);
  Put32(bytes, 20, f.pitch_or_linear_size);
  Put32(bytes, 28, f.mip_map_count);
  Put32(bytes, 76, 32);
  Put32(bytes, 80, f.pixel_flags);
  Put32(bytes, 84, f.four_cc);
  Put32(bytes, 88, f.bit_count);
  Put32(bytes, 92, f.red);
  Put32(bytes, 96, f.green);
  Put32(bytes, 100, f.blue);
  Put32(bytes, 104, f.alpha);
  Put32(bytes, 108, DDSCAPS_TEXTURE);
  Put32(bytes, 112, f.caps2);
  return bytes;
}

std::vector<uint8_t> DdsFile(D3DFORMAT format, uint32_t width, uint32_t height,
                             const std::vector<uint32_t>& texels, uint32_t mip_levels) {
  std::vector<uint8_t> data;
  std::vector<uint32_t> level = texels;
  for (uint32_t index = 0; index < mip_levels; ++index) {
    const uint32_t w = MipDimension(width, index);
    const uint32_t h = MipDimension(height, index);
    // Each level is filtered from the unencoded texels of the one above, so losses from the format
    // don't build up down the chain.
    if (index > 0)
      level = BoxFilterHalf(level.data(), MipDimension(width, index - 1), MipDimension(height, index - 1));
    // An offset is kept, not a pointer, because the resize may move the buffer.
    const size_t at = data.size();
    data.resize(at + LevelByteSize(format, w, h));
    WriteArgbTexels(format, level.data(), w, h, data.data() + at, LevelPitch(format, w));
  }
  return DdsBytes(DdsFor(format, width, height, mip_levels), data);
}

// Only the header is made: a non-zero id_length promises that many bytes, which the caller must
// append before the pixels. Sizes are 16-bit, so anything above 65535 loses its high bits.
std::vector<uint8_t> TgaHeader(uint8_t image_type, uint32_t width, uint32_t height, uint8_t bits,
                               uint8_t descriptor, uint8_t id_length) {
  std::vector<uint8_t> header(18, 0);
  header[0] = id_length;
  header[2] = image_type;
  header[12] = static_cast<uint8_t>(width);
  header[13] = static_cast<uint8_t>(width >> 8);
  header[14] = static_cast<uint8_t>(height);
  header[15] = static_cast<uint8_t>(height >> 8);
  header[16] = bits;
  header[17] = descriptor;
  return header;
}

std::vector<uint32_t> SmoothPicture(uint32_t width, uint32_t height) {
  std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // The max keeps a one-texel side from dividing by zero; its ramp is then just 0. Blue runs
      // from 255 down to 128 and alpha from 255 down to 64, so no texel is fully transparent.
      const uint32_t r = x * 255 / std::max(width - 1, 1u);
      const uint32_t g = y * 255 / std::max(height - 1, 1u);
      const uint32_t b = 255 - r / 2;
      const uint32_t a = 255 - g * 3 / 4;
      texels[static_cast<size_t>(y) * width + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return texels;
}

int ChannelDistance(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // The bytes become signed before subtracting, as an unsigned difference would wrap.
    largest = std::max(
        largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

}  // namespace kwal::platform::testing
