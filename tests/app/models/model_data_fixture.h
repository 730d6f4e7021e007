#pragma once
// The model, body and motion loaders over the demo data, as the boot leaves
// them: the archives registered as partitions, the load queue wired, the
// model-bank group table built, and a device for the textures (a recording
// device unless the test brings its own). Whatever a test loads is released
// after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "support/game_record_scope.h"
#include "support/settled_archive_reads.h"

namespace kwal::testing {

class ModelDataTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the load queue until it is empty.
  void Drain();
  platform::RecordingDevice* device() const { return device_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  GameRecordScope record_;
  // Each poll of a load finishes it: the loads end at once, however busy the
  // machine is.
  SettledArchiveReads settled_reads_;
  platform::RecordingDevice* device_ = nullptr;
  std::filesystem::path previous_data_folder_;
  std::vector<std::string> errors_;
};

}  // namespace kwal::testing
