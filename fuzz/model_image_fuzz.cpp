// Arbitrary bytes as a model image: the header check and the model reader,
// with the model's buffers in memory or (for odd sizes) in device buffers of
// a recording device; a model that loads is bounded, copied in both modes
// and written back. libFuzzer hands over a block of exactly the input's size,
// so AddressSanitizer catches any read outside it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_recording_device.h"
#include "platform/gfx/recording_device.h"
#include "platform/log.h"
#include "render3d/model_bounds.h"
#include "render3d/model_duplicate.h"
#include "render3d/model_image_header.h"
#include "render3d/model_image_reader.h"
#include "render3d/model_lifetime.h"
#include "render3d/render_core.h"
#include "render3d/render_core_switches.h"

namespace {

using namespace kwal;

void SetUpOnce() {
  static const bool done = [] {
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    KzSetDevice(fuzz::CreateSmallRecordingDevice());
    return true;
  }();
  (void)done;
}

void Exercise(Kz3DModel* model) {
  if (model == nullptr) return;
  ComputeModelBounds(model);
  ComputeMeshBounds(model);
  GetModelTriangleCount(model);
  Kz3DModelRelease(Kz3DModelDuplicate(model, kDuplicatePacked));
  Kz3DModelRelease(Kz3DModelDuplicate(model, kDuplicateBorrowData));
  Kz3DModelRelease(Kz3DModelDuplicate(model, 0));
  Kz3DModelRelease(model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  KzUseDeviceBuffers = size % 2 == 1 ? 1 : 0;
  const std::span<const std::uint8_t> image(data, size);
  std::uint32_t length = 0;
  if (CheckModelImageHeader(image, &length) == kImageAccepted) {
    Kz3DModel* model = nullptr;
    CreateModelFromImage(image, length, &model);
    Exercise(model);
  }
  // The chunk reader on its own, as object images use it.
  Kz3DModel* model = nullptr;
  ReadModelChunkPacked(image.size() > 16 ? image.subspan(16) : image, &model);
  Exercise(model);
  return 0;
}
