/*
 * Turns rows of surface memory into 0xAARRGGBB texels and back. ReadArgbTexels and WriteArgbTexels
 * ask CanConvertFormat first, then take one of two ways: compressed formats go block by block
 * through the DXT functions, the others texel by texel through ReadTexel or WriteTexel. The 16-bit
 * colour formats share Unpack16 and Pack16, which take the field widths as arguments. A new
 * uncompressed format needs a place in CanConvertFormat and in both switches, since their default
 * cases report no error.
 */
#include "platform/gfx/d3dx_pixels.h"

#include <algorithm>

#include "platform/gfx/d3dx_dxt.h"

namespace kwal::platform {
namespace {

// Widens a field to 8 bits so that its largest value becomes 255, by repeating the high bits
// below: 5-bit 16 gives 128 | 4 = 132, and 31 gives 248 | 7 = 255. Widths without a case come back
// unchanged.
uint32_t ExpandBits(uint32_t value, uint32_t bits) {
  switch (bits) {
    case 1:
      return value != 0 ? 255 : 0;
    case 4:
      return value * 17;
    case 5:
      return (value << 3) | (value >> 2);
    case 6:
      return (value << 2) | (value >> 4);
    default:
      return value;
  }
}

// Scales 0-255 down to the field's range, rounded to nearest: 128 in 5 bits is (128 * 31 + 127) /
// 255 = 16. Values widened by ExpandBits come back exact for the widths 1, 4, 5 and 6. With one
// bit, 128 and above give 1.
uint32_t QuantiseBits(uint32_t value, uint32_t bits) {
  const uint32_t levels = (1u << bits) - 1;
  return (value * levels + 127) / 255;
}

uint32_t Read16(const uint8_t* p) { return p[0] | (p[1] << 8); }
void Write16(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// A 16-bit texel with alpha, red, green and blue fields of the given widths,
// stored alpha highest; alpha width 0 reads 255.
uint32_t Unpack16(uint32_t v, uint32_t a_bits, uint32_t r_bits, uint32_t g_bits, uint32_t b_bits) {
  // Fields are taken from the low end up, blue first, so each shift is the sum of the widths below
  // it. 0xF800 read as 5-6-5 has only red set and gives 0xFFFF0000.
  const uint32_t b = v & ((1u << b_bits) - 1);
  const uint32_t g = (v >> b_bits) & ((1u << g_bits) - 1);
  const uint32_t r = (v >> (b_bits + g_bits)) & ((1u << r_bits) - 1);
  const uint32_t a =
      a_bits == 0 ? 255 : ExpandBits((v >> (b_bits + g_bits + r_bits)) & ((1u << a_bits) - 1), a_bits);
  return Argb(a, ExpandBits(r, r_bits), ExpandBits(g, g_bits), ExpandBits(b, b_bits));
}

// The unused bits of the X formats are written as ones.
uint32_t Pack16(uint32_t argb, uint32_t a_bits, uint32_t x_bits, uint32_t r_bits, uint32_t g_bits,
                uint32_t b_bits) {
  const uint32_t b = QuantiseBits(argb & 0xFF, b_bits);
  const uint32_t g = QuantiseBits((argb >> 8) & 0xFF, g_bits);
  const uint32_t r = QuantiseBits((argb >> 16) & 0xFF, r_bits);
  // Without alpha and without unused bits, as in R5G6B5, this is (1 << 0) - 1 = 0 and adds
  // nothing; X4R4G4B4 gets 15, so its top four bits are all ones.
  const uint32_t a = a_bits != 0 ? QuantiseBits(argb >> 24, a_bits) : (1u << x_bits) - 1;
  return (a << (r_bits + g_bits + b_bits)) | (r << (g_bits + b_bits)) | (g << b_bits) | b;
}

uint32_t Luminance(uint32_t argb) {
  const uint32_t r = (argb >> 16) & 0xFF;
  const uint32_t g = (argb >> 8) & 0xFF;
  const uint32_t b = argb & 0xFF;
  // The weights add up to 256, so a grey keeps its value and white stays 255: (255 * 256 + 128) >>
  // 8 = 255.
  return (r * 77 + g * 150 + b * 29 + 128) >> 8;
}

uint32_t ReadTexel(D3DFORMAT format, const uint8_t* p) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
      return Argb(p[3], p[2], p[1], p[0]);
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
      return Argb(255, p[2], p[1], p[0]);
    case D3DFMT_R5G6B5:
      return Unpack16(Read16(p), 0, 5, 6, 5);
    case D3DFMT_X1R5G5B5:
      return Unpack16(Read16(p), 0, 5, 5, 5);
    case D3DFMT_A1R5G5B5:
      return Unpack16(Read16(p), 1, 5, 5, 5);
    case D3DFMT_A4R4G4B4:
      return Unpack16(Read16(p), 4, 4, 4, 4);
    case D3DFMT_X4R4G4B4:
      return Unpack16(Read16(p), 0, 4, 4, 4);
    case D3DFMT_A8:
      return Argb(p[0], 0, 0, 0);
    case D3DFMT_L8:
      return Argb(255, p[0], p[0], p[0]);
    case D3DFMT_A8L8:
      return Argb(p[1], p[0], p[0], p[0]);
    default:
      return 0;
  }
}

void WriteTexel(D3DFORMAT format, uint32_t argb, uint8_t* p) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      p[0] = static_cast<uint8_t>(argb);
      p[1] = static_cast<uint8_t>(argb >> 8);
      p[2] = static_cast<uint8_t>(argb >> 16);
      p[3] = format == D3DFMT_A8R8G8B8 ? static_cast<uint8_t>(argb >> 24) : 0xFF;
      break;
    case D3DFMT_R8G8B8:
      p[0] = static_cast<uint8_t>(argb);
      p[1] = static_cast<uint8_t>(argb >> 8);
      p[2] = static_cast<uint8_t>(argb >> 16);
      break;
    case D3DFMT_R5G6B5:
      Write16(p, Pack16(argb, 0, 0, 5, 6, 5));
      break;
    case D3DFMT_X1R5G5B5:
      Write16(p, Pack16(argb, 0, 1, 5, 5, 5));
      break;
    case D3DFMT_A1R5G5B5:
      Write16(p, Pack16(argb, 1, 0, 5, 5, 5));
      break;
    case D3DFMT_A4R4G4B4:
      Write16(p, Pack16(argb, 4, 0, 4, 4, 4));
      break;
    case D3DFMT_X4R4G4B4:
      Write16(p, Pack16(argb, 0, 4, 4, 4, 4));
      break;
    case D3DFMT_A8:
      p[0] = static_cast<uint8_t>(argb >> 24);
      break;
    case D3DFMT_L8:
      p[0] = static_cast<uint8_t>(Luminance(argb));
      break;
    case D3DFMT_A8L8:
      p[0] = static_cast<uint8_t>(Luminance(argb));
      p[1] = static_cast<uint8_t>(argb >> 24);
      break;
    default:
      break;
  }
}

}  // namespace

