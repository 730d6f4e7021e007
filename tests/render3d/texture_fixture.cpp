/*
 * Sets up and tears down the state that the texture tests share, and builds their input images and
 * archives. The constructor installs a recording device and a temporary data folder; the
 * destructor first drops leftover records while that device is still installed, then restores the
 * globals. The free functions make DDS and zip bytes in memory, damage them, and read device
 * texels back as ARGB for comparison.
 */
#include "render3d/texture_fixture.h"

#include "dds_writer.h"
#include "gamestate/game_record.h"
#include "platform/game_path.h"
#include "platform/gfx/d3dx_pixels.h"
#include "render3d/texture_device.h"
#include "texture_pictures.h"
#include "zip_writer.h"

namespace kwal::testing {

TextureTest::TextureTest() {
  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 64;
  parameters.BackBufferHeight = 32;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  device_ = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
  TextureDevice texture_device;
  texture_device.device = device_;
  SetTextureDevice(texture_device);
  previous_data_folder_ = platform::GetDataFolder();
  std::filesystem::create_directories(data_root());
  platform::SetDataFolder(data_root());
}

TextureTest::~TextureTest() {
  // A test that failed half-way may leave records behind; drop them all.
  for (KzTexture* record : TextureRecords()) {
    // With the count at 0 one release is enough, however many references a test left. The static
    // bit has to go as well, because a static record stays allocated after its last release.
    record->reference_count = 0;
    record->state_flags &= ~kTextureStatic;
    KzTextureRelease(record);
  }
  KzNameCacheClear(&TextureNameCache());
  SetTextureDevice({});
  KzTextureDetail = 2;
  KzTextureImageSize = 0;
  GetUserData().texture_language = 0;
  platform::SetDataFolder(previous_data_folder_);
  device_->Release();
}

void TextureTest::WriteDataFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
  // on.
  ASSERT_TRUE(folder_.Write(std::filesystem::path("data") / relative,
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

std::vector<uint8_t> MakeDds(uint32_t width, uint32_t height, platform::D3DFORMAT format,
                             uint32_t mip_levels) {
  return datagen::WriteDds(datagen::GradientPicture(width, height, 0x40, 128), format,
                           {.mip_levels = mip_levels})
      .value();
}

std::vector<uint8_t> MakeArchive(const std::vector<ArchiveMember>& members) {
  datagen::ZipWriter writer;
  for (const ArchiveMember& member : members) {
    writer.Add(member.name, member.data, {.method = datagen::ZipMethod::kStored});
  }
  return writer.Finish();
}

std::vector<uint32_t> ReadLevelTexels(platform::GfxTexture* texture, uint32_t level) {
  platform::D3DSURFACE_DESC desc{};
  platform::D3DLOCKED_RECT locked{};
  if (texture == nullptr || platform::Failed(texture->GetLevelDesc(level, &desc)) ||
      platform::Failed(texture->LockRect(level, &locked, nullptr, platform::D3DLOCK_READONLY))) {
    // An empty result stands for a null texture, a missing level or a failed lock.
    return {};
  }
  std::vector<uint32_t> texels(static_cast<size_t>(desc.Width) * desc.Height);
  // The pitch is passed along because a locked row may be longer than its texels.
  platform::ReadArgbTexels(desc.Format, static_cast<const uint8_t*>(locked.pBits),
                           static_cast<uint32_t>(locked.Pitch), desc.Width, desc.Height, texels.data());
  texture->UnlockRect(level);
  return texels;
}

void Patch32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  // The lowest byte goes first: 0xF000 is stored as 00 F0 00 00. The caller must leave four bytes
  // from the offset on, as nothing is checked.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace kwal::testing
