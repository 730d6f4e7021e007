#pragma once
// The render core over a recording device with a stencil buffer and the
// shared quad index buffer, for the shadow tests; shadow shapes built in
// memory from boxes and loose triangles.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shadows/svi_shape.h"
#include "platform/gfx/recording_device.h"

namespace kwal::testing {

class ShadowDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::RecordingDevice& device() { return *device_; }
  std::size_t Count(std::string_view prefix) const { return device_->CountCalls(prefix); }
  std::vector<std::string> Calls(std::string_view prefix) const;

 private:
  platform::RecordingDevice* device_ = nullptr;
};

// A block of one piece of these vertices (3 floats each), triangles (3
// indices each) and face normals (3 floats per triangle).
std::vector<std::uint8_t> PieceBlock(const std::vector<float>& vertices, const std::vector<std::int32_t>& indices,
                                     const std::vector<float>& normals);
// A block of one piece: the axis box from -half to +half.
std::vector<std::uint8_t> BoxBlock(float half);
// A block of one piece of `count` separate triangles facing +y, side by side.
std::vector<std::uint8_t> LooseTrianglesBlock(int count);

}  // namespace kwal::testing
