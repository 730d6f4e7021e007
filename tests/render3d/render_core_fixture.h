#pragma once
// The render core over the recording device: every test starts from a freshly
// initialised core (back buffer 800 x 600, shadows unknown, empty draw list,
// frame that draws) with the call log cleared.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "platform/log.h"

namespace kwal::testing {

class RenderCoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::RecordingDevice* device() const { return device_; }
  const std::vector<std::string>& calls() const { return device_->calls(); }
  size_t Count(std::string_view prefix) const { return device_->CountCalls(prefix); }
  void ClearCalls() { device_->ClearCalls(); }
  // The recorded calls that start with one of the prefixes, in order.
  std::vector<std::string> CallsStartingWith(const std::vector<std::string>& prefixes) const;

  static constexpr uint32_t kBackBufferWidth = 800;
  static constexpr uint32_t kBackBufferHeight = 600;

 private:
  platform::RecordingDevice* device_ = nullptr;
};

// Counts the warnings logged while it lives.
class WarningCount {
 public:
  WarningCount();
  ~WarningCount();
  WarningCount(const WarningCount&) = delete;
  WarningCount& operator=(const WarningCount&) = delete;
  int count() const { return count_; }
  const std::string& last() const { return last_; }

 private:
  int count_ = 0;
  std::string last_;
};

}  // namespace kwal::testing
