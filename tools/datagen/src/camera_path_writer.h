#pragma once
// Writes camera-path bank files for CP.AFS: the record offset of each path of
// the bank's list, an unused word, then the data area with every channel
// (key count, probe count, keys) and the paths' records of eight channel
// offsets in words from the data area. Paths given the same source share
// one record, and equal channels share their keys.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/spline_channel.h"

namespace kwal::datagen {

struct CameraPathSource {
  // Position x, y, z, look-at x, y, z, roll, field of view.
  std::array<std::vector<SplineKey>, 8> channels;
};

// The probe count that lets the halving search of a channel of `keys` keys
// take all its steps.
std::uint16_t SplineProbeCount(std::size_t keys);

// The bank file holding `paths` in order; `source_of` gives each path's
// source (never null).
std::vector<std::uint8_t> WriteCameraPathBank(
    std::span<const std::int16_t> paths,
    const std::function<const CameraPathSource*(std::int16_t)>& source_of);

}  // namespace kwal::datagen
