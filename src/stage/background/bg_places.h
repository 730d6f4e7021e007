#pragma once
// The places every stage but the first shares: one part table and one set
// of area lists, each area a place (or a place moved to where a stage's
// camera works), which the stage script chooses with its area number.

#include <cstdint>

#include "stage/background/bg_tables.h"

namespace kwal {

// The areas of the shared table. Areas 0 and 1 are empty, so a scene that
// chooses no place shows none; some numbers are the ones the stages' own
// code switches to (the second boss's fallen shaft, the fifth boss's arena,
// the ranking's arena).
inline constexpr std::int16_t kAreaStreet = 2;
inline constexpr std::int16_t kAreaHospital = 3;
inline constexpr std::int16_t kAreaTowerTop = 4;
inline constexpr std::int16_t kAreaShaft = 5;
inline constexpr std::int16_t kAreaArena = 6;
inline constexpr std::int16_t kAreaPark = 7;
inline constexpr std::int16_t kAreaFacingRoof = 8;      // a tower's roof far ahead and above
inline constexpr std::int16_t kAreaPracticePark = 9;    // the park round the free practice's ground
inline constexpr std::int16_t kAreaMarathonArena = 10;  // the marathon's first plate: the arena again
inline constexpr std::int16_t kAreaLowHospital = 11;    // the corridor 115 below the floor
inline constexpr std::int16_t kAreaBonusYard = 12;      // the park round the bonus boxes, 120 up
inline constexpr std::int16_t kAreaFallenShaft = 15;
inline constexpr std::int16_t kAreaBossArena = 21;
inline constexpr int kPlacesAreaCount = 22;

const BGStageTables& PlacesBGTables();

}  // namespace kwal
