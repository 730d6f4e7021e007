#pragma once
// The key data of the demo's animated models (DYN.AFS items), written for
// the rows of the game's animated-model table so that each item holds
// exactly its row's keys: a swinging sign (ids 7 and 8), a door pair
// opening (1, and the second area's doors 139 and 140), a shelf of four
// boards collapsing with scale keys (2), the cardboard box's panels
// bursting (4), the car driving in (55) and its doors opening (56, 57), the
// parked cars blown up (77 to 80), the lift's cables, cabin and doors (100
// to 115, 143, 304 to 309), the cut door falling (170), and rows of boxes at
// rest for every other id.

#include <cstdint>
#include <vector>

#include "engine/math_types.h"

namespace kwal::datagen {

struct DemoKey {
  Vec3 position{0.0f, 0.0f, 0.0f};
  std::int16_t angle[3] = {0, 0, 0};  // about X, Y, Z
  Vec3 scale{1.0f, 1.0f, 1.0f};
};

// The pose of part p at key k of an id.
DemoKey DemoAnimationKey(std::int32_t id, std::int32_t key, std::int32_t part);

// The item of an id: its row's keys, key-major, in the row's record size.
std::vector<std::uint8_t> DemoAnimationItem(std::int32_t id);

}  // namespace kwal::datagen
