#pragma once
// Shared pieces of the texture tests: a recording device installed as the
// texture device, a data folder of their own, DDS images from the data
// generator's writer, and texels read back from device textures. Whatever a
// test leaves in the cache or on the record ring is cleared after it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "render3d/texture.h"
#include "support/temp_folder.h"

namespace kwal::testing {

class TextureTest : public ::testing::Test {
 protected:
  TextureTest();
  ~TextureTest() override;

  platform::RecordingDevice* device() const { return device_; }
  // The test's temporary folder; the data folder is its "data" subfolder, so
  // that a file beside it is outside the data folder.
  const TempFolder& folder() const { return folder_; }
  std::filesystem::path data_root() const { return folder_.path() / "data"; }
  // Writes a file into the data folder under a relative path with '/'.
  void WriteDataFile(const std::string& relative, const std::vector<uint8_t>& bytes) const;

 private:
  platform::RecordingDevice* device_ = nullptr;
  TempFolder folder_;
  std::filesystem::path previous_data_folder_;
};

// A width x height gradient (with falling alpha) written as a DDS image.
std::vector<uint8_t> MakeDds(uint32_t width, uint32_t height, platform::D3DFORMAT format,
                             uint32_t mip_levels = 1);

// A zip archive of stored members placed one after the other.
struct ArchiveMember {
  std::string name;
  std::vector<uint8_t> data;
};
std::vector<uint8_t> MakeArchive(const std::vector<ArchiveMember>& members);

// The texels of a level of a device texture, as 0xAARRGGBB.
std::vector<uint32_t> ReadLevelTexels(platform::GfxTexture* texture, uint32_t level);

// Puts a little-endian 32-bit value into an image (to make a header lie).
void Patch32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

}  // namespace kwal::testing
