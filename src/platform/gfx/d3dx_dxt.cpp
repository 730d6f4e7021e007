/*
 * Converts single 4 x 4 blocks between DXT bytes and 32-bit ARGB texels. Decoding rebuilds the
 * colour and alpha palettes from the stored endpoints and looks each texel up by its index.
 * Encoding picks endpoints, builds the same palettes with the same functions and stores the
 * nearest entry for each texel, so the encoder measures against what the decoder will produce.
 * Premultiplied formats are converted on the way in and out, outside the block coding itself.
 * There is no shared state; each call handles one block.
 */
#include "platform/gfx/d3dx_dxt.h"

#include <algorithm>

namespace kwal::platform {
namespace {

// Signed ints, so that differences may go negative and weighted sums do not wrap.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

uint32_t Read16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Read32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Write16(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}
void Write32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The top bits are repeated in the low ones so that the range ends are exact: 31 becomes 248 | 7 =
// 255, and 16 becomes 128 | 4 = 132.
Rgb Expand565(uint32_t c) {
  const int r = (c >> 11) & 31;
  const int g = (c >> 5) & 63;
  const int b = c & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Rounds to the nearest step, so a value made by Expand565 returns to its code: (132 * 31 + 127) /
// 255 = 16.
uint32_t Quantise565(const Rgb& c) {
  const auto q = [](int v, int levels) { return static_cast<uint32_t>((v * levels + 127) / 255); };
  return (q(c.r, 31) << 11) | (q(c.g, 63) << 5) | q(c.b, 31);
}

Rgb Mix(const Rgb& a, const Rgb& b, int wa, int wb) {
  const int total = wa + wb;
  return {(a.r * wa + b.r * wb) / total, (a.g * wa + b.g * wb) / total, (a.b * wa + b.b * wb) / total};
}

// The four colours a block's endpoints stand for. With `four_colours` false
// (DXT1 with c0 <= c1) the third is the middle and the fourth is transparent.
void ColourPalette(uint32_t c0, uint32_t c1, bool four_colours, Rgb palette[4]) {
  palette[0] = Expand565(c0);
  palette[1] = Expand565(c1);
  // With white and black endpoints the two mixed entries are 170 and 85.
  if (four_colours) {
    palette[2] = Mix(palette[0], palette[1], 2, 1);
    palette[3] = Mix(palette[0], palette[1], 1, 2);
  } else {
    palette[2] = Mix(palette[0], palette[1], 1, 1);
    palette[3] = Rgb{};
  }
}

// The order of the endpoints selects the mode. With a0 > a1 six values lie between them;
// otherwise, equality included, four do and the last two are fixed at 0 and 255. For 255 and 0,
// entry 2 is 6 * 255 / 7 = 218.
void AlphaPalette(uint32_t a0, uint32_t a1, uint32_t palette[8]) {
  palette[0] = a0;
  palette[1] = a1;
  if (a0 > a1) {
    for (uint32_t i = 2; i < 8; ++i) palette[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
  } else {
    for (uint32_t i = 2; i < 6; ++i) palette[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
    palette[6] = 0;
    palette[7] = 255;
  }
}

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Channels are not masked, so each must already lie in 0 to 255.
uint32_t Pack(uint32_t a, const Rgb& c) {
  return (a << 24) | (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) |
         static_cast<uint32_t>(c.b);
}

// DXT2 and DXT4 store colour x alpha.
bool Premultiplied(D3DFORMAT format) { return format == D3DFMT_DXT2 || format == D3DFMT_DXT4; }

uint32_t Premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale(Channel(argb, 16)) << 16) | (scale(Channel(argb, 8)) << 8) | scale(argb & 0xFF);
}

// Recovers the colour only approximately: 200 at alpha 128 is stored as 100 and comes back as 199.
// Alpha 0 has no colour to recover and would divide by zero. The cap at 255 is needed because a
// decoded colour can exceed its alpha.
uint32_t Unpremultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 0) return 0;
  const auto scale = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (scale(Channel(argb, 16)) << 16) | (scale(Channel(argb, 8)) << 8) | scale(argb & 0xFF);
}

// Colour half of a block (8 bytes). Texels with `skip[i]` set do not steer
// the endpoints and, in three-colour mode, take the transparent index.
void EncodeColourBlock(const uint32_t texels[16], const bool skip[16], bool three_colour_mode, uint8_t* out) {
  int low[3] = {255, 255, 255};
  int high[3] = {0, 0, 0};
  int sum[3] = {0, 0, 0};
  int count = 0;
  for (int i = 0; i < 16; ++i) {
    if (skip[i]) continue;
    const int c[3] = {static_cast<int>(Channel(texels[i], 16)), static_cast<int>(Channel(texels[i], 8)),
                      static_cast<int>(Channel(texels[i], 0))};
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], c[k]);
      high[k] = std::max(high[k], c[k]);
      sum[k] += c[k];
    }
    ++count;
  }
  if (count == 0) {  // nothing but transparent texels
    // Equal endpoints select three-colour mode, and all ones gives every texel index 3, the
    // transparent one.
    Write16(out, 0);
    Write16(out + 2, 0);
    Write32(out + 4, 0xFFFFFFFFu);
    return;
  }

  // The endpoints are the corners of the colour box along the direction the
  // texels spread: a channel that falls while the widest one rises takes its
  // ends the other way round.
  int widest = 0;
  // On a tie the earlier channel stays, red before green before blue.
  for (int k = 1; k < 3; ++k) {
    if (high[k] - low[k] > high[widest] - low[widest]) widest = k;
  }
  int end0[3];
  int end1[3];
  for (int k = 0; k < 3; ++k) {
    // Only the sign of this sum is used. Multiplying by count instead of dividing the sum gives
    // the distance from the mean, scaled, without a fraction.
    int covariance = 0;
    for (int i = 0; i < 16; ++i) {
      if (skip[i]) continue;
      const int shift[3] = {16, 8, 0};
      const int dw = static_cast<int>(Channel(texels[i], shift[widest])) * count - sum[widest];
      const int dk = static_cast<int>(Channel(texels[i], shift[k])) * count - sum[k];
      covariance += (dw / 16) * (dk / 16);
    }
    // For a block running from red to blue, red is the widest channel and blue falls as it rises,
    // so the ends become red and blue; unswapped, they would be magenta and black.
    const bool reversed = k != widest && covariance < 0;
    end0[k] = reversed ? low[k] : high[k];
    end1[k] = reversed ? high[k] : low[k];
    // Pull the ends in a little: the palette then covers the texels better.
    const int inset = (end0[k] - end1[k]) / 16;
    // A reversed channel has a negative inset, so both cases move inwards: 240 and 16 give an
    // inset of 14 and ends of 226 and 30.
    end0[k] -= inset;
    end1[k] += inset;
  }
  uint32_t c0 = Quantise565({end0[0], end0[1], end0[2]});
  uint32_t c1 = Quantise565({end1[0], end1[1], end1[2]});
  // Four colours need c0 > c1, three need c0 <= c1.
  if (three_colour_mode ? c0 > c1 : c0 < c1) std::swap(c0, c1);
  // Recomputed from the final values because quantising can make the endpoints equal even when
  // four colours were asked for.
  const bool four_colours = c0 > c1;

  Rgb palette[4];
  ColourPalette(c0, c1, four_colours, palette);
  // In three-colour mode entry 3 means transparent, so an opaque texel must not be matched to it
  // even when black is nearest.
  const int choices = four_colours ? 4 : 3;
  uint32_t indices = 0;
  for (int i = 0; i < 16; ++i) {
    uint32_t index = 3;
    if (!skip[i]) {
      const Rgb c{static_cast<int>(Channel(texels[i], 16)), static_cast<int>(Channel(texels[i], 8)),
                  static_cast<int>(Channel(texels[i], 0))};
      int best = -1;
      for (int j = 0; j < choices; ++j) {
        const int dr = c.r - palette[j].r;
        const int dg = c.g - palette[j].g;
        const int db = c.b - palette[j].b;
        const int distance = dr * dr + dg * dg + db * db;
        if (best < 0 || distance < best) {
          best = distance;
          index = static_cast<uint32_t>(j);
        }
      }
    }
    // Two bits per texel with texel 0 lowest, so texel 5 takes bits 10 and 11.
    indices |= index << (2 * i);
  }
  Write16(out, c0);
  Write16(out + 2, c1);
  Write32(out + 4, indices);
}

