/*
 * Encodes a picture as the bytes of a TGA file. WriteTga checks the input, fills the header and
 * puts the texels into file row order, then sends them to PutTexel directly or through
 * PutRunLength. PutTexel does the packing on both paths, so a texel has the same bytes in either.
 */
#include "tga_writer.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kTrueColour = 2;
constexpr uint32_t kGrey = 3;
// Added to the image type: 2 becomes 10 and 3 becomes 11.
constexpr uint32_t kRunLengthBit = 8;
constexpr uint8_t kTopRowFirst = 0x20;

void PutTexel(std::vector<uint8_t>& out, uint32_t argb, uint32_t bits) {
  const uint32_t a = argb >> 24;
  const uint32_t r = (argb >> 16) & 0xFF;
  const uint32_t g = (argb >> 8) & 0xFF;
  const uint32_t b = argb & 0xFF;
  switch (bits) {
    case 32:
      out.insert(out.end(), {static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r),
                             static_cast<uint8_t>(a)});
      break;
    case 24:
      out.insert(out.end(), {static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r)});
      break;
    case 16:
    case 15: {
      // Rounds 0..255 to the nearest of 0..31: 128 gives (3968 + 127) / 255 = 16.
      const auto q = [](uint32_t c) { return (c * 31 + 127) / 255; };
      uint32_t v = (q(r) << 10) | (q(g) << 5) | q(b);
      if (bits == 16 && a >= 128) v |= 0x8000;
      out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
      break;
    }
    default:  // grey
      // The weights add up to 256, so white comes out as exactly 255; the 128 rounds to nearest.
      out.push_back(static_cast<uint8_t>((r * 77 + g * 150 + b * 29 + 128) >> 8));
      break;
  }
}

// Runs of equal texels become repeat packets; the rest raw packets, each of
// at most 128 texels.
void PutRunLength(std::vector<uint8_t>& out, const std::vector<uint32_t>& texels, uint32_t bits) {
  size_t at = 0;
  while (at < texels.size()) {
    size_t run = 1;
    while (at + run < texels.size() && run < 128 && texels[at + run] == texels[at]) ++run;
    if (run > 1) {
      // The top bit marks a repeat packet and the low seven hold the count less one: 5 texels give
      // 0x84, 128 give 0xFF.
      out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
      PutTexel(out, texels[at], bits);
      at += run;
      continue;
    }
    // The first texel is known to differ from the next, or to be the last. The packet then stops
    // ahead of the next equal pair, leaving it to a repeat packet: A B C C C becomes 0x01 A B,
    // then 0x82 C.
    size_t raw = 1;
    while (at + raw < texels.size() && raw < 128 &&
           !(at + raw + 1 < texels.size() && texels[at + raw] == texels[at + raw + 1])) {
      ++raw;
    }
    out.push_back(static_cast<uint8_t>(raw - 1));
    for (size_t k = 0; k < raw; ++k) PutTexel(out, texels[at + k], bits);
    at += raw;
  }
}

}  // namespace

std::optional<std::vector<uint8_t>> WriteTga(const Picture& picture, const TgaOptions& options) {
  const uint32_t bits = options.bits_per_pixel;
  if (picture.width == 0 || picture.height == 0 || picture.width > 0xFFFF || picture.height > 0xFFFF ||
      picture.texels.size() != static_cast<size_t>(picture.width) * picture.height ||
      (bits != 32 && bits != 24 && bits != 16 && bits != 15 && bits != 8)) {
    return std::nullopt;
  }
  // The header bytes left at zero mean no image ID, no colour map and an origin of 0, 0.
  std::vector<uint8_t> out(18, 0);
  out[2] = static_cast<uint8_t>((bits == 8 ? kGrey : kTrueColour) + (options.run_length ? kRunLengthBit : 0));
  out[12] = static_cast<uint8_t>(picture.width);
  out[13] = static_cast<uint8_t>(picture.width >> 8);
  out[14] = static_cast<uint8_t>(picture.height);
  out[15] = static_cast<uint8_t>(picture.height >> 8);
  out[16] = static_cast<uint8_t>(bits);
  // The descriptor's low bits state the alpha depth; 15-bit texels have the 16-bit layout with no
  // alpha bit.
  const uint8_t alpha_bits = bits == 32 ? 8 : bits == 16 ? 1 : 0;
  out[17] = static_cast<uint8_t>(alpha_bits | (options.top_row_first ? kTopRowFirst : 0));

  std::vector<uint32_t> stored;
  stored.reserve(picture.texels.size());
  for (uint32_t row = 0; row < picture.height; ++row) {
    // With 5 rows stored bottom first, row 0 of the file is y = 4.
    const uint32_t y = options.top_row_first ? row : picture.height - 1 - row;
    for (uint32_t x = 0; x < picture.width; ++x) stored.push_back(picture.At(x, y));
  }
  if (options.run_length) {
    PutRunLength(out, stored, bits);
  } else {
    for (const uint32_t texel : stored) PutTexel(out, texel, bits);
  }
  return out;
}

}  // namespace kwal::datagen
