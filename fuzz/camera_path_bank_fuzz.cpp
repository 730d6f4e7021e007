// Arbitrary bytes as a camera-path bank file, read with the path counts of
// the real banks: every path read has its keys inside the file, and every
// channel evaluates at any time, inside its keys or far outside them.

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "stage/camera/camera_path_bank_image.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::size_t kPathCounts[] = {1, 2, 3, 4, 6, 7, 10, 17, 22, 24, 33, 34, 42, 98};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  for (const std::size_t count : kPathCounts) {
    for (std::size_t index = 0; index < count; ++index) {
      kwal::CameraPathRecord record;
      if (kwal::ReadCameraPathRecord(file, count, index, record) != kwal::CameraPathRead::kRead) continue;
      for (const kwal::SplineChannel& channel : record.channels) {
        Check(channel.keys >= data &&
              channel.keys + channel.key_count * kwal::kSplineKeyBytes <= data + size);
        for (const float time : {-1.0f, 0.0f, 0.5f, 7.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
          static_cast<void>(kwal::EvalSplineChannel(channel, time));
        }
        if (channel.key_count > 0) {
          static_cast<void>(kwal::EvalSplineChannel(channel, channel.Key(channel.key_count - 1).time));
        }
      }
    }
  }
  return 0;
}
