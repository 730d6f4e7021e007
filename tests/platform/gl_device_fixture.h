#pragma once
// Shared pieces of the tests that draw through the OpenGL device headless:
// a device on EGL, vertex records, and golden-image checks with the
// KWAL_UPDATE_GOLDENS=1 switch that rewrites the expected pictures.

#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/gl_device.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/screenshot.h"

namespace kwal::platform::testing {

// Pre-transformed vertex with colour and one coordinate set (FVF 0x144).
struct TlVertex {
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};
constexpr uint32_t kTlFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Untransformed, lit vertex with one coordinate set (FVF 0x112).
struct LitVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
constexpr uint32_t kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

class HeadlessDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  GlDevice* gl() const { return static_cast<GlDevice*>(headless_.device); }
  GfxDevice* device() const { return headless_.device; }
  RgbaImage Capture() const;
  // Size of the back buffer the tests draw into.
  virtual uint32_t width() const { return 96; }
  virtual uint32_t height() const { return 64; }

  HeadlessDevice headless_;
};

// Compares with tests/platform/goldens/<name>.png; with KWAL_UPDATE_GOLDENS=1
// writes the picture there instead. A failed comparison leaves the picture
// under the build tree's golden-failures folder.
void ExpectMatchesGolden(const RgbaImage& image, const std::string& name, uint32_t tolerance = 3,
                         uint32_t allowed_pixels = 0);

// A texture filled with one colour per texel from a function of (x, y).
GfxTexture* MakeTexture(GfxDevice* device, uint32_t width, uint32_t height,
                        D3DCOLOR (*texel)(uint32_t, uint32_t));

}  // namespace kwal::platform::testing
