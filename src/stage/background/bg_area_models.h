#pragma once
// The model banks and ids of the places the stage background builds its
// areas from. Each place fills the first models of a bank of its own, which
// the stage script loads with the place; the data generator writes them to
// these ids and the background tables name them, so the two cannot drift
// apart.

#include <cstdint>

namespace kwal {

struct BGPlaceModels {
  std::int32_t bank;
  std::int16_t first_model;  // the bank's first model id
  std::int16_t count;        // models from first_model on, each one part of an area
};

inline constexpr BGPlaceModels kStreetPlace{36, 1729, 15};
inline constexpr BGPlaceModels kHospitalPlace{37, 1762, 15};
inline constexpr BGPlaceModels kTowerTopPlace{38, 1795, 15};
inline constexpr BGPlaceModels kParkPlace{46, 2059, 15};
inline constexpr BGPlaceModels kArenaPlace{66, 2707, 15};

// The second boss's shaft segment (bank 61), 200 units high.
inline constexpr std::int16_t kShaftSegmentModel = 2570;

}  // namespace kwal