// Both directions rely on this list: once it passes, an uncompressed format's entry from
// FindFormatInfo is used without a null test, so each such format named here needs one.
bool CanConvertFormat(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8:
    case D3DFMT_L8:
    case D3DFMT_A8L8:
    case D3DFMT_DXT1:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
      return true;
    default:
      return false;
  }
}

bool ReadArgbTexels(D3DFORMAT format, const uint8_t* bytes, uint32_t pitch, uint32_t width, uint32_t height,
                    uint32_t* texels) {
  if (!CanConvertFormat(format)) return false;
  if (IsCompressedFormat(format)) {
    const uint32_t block_bytes = DxtBlockBytes(format);
    // Sizes are rounded up to whole blocks: a width of 6 needs 2. The inner loops then drop the
    // texels past the right and bottom edges, here columns 2 and 3 of the second block, which have
    // no place in `texels`.
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
      for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
        uint32_t block[kDxtBlockTexels];
        DecodeDxtBlock(
            format, bytes + static_cast<size_t>(by) * pitch + static_cast<size_t>(bx) * block_bytes, block);
        for (uint32_t y = 0; y < 4 && by * 4 + y < height; ++y) {
          for (uint32_t x = 0; x < 4 && bx * 4 + x < width; ++x) {
            texels[static_cast<size_t>(by * 4 + y) * width + bx * 4 + x] = block[y * 4 + x];
          }
        }
      }
    }
    return true;
  }
  const uint32_t texel_bytes = FindFormatInfo(format)->bytes_per_texel;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = bytes + static_cast<size_t>(y) * pitch;
    for (uint32_t x = 0; x < width; ++x) {
      texels[static_cast<size_t>(y) * width + x] =
          ReadTexel(format, row + static_cast<size_t>(x) * texel_bytes);
    }
  }
  return true;
}

bool WriteArgbTexels(D3DFORMAT format, const uint32_t* texels, uint32_t width, uint32_t height,
                     uint8_t* bytes, uint32_t pitch) {
  // An empty rectangle answers false here, whereas ReadArgbTexels accepts one and writes nothing.
  if (!CanConvertFormat(format) || width == 0 || height == 0) return false;
  if (IsCompressedFormat(format)) {
    const uint32_t block_bytes = DxtBlockBytes(format);
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
      for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
        // Texels past the edge of a small level repeat the last row and column.
        uint32_t block[kDxtBlockTexels];
        for (uint32_t y = 0; y < 4; ++y) {
          for (uint32_t x = 0; x < 4; ++x) {
            // For width 6 the second block takes columns 4, 5, 5, 5. Blocks are encoded whole, so
            // the memory must have room for a full one even at a 1 x 1 level.
            const uint32_t sx = std::min(bx * 4 + x, width - 1);
            const uint32_t sy = std::min(by * 4 + y, height - 1);
            block[y * 4 + x] = texels[static_cast<size_t>(sy) * width + sx];
          }
        }
        EncodeDxtBlock(format, block,
                       bytes + static_cast<size_t>(by) * pitch + static_cast<size_t>(bx) * block_bytes);
      }
    }
    return true;
  }
  const uint32_t texel_bytes = FindFormatInfo(format)->bytes_per_texel;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = bytes + static_cast<size_t>(y) * pitch;
    for (uint32_t x = 0; x < width; ++x) {
      WriteTexel(format, texels[static_cast<size_t>(y) * width + x],
                 row + static_cast<size_t>(x) * texel_bytes);
    }
  }
  return true;
}

}  // namespace kwal::platform
