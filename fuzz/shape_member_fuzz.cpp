// Arbitrary bytes as a member of the shape archives: read as shape data and
// as a shape frame; a frame that reads has every curve evaluated across its
// loop. libFuzzer hands over a block of exactly the input's size, so
// AddressSanitizer catches any read outside it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/shapes/shape_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kwal;
  std::unique_ptr<ShapeData> shape = ParseShapeData(std::span(data, size));
  if (shape != nullptr) {
    for (const auto& list : shape->lists) {
      if (!list) continue;
      for (const ShapeDelta& delta : *list) {
        if (delta.index < 0 || static_cast<std::size_t>(delta.index) >= shape->base.size()) __builtin_trap();
      }
    }
  }
  std::unique_ptr<ShapeFrame> frame = ParseShapeFrame(std::vector<std::uint8_t>(data, data + size));
  if (frame != nullptr) {
    for (const auto& curve : frame->curves) {
      if (!curve) continue;
      for (float time : {-1.0f, 0.0f, 0.5f, static_cast<float>(frame->loop_length)}) {
        static_cast<void>(EvalSplineChannel(*curve, time));
      }
    }
  }
  return 0;
}
