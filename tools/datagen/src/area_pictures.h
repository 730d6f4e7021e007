#pragma once
// The textures of the places the stage background is built from: small
// procedural pictures (64 x 64, integer arithmetic only) that the places'
// pre-lit vertex colours tint, so one pale picture serves many surfaces.

#include <cstdint>

#include "dds_writer.h"

namespace kwal::datagen {

enum class AreaPicture : std::uint8_t {
  kGrain,         // plaster, concrete, asphalt: a plain pale grey
  kPaving,        // square slabs with dark joints
  kBricks,        // courses of bricks
  kFloorTiles,    // glazed tiles, two shades
  kLitWindows,    // a facade at night: rows of windows, most of them lit
  kGrass,         // mown bands in two greens
  kGravel,        // a plain gravel colour
  kSand,          // sand raked in lines
  kScreenPanel,   // a lit screen: bands of light in a frame
  kSeatRows,      // rows of seats
  kLeaves,        // a canopy's green
  kCityLights,    // a city seen from high above: dots of light on black
};

Picture MakeAreaPicture(AreaPicture kind);

}  // namespace kwal::datagen
