/*
 * Copies a device's back buffer into tightly packed RGBA bytes, moves such images to and from PNG
 * files, and measures how far two of them differ. CaptureBackBuffer locks the surface and passes
 * its memory to ConvertToRgba, which decodes pixel by pixel according to the surface format. The
 * PNG functions rely on the stb libraries and the same four-byte layout, so a captured image can
 * be written, read back and compared without further conversion.
 */
#include "platform/gfx/screenshot.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kwal::platform {
namespace {

// Rounds to nearest by adding half the divisor first: 16 of 5 bits gives (4080 + 15) / 31 = 132,
// and 31 gives exactly 255. The value must fit in the given bits, or the cast wraps.
uint8_t Expand(uint32_t value, uint32_t bits) {
  const uint32_t max = (1u << bits) - 1;
  return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

}  // namespace

// Bounds are the caller's duty. Bytes 1, 2, 3, 4 come back as 0x04010203.
uint32_t RgbaImage::At(uint32_t x, uint32_t y) const {
  const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
  return (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
         (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

bool ConvertToRgba(D3DFORMAT format, const uint8_t* bytes, uint32_t pitch, uint32_t width, uint32_t height,
                   RgbaImage* image) {
  // Sizing comes before the format check, so a false return leaves a zero-filled image of the
  // requested size.
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  for (uint32_t y = 0; y < height; ++y) {
    // Pitch counts bytes and may exceed the width's worth of pixels; the output has no such
    // padding.
    const uint8_t* row = bytes + static_cast<size_t>(y) * pitch;
    uint8_t* out = image->pixels.data() + static_cast<size_t>(y) * width * 4;
    for (uint32_t x = 0; x < width; ++x, out += 4) {
      uint32_t r = 0, g = 0, b = 0, a = 255;
      switch (format) {
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8:
          b = row[x * 4];
          g = row[x * 4 + 1];
          r = row[x * 4 + 2];
          a = format == D3DFMT_A8R8G8B8 ? row[x * 4 + 3] : 255;
          break;
        case D3DFMT_R5G6B5: {
          // Low byte first: bytes 00 F8 form 0xF800, pure red.
          const uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
          r = Expand(v >> 11, 5);
          g = Expand((v >> 5) & 63, 6);
          b = Expand(v & 31, 5);
          break;
        }
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5: {
          const uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
          r = Expand((v >> 10) & 31, 5);
          g = Expand((v >> 5) & 31, 5);
          b = Expand(v & 31, 5);
          a = format == D3DFMT_A1R5G5B5 ? ((v & 0x8000) != 0 ? 255 : 0) : 255;
          break;
        }
        case D3DFMT_A4R4G4B4: {
          const uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
          a = Expand(v >> 12, 4);
          r = Expand((v >> 8) & 15, 4);
          g = Expand((v >> 4) & 15, 4);
          b = Expand(v & 15, 4);
          break;
        }
        default:
          return false;
      }
      out[0] = static_cast<uint8_t>(r);
      out[1] = static_cast<uint8_t>(g);
      out[2] = static_cast<uint8_t>(b);
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return true;
}

bool CaptureBackBuffer(GfxDevice* device, RgbaImage* image) {
  if (device == nullptr || image == nullptr) return false;
  GfxSurface* back_buffer = nullptr;
  if (Failed(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back_buffer))) return false;
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT locked{};
  // The lock is tried only once GetDesc has succeeded, so ok means a lock is held.
  bool ok = Succeeded(back_buffer->GetDesc(&desc)) &&
            Succeeded(back_buffer->LockRect(&locked, nullptr, D3DLOCK_READONLY));
  if (ok) {
    ok = ConvertToRgba(desc.Format, static_cast<const uint8_t*>(locked.pBits),
                       static_cast<uint32_t>(locked.Pitch), desc.Width, desc.Height, image);
    // Unlocks even when the conversion refused the format.
    back_buffer->UnlockRect();
  }
  back_buffer->Release();
  return ok;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
  if (image.width == 0 || image.height == 0) return false;
  return stbi_write_png(path.c_str(), static_cast<int>(image.width), static_cast<int>(image.height), 4,
                        image.pixels.data(), static_cast<int>(image.width * 4)) != 0;
}

bool ReadPng(const std::string& path, RgbaImage* image) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The last argument forces four channels whatever the file holds.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  // On failure the image keeps its former contents.
  if (data == nullptr) return false;
  image->width = static_cast<uint32_t>(width);
  image->height = static_cast<uint32_t>(height);
  image->pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return true;
}

ImageDifference CompareImages(const RgbaImage& expected, const RgbaImage& actual, uint32_t tolerance) {
  ImageDifference difference;
  difference.same_size = expected.width == actual.width && expected.height == actual.height &&
                         expected.pixels.size() == actual.pixels.size();
  // The counts stay zero here, so callers must check same_size first.
  if (!difference.same_size) return difference;
  for (size_t pixel = 0; pixel < expected.pixels.size(); pixel += 4) {
    uint32_t largest = 0;
    for (size_t channel = 0; channel < 4; ++channel) {
      const int delta = static_cast<int>(expected.pixels[pixel + channel]) - actual.pixels[pixel + channel];
      largest = std::max<uint32_t>(largest, static_cast<uint32_t>(std::abs(delta)));
    }
    // A pixel counts once, by its worst channel: differences 3, 0, 5, 1 count at tolerance 4 but
    // not at 5.
    if (largest > tolerance) ++difference.pixels_over_tolerance;
    difference.largest_channel_difference = std::max(difference.largest_channel_difference, largest);
  }
  return difference;
}

}  // namespace kwal::platform
