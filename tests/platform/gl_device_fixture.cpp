/*
 * Gives device tests their headless device, reads its picture back and judges it against stored
 * PNG files. SetUp creates the device before each test body, and Capture copies the back buffer
 * into an image. ExpectMatchesGolden either rewrites the stored picture or compares with it,
 * depending on an environment variable that must be exactly 1. MakeTexture supplies filled managed
 * textures for the scenes.
 */
#include "platform/gl_device_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kwal::platform::testing {

void HeadlessDeviceTest::SetUp() {
  std::string error;
  const HRESULT result = CreateHeadlessDevice(width(), height(), &headless_, &error);
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a null
  // device.
  ASSERT_TRUE(Succeeded(result)) << "headless OpenGL device: " << error;
}

RgbaImage HeadlessDeviceTest::Capture() const {
  RgbaImage image;
  EXPECT_TRUE(CaptureBackBuffer(headless_.device, &image));
  return image;
}

void ExpectMatchesGolden(const RgbaImage& image, const std::string& name, uint32_t tolerance,
                         uint32_t allowed_pixels) {
  const std::string golden = std::string(KWAL_TEST_SOURCE_DIR) + "/platform/goldens/" + name + ".png";
  const char* update = std::getenv("KWAL_UPDATE_GOLDENS");
  if (update != nullptr && std::strcmp(update, "1") == 0) {
    ASSERT_TRUE(WritePng(golden, image)) << golden;
    std::printf("updated golden %s\n", golden.c_str());
    return;
  }
  RgbaImage expected;
  // This assertion leaves only this function; the calling test goes on.
  ASSERT_TRUE(ReadPng(golden, &expected))
      << "missing golden " << golden << " (run with KWAL_UPDATE_GOLDENS=1)";
  const ImageDifference difference = CompareImages(expected, image, tolerance);
  // Images of unequal size fail whatever their pixel count says.
  if (difference.same_size && difference.pixels_over_tolerance <= allowed_pixels) return;
  const std::filesystem::path failures = std::filesystem::path(KWAL_TEST_BINARY_DIR) / "golden-failures";
  std::filesystem::create_directories(failures);
  const std::string actual = (failures / (name + ".png")).string();
  EXPECT_TRUE(WritePng(actual, image));
  ADD_FAILURE() << "picture differs from " << golden << ": " << difference.pixels_over_tolerance
                << " pixels off by more than " << tolerance << " (largest "
                << difference.largest_channel_difference << "); see " << actual;
}

GfxTexture* MakeTexture(GfxDevice* device, uint32_t width, uint32_t height,
                        D3DCOLOR (*texel)(uint32_t, uint32_t)) {
  // The caller owns the returned reference. A failed creation gives null, a failed lock an
  // unfilled texture.
  GfxTexture* texture = nullptr;
  if (Failed(device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture)))
    return nullptr;
  D3DLOCKED_RECT locked{};
  if (Failed(texture->LockRect(0, &locked, nullptr, 0))) return texture;
  for (uint32_t y = 0; y < height; ++y) {
    // Rows are found through the pitch, in bytes, which may exceed width x 4.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (uint32_t x = 0; x < width; ++x) row[x] = texel(x, y);
  }
  texture->UnlockRect(0);
  return texture;
}

}  // namespace kwal::platform::testing
