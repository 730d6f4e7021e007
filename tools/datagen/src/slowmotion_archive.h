#pragma once
// The demo data's time-slow overlay pictures ("fs2\kwal_spr_slowmotion.zip"):
// a stopwatch face and gauge frame, the second marks, the caption and the
// two digit sets, one DDS member per texture the overlay loads.

#include <cstdint>
#include <optional>
#include <vector>

#include "data_folder.h"

namespace kwal::datagen {

std::optional<std::vector<std::uint8_t>> BuildSlowMotionArchive();

[[nodiscard]] bool WriteSlowMotionArchive(const DataFolder& data);

}  // namespace kwal::datagen