void EncodeExplicitAlpha(const uint32_t texels[16], uint8_t* out) {
  uint64_t bits = 0;
  for (int i = 0; i < 16; ++i) {
    // Rounds to 4 bits: alpha 128 gives (1920 + 127) / 255 = 8, which decodes as 136.
    const uint64_t a4 = ((texels[i] >> 24) * 15 + 127) / 255;
    bits |= a4 << (4 * i);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The maximum goes first, which selects the mode with six values between. When all alphas are
// equal the other mode applies, but entry 0 is then an exact match for each texel.
void EncodeInterpolatedAlpha(const uint32_t texels[16], uint8_t* out) {
  uint32_t a0 = 0;
  uint32_t a1 = 255;
  for (int i = 0; i < 16; ++i) {
    a0 = std::max(a0, texels[i] >> 24);
    a1 = std::min(a1, texels[i] >> 24);
  }
  uint32_t palette[8];
  AlphaPalette(a0, a1, palette);
  uint64_t bits = 0;
  for (int i = 0; i < 16; ++i) {
    const int a = static_cast<int>(texels[i] >> 24);
    uint64_t index = 0;
    // One more than the largest possible distance, so the first entry is always accepted.
    int best = 256;
    for (int j = 0; j < 8; ++j) {
      const int distance = std::abs(a - static_cast<int>(palette[j]));
      if (distance < best) {
        best = distance;
        index = static_cast<uint64_t>(j);
      }
    }
    // Sixteen 3-bit indices fill 48 bits and some straddle a byte, so they are gathered in one
    // integer before being written out.
    bits |= index << (3 * i);
  }
  out[0] = static_cast<uint8_t>(a0);
  out[1] = static_cast<uint8_t>(a1);
  for (int i = 0; i < 6; ++i) out[2 + i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace

// The 0 for other formats also serves the decoder and encoder as their test for a format they must
// refuse.
uint32_t DxtBlockBytes(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_DXT1:
      return 8;
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
      return 16;
    default:
      return 0;
  }
}

bool DecodeDxtBlock(D3DFORMAT format, const uint8_t* block, uint32_t texels[kDxtBlockTexels]) {
  if (DxtBlockBytes(format) == 0) return false;
  const bool dxt1 = format == D3DFMT_DXT1;
  // The 16-byte formats keep alpha in the first 8 bytes and colour in the last 8.
  const uint8_t* colour = dxt1 ? block : block + 8;
  const uint32_t c0 = Read16(colour);
  const uint32_t c1 = Read16(colour + 2);
  const uint32_t indices = Read32(colour + 4);
  // Only DXT1 has the three-colour mode; the other formats always interpolate.
  const bool four_colours = !dxt1 || c0 > c1;
  Rgb palette[4];
  ColourPalette(c0, c1, four_colours, palette);

  uint32_t alphas[16];
  if (dxt1) {
    // Index 3 is transparent only in three-colour mode, where ColourPalette has made that entry
    // black; in four-colour mode it is an ordinary mix.
    for (int i = 0; i < 16; ++i) alphas[i] = (!four_colours && ((indices >> (2 * i)) & 3) == 3) ? 0 : 255;
  } else if (format == D3DFMT_DXT2 || format == D3DFMT_DXT3) {
    for (int i = 0; i < 16; ++i) {
      // Two texels share a byte, the even one in the low half: texel 5 is the high half of byte 2.
      // Multiplying by 17 repeats the four bits, so 15 becomes 255.
      const uint32_t a4 = (block[i / 2] >> (4 * (i % 2))) & 15;
      alphas[i] = a4 * 17;
    }
  } else {
    uint32_t palette_alpha[8];
    AlphaPalette(block[0], block[1], palette_alpha);
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) alphas[i] = palette_alpha[(bits >> (3 * i)) & 7];
  }

  for (int i = 0; i < 16; ++i) {
    const uint32_t argb = Pack(alphas[i], palette[(indices >> (2 * i)) & 3]);
    texels[i] = Premultiplied(format) ? Unpremultiply(argb) : argb;
  }
  return true;
}

bool EncodeDxtBlock(D3DFORMAT format, const uint32_t texels[kDxtBlockTexels], uint8_t* block) {
  if (DxtBlockBytes(format) == 0) return false;
  uint32_t source[16];
  // Works on a copy so that the caller's texels stay plain; the endpoints and indices must be
  // chosen from the premultiplied values that are stored.
  for (int i = 0; i < 16; ++i) source[i] = Premultiplied(format) ? Premultiply(texels[i]) : texels[i];

  // Stays all false outside DXT1, whose blocks alone have no separate alpha; there even fully
  // transparent texels steer the endpoints.
  bool skip[16] = {};
  if (format == D3DFMT_DXT1) {
    // Texels below half alpha become the transparent index of three-colour mode.
    bool any_transparent = false;
    for (int i = 0; i < 16; ++i) {
      // Alpha 127 becomes transparent and 128 opaque; one bit of alpha is all DXT1 keeps.
      skip[i] = (source[i] >> 24) < 128;
      any_transparent = any_transparent || skip[i];
    }
    EncodeColourBlock(source, skip, any_transparent, block);
    return true;
  }
  if (format == D3DFMT_DXT2 || format == D3DFMT_DXT3) {
    EncodeExplicitAlpha(source, block);
  } else {
    EncodeInterpolatedAlpha(source, block);
  }
  // Four colours are requested because the decoder reads these formats that way whatever the
  // endpoint order.
  EncodeColourBlock(source, skip, false, block + 8);
  return true;
}

}  // namespace kwal::platform
