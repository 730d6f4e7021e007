#pragma once
// Pictures out of the device: the back buffer read into 8-bit RGBA, PNG files
// written and read, and a tolerant comparison for golden-image tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"

namespace kwal::platform {

struct RgbaImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;  // rows from the top, 4 bytes per pixel: R, G, B, A

  uint32_t At(uint32_t x, uint32_t y) const;  // 0xAARRGGBB
};

// Converts surface memory of a colour format into RGBA (X formats read alpha
// 255); false for formats without a conversion.
bool ConvertToRgba(D3DFORMAT format, const uint8_t* bytes, uint32_t pitch, uint32_t width, uint32_t height,
                   RgbaImage* image);

// Reads the device's back buffer (the picture Present would show).
[[nodiscard]] bool CaptureBackBuffer(GfxDevice* device, RgbaImage* image);

[[nodiscard]] bool WritePng(const std::string& path, const RgbaImage& image);
[[nodiscard]] bool ReadPng(const std::string& path, RgbaImage* image);

struct ImageDifference {
  bool same_size = false;
  uint32_t pixels_over_tolerance = 0;
  uint32_t largest_channel_difference = 0;
};
ImageDifference CompareImages(const RgbaImage& expected, const RgbaImage& actual, uint32_t tolerance);

}  // namespace kwal::platform
