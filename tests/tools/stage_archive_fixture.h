#pragma once
// A data folder of its own holding stage archives, the file kit over it with
// one archive registered as its partition, the load-request queue with the
// stage loaders' handlers, and the warnings logged meanwhile.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/load_queue.h"
#include "support/temp_folder.h"

namespace kwal::datagen::testing {

class StageArchiveTest : public ::testing::Test {
 protected:
  StageArchiveTest();
  ~StageArchiveTest() override;

  // Writes the archive's files as "FS\<name>".
  void WriteArchive(const std::string& name, const std::vector<std::vector<std::uint8_t>>& files);
  // Registers "FS\<name>" as the partition and waits for it.
  void RegisterPartition(const std::string& name, std::int32_t partition);
  std::filesystem::path ArchivePath(const std::string& name) const;

  // Steps a handler with a load request until it answers anything but 2;
  // every answer in order.
  static std::vector<std::int32_t> RunJob(LoadHandler handler, std::int32_t id);

  // The warnings and errors logged that contain `text`.
  int LogCount(const std::string& text) const;

  TempFolder folder_;
  std::filesystem::path previous_data_folder_;
  std::vector<std::string> log_;
  alignas(8) std::uint8_t work_[4][512] = {};
  int partitions_ = 0;
};

}  // namespace kwal::datagen::testing
