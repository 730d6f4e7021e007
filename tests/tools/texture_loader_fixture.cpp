/*
 * Gives texture loader tests a recording graphics device and a data folder of their own, then
 * takes both away. The constructor installs them in process-wide settings; the destructor empties
 * the texture records and the name cache, restores the settings and releases the device last.
 * WriteArchive puts archives where the loaders look for them, TopLevelTexels reads a loaded
 * texture back, and ChannelDistance compares the result with what was written.
 */
#include "tools/texture_loader_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/game_path.h"
#include "platform/gfx/d3dx_pixels.h"
#include "render3d/texture_device.h"
#include "zip_writer.h"

namespace kwal::datagen::testing {

TextureLoaderTest::TextureLoaderTest() {
  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 64;
  parameters.BackBufferHeight = 64;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  device_ = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
  TextureDevice texture_device;
  texture_device.device = device_;
  SetTextureDevice(texture_device);
  previous_data_folder_ = platform::GetDataFolder();
  platform::SetDataFolder(folder_.path());
}

TextureLoaderTest::~TextureLoaderTest() {
  for (KzTexture* record : TextureRecords()) {
    // A test that stopped at a failed assertion may still hold references, so the count is dropped
    // and one release per record is enough.
    record->reference_count = 0;
    KzTextureRelease(record);
  }
  KzNameCacheClear(&TextureNameCache());
  SetTextureDevice({});
  platform::SetDataFolder(previous_data_folder_);
  device_->Release();
}

void TextureLoaderTest::WriteArchive(
    const std::string& name, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members) {
  ZipWriter writer;
  for (const auto& [member, data] : members) writer.Add(member, data, {.method = ZipMethod::kStored});
  const std::vector<uint8_t> bytes = writer.Finish();
  // ASSERT_TRUE returns from this helper alone; the calling test is marked failed but runs on.
  ASSERT_TRUE(folder_.Write(std::filesystem::path("fs2") / name, std::string(bytes.begin(), bytes.end())));
}

std::vector<uint32_t> TextureLoaderTest::TopLevelTexels(const KzTexture* record) {
  platform::GfxTexture* texture =
      record->image.texture != nullptr ? record->image.texture : record->image.mip_texture;
  platform::D3DSURFACE_DESC desc{};
  platform::D3DLOCKED_RECT locked{};
  // The null check must come first, as the later operands call through the pointer. Failure yields
  // an empty vector, which a caller sees as a wrong size.
  if (texture == nullptr || platform::Failed(texture->GetLevelDesc(0, &desc)) ||
      platform::Failed(texture->LockRect(0, &locked, nullptr, platform::D3DLOCK_READONLY))) {
    return {};
  }
  std::vector<uint32_t> texels(static_cast<size_t>(desc.Width) * desc.Height);
  // Rows are stepped by the locked pitch, which may exceed the bytes of Width texels.
  platform::ReadArgbTexels(desc.Format, static_cast<const uint8_t*>(locked.pBits),
                           static_cast<uint32_t>(locked.Pitch), desc.Width, desc.Height, texels.data());
  texture->UnlockRect(0);
  return texels;
}

int ChannelDistance(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Both channels become int before subtracting, since an unsigned difference would wrap. Alpha
    // counts too: 0xFF102030 against 0xFF102834 differs by 4 in blue and 8 in green, giving 8.
    largest = std::max(
        largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

}  // namespace kwal::datagen::testing
