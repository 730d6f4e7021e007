// Arbitrary bytes as a shadow shape ("SVI" block): the whole-block check,
// then for a shape that passes, volume records attached, the silhouette and
// the volume built for lights on several sides, and the records detached.
// libFuzzer hands over a block of exactly the input's size, so
// AddressSanitizer catches any read outside it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/shadows/shadow_volumes.h"
#include "app/shadows/svi_shape.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kwal;
  static const bool quiet = [] {
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(std::span(data, size));
  if (shape == nullptr) return 0;
  AttachShadowVolumes(shape.get());
  AttachShadowVolumes(shape.get());
  std::vector<float> vertices;
  for (const Vec3& light : {Vec3{0, 100, 0}, Vec3{-50, -20, 30}, Vec3{0, 0, 0}}) {
    for (const ShadowPiece& piece : shape->pieces) {
      const ShadowSilhouette silhouette = FindShadowSilhouette(piece, light);
      vertices.assign(3 * (4 * silhouette.edges.size() + 8 * silhouette.caps.size()), 0.0f);
      FillShadowVolume(piece, silhouette, light, 20.0f, vertices.data());
    }
  }
  DetachShadowVolumes(shape.get());
  DetachShadowVolumes(shape.get());
  return 0;
}
