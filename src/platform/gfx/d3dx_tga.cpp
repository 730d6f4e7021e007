/*
 * Reads plain and run-length TGA images, true-colour or grey, into 0xAARRGGBB texels with the top
 * left one first. ReadLayout checks the header and finds where the pixels start. ReadTgaInfo stops
 * there, while DecodeTga goes on to turn the pixel bytes into texels in file order and then places
 * them by the descriptor's direction bits. Neither function writes to `info` or `texels` unless
 * the whole call succeeds.
 */
#include "platform/gfx/d3dx_tga.h"

namespace kwal::platform {
namespace {

constexpr uint32_t kTrueColour = 2;
constexpr uint32_t kGrey = 3;
constexpr uint32_t kTrueColourRle = 10;
constexpr uint32_t kGreyRle = 11;
constexpr uint32_t kDescriptorRightToLeft = 0x10;
constexpr uint32_t kDescriptorTopToBottom = 0x20;

uint32_t Read16(std::span<const uint8_t> bytes, size_t offset) {
  return bytes[offset] | (bytes[offset + 1] << 8);
}

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

// Where the pixels start, after the id and any colour map.
struct Layout {
  TgaInfo info;
  size_t pixel_offset = 0;
};

bool ReadLayout(std::span<const uint8_t> file, Layout* layout, std::string* error) {
  // Has to come first: the fixed offsets below reach up to byte 17.
  if (file.size() < kTgaHeaderBytes) return Fail(error, "TGA shorter than its header");
  const uint32_t id_length = file[0];
  const uint32_t colour_map_type = file[1];
  const uint32_t image_type = file[2];
  const uint32_t colour_map_length = Read16(file, 5);
  const uint32_t colour_map_bits = file[7];
  TgaInfo info;
  info.image_type = image_type;
  info.width = Read16(file, 12);
  info.height = Read16(file, 14);
  info.bits_per_pixel = file[16];
  info.alpha_bits = file[17] & 15;

  if (image_type != kTrueColour && image_type != kGrey && image_type != kTrueColourRle &&
      image_type != kGreyRle) {
    return Fail(error, "TGA image type " + std::to_string(image_type) + " not supported");
  }
  if (colour_map_type > 1) return Fail(error, "TGA colour map type " + std::to_string(colour_map_type));
  size_t colour_map_bytes = 0;
  if (colour_map_type == 1) {
    if (colour_map_bits != 15 && colour_map_bits != 16 && colour_map_bits != 24 && colour_map_bits != 32) {
      return Fail(error, "TGA colour map entry of " + std::to_string(colour_map_bits) + " bits");
    }
    // The map is only skipped, never used, since the image types accepted above hold their colours
    // directly. Entries take whole bytes: 15 bits make (15 + 7) / 8 = 2.
    colour_map_bytes = static_cast<size_t>(colour_map_length) * ((colour_map_bits + 7) / 8);
  }
  if (info.width == 0 || info.height == 0 || info.width > kTgaMaxDimension ||
      info.height > kTgaMaxDimension) {
    return Fail(error, "TGA size " + std::to_string(info.width) + " x " + std::to_string(info.height) +
                           " out of range");
  }
  const bool grey = image_type == kGrey || image_type == kGreyRle;
  if (grey) {
    if (info.bits_per_pixel != 8)
      return Fail(error, "TGA grey image of " + std::to_string(info.bits_per_pixel) + " bits");
    info.format = D3DFMT_L8;
  } else {
    switch (info.bits_per_pixel) {
      case 32:
        info.format = D3DFMT_A8R8G8B8;
        break;
      case 24:
        info.format = D3DFMT_R8G8B8;
        break;
      case 16:
        // The top bit counts as alpha only if the descriptor declares alpha bits; 32-bit images
        // get an alpha format whatever it says.
        info.format = info.alpha_bits > 0 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
        break;
      case 15:
        info.format = D3DFMT_X1R5G5B5;
        break;
      default:
        return Fail(error, "TGA true-colour image of " + std::to_string(info.bits_per_pixel) + " bits");
    }
  }
  const size_t pixel_offset = kTgaHeaderBytes + id_length + colour_map_bytes;
  // A file that ends exactly where its pixels should start still passes here; DecodeTga then
  // refuses it.
  if (pixel_offset > file.size()) return Fail(error, "TGA truncated in its id or colour map");
  layout->info = info;
  layout->pixel_offset = pixel_offset;
  return true;
}

// Reads as many bytes at `p` as the depth takes when rounded up to whole bytes, blue in the lowest
// bits. In X1R5G5B5, 0x7C00 has red 31 and becomes 0xFFFF0000.
uint32_t TexelOf(const uint8_t* p, const TgaInfo& info) {
  switch (info.bits_per_pixel) {
    case 32:
      return (static_cast<uint32_t>(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
    case 24:
      return 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
    case 16:
    case 15: {
      const uint32_t v = p[0] | (p[1] << 8);
      const auto expand = [](uint32_t c) { return (c << 3) | (c >> 2); };
      const uint32_t a = info.format == D3DFMT_A1R5G5B5 ? ((v & 0x8000) != 0 ? 255 : 0) : 255;
      return (a << 24) | (expand((v >> 10) & 31) << 16) | (expand((v >> 5) & 31) << 8) | expand(v & 31);
    }
    default:  // 8-bit grey
      return 0xFF000000u | (p[0] << 16) | (p[0] << 8) | p[0];
  }
}

}  // namespace

bool ReadTgaInfo(std::span<const uint8_t> file, TgaInfo* info, std::string* error) {
  Layout layout;
  if (!ReadLayout(file, &layout, error)) return false;
  *info = layout.info;
  return true;
}

bool DecodeTga(std::span<const uint8_t> file, TgaInfo* info, std::vector<uint32_t>* texels,
               std::string* error) {
  Layout layout;
  if (!ReadLayout(file, &layout, error)) return false;
  const TgaInfo& i = layout.info;
  const size_t texel_bytes = (i.bits_per_pixel + 7) / 8;
  const size_t count = static_cast<size_t>(i.width) * i.height;
  const std::span<const uint8_t> data = file.subspan(layout.pixel_offset);
  const bool rle = i.image_type == kTrueColourRle || i.image_type == kGreyRle;
  // More bytes than needed are accepted, since a TGA may carry further data after its pixels.
  if (!rle && data.size() < count * texel_bytes) {
    return Fail(error, "TGA truncated: " + std::to_string(count * texel_bytes) + " bytes of pixels needed, " +
                           std::to_string(data.size()) + " present");
  }
  // Each packet header byte yields at most 128 texels: a claim beyond that is
  // refused before anything is allocated for it.
  if (rle && count > data.size() * 128) return Fail(error, "TGA run-length data too short for its size");

  std::vector<uint32_t> stored(count);  // in file order
  if (!rle) {
    for (size_t n = 0; n < count; ++n) stored[n] = TexelOf(data.data() + n * texel_bytes, i);
  } else {
    size_t n = 0;
    size_t at = 0;
    while (n < count) {
      if (at >= data.size()) return Fail(error, "TGA run-length data ends early");
      const uint32_t header = data[at++];
      // The low seven bits hold the run length less one. In a 24-bit image 0x83 means 4 copies of
      // one texel, stored in 3 bytes, and 0x03 means 4 separate texels in 12 bytes.
      const size_t run = (header & 0x7F) + 1;
      const bool repeated = (header & 0x80) != 0;
      const size_t needed = repeated ? texel_bytes : run * texel_bytes;
      // `at` is at most data.size() here, so the subtraction cannot wrap.
      if (needed > data.size() - at) return Fail(error, "TGA run-length packet ends early");
      // `n` counts over the whole image, so a packet may cross the end of a row; one that would
      // pass the last texel is cut off there.
      for (size_t k = 0; k < run && n < count; ++k, ++n) {
        stored[n] = TexelOf(data.data() + at + (repeated ? 0 : k * texel_bytes), i);
      }
      at += needed;
    }
  }

  const uint32_t descriptor = file[17];
  const bool top_down = (descriptor & kDescriptorTopToBottom) != 0;
  const bool right_to_left = (descriptor & kDescriptorRightToLeft) != 0;
  texels->assign(count, 0);
  for (uint32_t y = 0; y < i.height; ++y) {
    // Without the top-to-bottom bit the file starts with the bottom row: in an image 4 rows high,
    // result row 0 comes from stored row 3.
    const uint32_t source_row = top_down ? y : i.height - 1 - y;
    for (uint32_t x = 0; x < i.width; ++x) {
      const uint32_t source_column = right_to_left ? i.width - 1 - x : x;
      (*texels)[static_cast<size_t>(y) * i.width + x] =
          stored[static_cast<size_t>(source_row) * i.width + source_column];
    }
  }
  // May be null here, unlike in ReadTgaInfo.
  if (info != nullptr) *info = i;
  return true;
}

}  // namespace kwal::platform
