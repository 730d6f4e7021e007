#include "stage/background/bg_tables.h"

#include <iterator>

#include "stage/background/bg_places.h"

namespace kwal {
namespace {

// The demo models the background is built from (the "common" bank, which
// stays loaded): a 200-unit floor tile, a 100-unit wall across the way, a
// 600-unit side wall along it and a 200-unit ceiling over its first stretch.
constexpr std::int16_t kFloorTile = 2;
constexpr std::int16_t kCrossWall = 3;
constexpr std::int16_t kSideWall = 40;
constexpr std::int16_t kCeiling = 41;

constexpr BGAreaList AreaOf(std::initializer_list<std::int16_t> parts) {
  BGAreaList list{};
  list.fill(-1);
  int i = 0;
  for (std::int16_t part : parts) list[static_cast<std::size_t>(i++)] = part;
  return list;
}

// Stage 1: the corridor the rail runs along. Area 0 is its first stretch,
// closed by a wall ahead; area 1 its far end, where the wall has gone and
// the floor runs on.
constexpr BGPart kCorridorParts[] = {
    {kFloorTile, 1, kBGPartWhenInView},  // 0
    {kFloorTile, 2, kBGPartWhenInView},  // 1
    {kFloorTile, 3, kBGPartWhenInView},  // 2
    {kCrossWall, 4, kBGPartAlways},      // 3
    {kSideWall, 5, kBGPartAlways},       // 4
    {kSideWall, 6, kBGPartAlways},       // 5
    {kCeiling, 7, kBGPartAlways},        // 6
    {kCrossWall, 8, kBGPartAlways},      // 7
};
constexpr BGAreaList kCorridorAreas[] = {
    AreaOf({0, 1, 3, 4, 5, 6}),
    AreaOf({1, 2, 7, 4, 5}),
};
constexpr BGOffset kCorridorOffsets[] = {
    {0, 0, 0},      {0, 0, -100},  {0, 0, -300},  {0, 0, -500}, {0, 0, -380},
    {-30, 0, -300}, {30, 0, -300}, {0, 40, -100}, {0, 0, -600},
};
constexpr BGLightRecord kCorridorLights[] = {
    // A warm lamp half-way down the corridor and a cold one at its end.
    {1, {1.2f, 1.0f, 0.7f}, {0, 0, 0}, {0.1f, 0.08f, 0.05f}, {0, 35, -150}, 0, 0, 0, 200.0f, {}},
    {1, {0.6f, 0.7f, 1.2f}, {0, 0, 0}, {0.05f, 0.05f, 0.1f}, {0, 35, -450}, 0, 0, 0, 200.0f, {}},
};
constexpr BGLightProgram kCorridorPrograms[] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 1, -1, -1, -1, -1, -1, -1, -1},
};

constexpr BGStageTables kCorridor{kCorridorParts, kCorridorAreas, kCorridorOffsets, kCorridorPrograms,
                                  kCorridorLights};

// The title flies over floor tiles between side walls, all always drawn.
// Area 0, the one the task starts in, is empty: the title switches to area 1
// when it aims its camera, so no frame shows the corridor from wherever the
// camera stood before (the task draws once as it is made and once more in
// the frame the camera path arrives, before the title has aimed).
constexpr BGPart kTitleParts[] = {
    {kFloorTile, 1, kBGPartAlways}, {kFloorTile, 2, kBGPartAlways}, {kFloorTile, 3, kBGPartAlways},
    {kSideWall, 4, kBGPartAlways},  {kSideWall, 5, kBGPartAlways},
};
constexpr BGAreaList kTitleAreas[] = {AreaOf({}), AreaOf({0, 1, 2, 3, 4})};
constexpr BGOffset kTitleOffsets[] = {
    {0, 0, 0}, {0, 0, 100}, {0, 0, -100}, {0, 0, -300}, {-30, 0, -100}, {30, 0, -100},
};
constexpr BGStageTables kTitle{kTitleParts, kTitleAreas, kTitleOffsets, {}, {}};

// Character model sets without an area of their own: a floor.
constexpr BGPart kDefaultParts[] = {{kFloorTile, 0, kBGPartAlways}};
constexpr BGAreaList kDefaultAreas[] = {AreaOf({0})};
constexpr BGOffset kDefaultOffsets[] = {{0, 0, 0}};
constexpr BGStageTables kDefault{kDefaultParts, kDefaultAreas, kDefaultOffsets, {}, {}};

// The lamps of the flashing-light program: six lamps down the corridor.
constexpr BGLamp kCorridorLamps[kBGLampsPerProgram] = {
    {{0, 38, -50}, 1200, 600, 0, 0},      {{0, 38, -150}, 1200, 600, 8000, 1},
    {{0, 38, -250}, 1200, 600, 16000, 0}, {{0, 38, -350}, 1200, 600, 24000, 1},
    {{0, 38, -450}, 1200, 600, 32000, 0}, {{0, 38, -550}, 1200, 600, 40000, 1},
};
constexpr std::int32_t kLampProgram = 4;

}  // namespace

const BGStageTables* FindStageBGTables(int stage) {
  if (stage < 0 || stage >= kBGStageCount) return nullptr;
  if (stage == 1) return &kCorridor;
  return &PlacesBGTables();
}

const BGStageTables& TitleBGTables() { return kTitle; }

const BGStageTables& DefaultBGTables() { return kDefault; }

std::span<const BGLamp> BGLampsOfProgram(std::int32_t program) {
  if (program == kLampProgram) return kCorridorLamps;
  return {};
}

}  // namespace kwal
