#pragma once
// The game's texture loaders on a recording device, with a data folder of
// their own, for the round trips of the texture writers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "render3d/texture.h"
#include "support/temp_folder.h"

namespace kwal::datagen::testing {

class TextureLoaderTest : public ::testing::Test {
 protected:
  TextureLoaderTest();
  ~TextureLoaderTest() override;

  // Puts the members into "fs2\<name>" of the data folder (stored).
  void WriteArchive(const std::string& name,
                    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members);
  // The texels of a record's top level, 0xAARRGGBB.
  static std::vector<uint32_t> TopLevelTexels(const KzTexture* record);

  platform::RecordingDevice* device_ = nullptr;
  TempFolder folder_;
  std::filesystem::path previous_data_folder_;
};

// Largest difference of any channel between two texels.
int ChannelDistance(uint32_t a, uint32_t b);

}  // namespace kwal::datagen::testing
