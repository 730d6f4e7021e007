// Arbitrary bytes as an FCV data block, read as the effect player reads
// one: its position, rotation and scale tracks, or its colour block. A block
// that does not hold what its counts say is refused; one that is accepted
// keeps every key inside the block and evaluates at any time.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "stage/fcv/key_tracks.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool KeysInside(const kwal::KeyTrackSet& set, const float* first, const float* end) {
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const kwal::FcvKey* keys = set.keys[axis];
    if (keys == nullptr) continue;
    const auto* from = reinterpret_cast<const float*>(keys);
    const float* to = reinterpret_cast<const float*>(keys + set.counts[axis]);
    if (from < first || to > end) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<float> block(size / 4);
  if (!block.empty()) std::memcpy(block.data(), data, block.size() * 4);
  const float* first = block.data();
  const float* end = block.data() + block.size();
  kwal::FcvTracks tracks;
  const bool motion = kwal::SetupFcvTracks(block, &tracks);
  const bool colour = kwal::SetupFcvColourTracks(block, &tracks);
  if (motion)
    Check(KeysInside(tracks.position, first, end) && KeysInside(tracks.rotation, first, end) &&
          KeysInside(tracks.scale, first, end));
  if (colour) Check(KeysInside(tracks.colour, first, end) && KeysInside(tracks.fade, first, end));
  if (!motion) tracks.position = tracks.rotation = tracks.scale = kwal::KeyTrackSet{};
  if (!colour) tracks.colour = tracks.fade = kwal::KeyTrackSet{};
  kwal::FcvVec3 position, rotation, scale, tint;
  float fade = 0.0f, u = 0.0f, v = 0.0f;
  for (const float time : {-5.0f, 0.0f, 1.5f, 30.0f, 1.0e6f, 12.0f}) {
    kwal::EvalFcvTracks(&tracks, time,
                        {.position = &position,
                         .rotation = &rotation,
                         .scale = &scale,
                         .colour = &tint,
                         .fade = &fade,
                         .fade_y = &u,
                         .fade_z = &v});
  }
  return 0;
}
