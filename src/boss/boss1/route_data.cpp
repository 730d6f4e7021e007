#include "boss/boss1/route_data.h"

#include <array>
#include <cstddef>

namespace kwal {
namespace {

constexpr RouteEvent kNoEvents[] = {{kEndOfEvents, 0, 0}};

// The stance: a growl as it settles. The run-in: two heavy footfalls (an
// effect at the foot that lands and a shake of the pads), then a roar.
constexpr RouteEvent kStanceEvents[] = {{10, 2, kRouteSoundValue}, {kEndOfEvents, 0, 0}};
constexpr RouteEvent kRunInEvents[] = {
    {8, 5, 22}, {24, 5, 27}, {40, 3, kRouteSoundValue}, {kEndOfEvents, 0, 0}};
constexpr RouteEvent kStrikeEvents[] = {{30, 1, kRouteSoundValue}, {kEndOfEvents, 0, 0}};
// The entrance: the boss lands from above (effect 30 is the fixed crash of
// the first boss stage's entrance; any other stands at the boss).
constexpr RouteEvent kEntranceEvents[] = {{4, 6, 86}, {20, 5, 22}, {kEndOfEvents, 0, 0}};
// The downs: the body hits the ground.
constexpr RouteEvent kDownEventsA[] = {{24, 5, 17}, {kEndOfEvents, 0, 0}};
constexpr RouteEvent kDownEventsB[] = {{30, 5, 17}, {kEndOfEvents, 0, 0}};
constexpr RouteEvent kStumbleEvents[] = {{16, 5, 17}, {kEndOfEvents, 0, 0}};

// Motions of the first boss's demo routes.
constexpr std::int32_t kEntrance = 740;
constexpr std::int32_t kStance = 742;
constexpr std::int32_t kRunIn = 732;
constexpr std::int32_t kStrike = 727;

// The first boss stage's routes. Route 0 is the entrance on paths 20 and 21;
// each fight route puts the boss at its stand, lets it run in and strike at
// a point of the camera's ride, and after its down walks it off (an action
// step that hides it and asks for the approach of the next route). Routes 3
// and 4 are only walked: with no segment life the boss stumbles down where
// it would strike.
constexpr RouteStep kRoute0[] = {
    {20, 860, kEntrance, 0, 0, 1, kEntranceEvents},
    {21, 0, kStance, 10, 10, 1, kStanceEvents},
    {kRouteEndPath, 1, 0, 0, 0, 0, nullptr},
};
constexpr RouteStep kRoute1[] = {
    {22, 0, kStance, 0, 0, 2, kStanceEvents},
    {22, 100, kRunIn, 10, 10, 0, kRunInEvents},
    {22, 200, kStrike, 0, 0, 0, kStrikeEvents},
    {22, 200, -1, 2, 0, 0, kNoEvents},
    {kRouteEndPath, 2, 0, 0, 0, 0, nullptr},
    // The alternative that follows route 1 in the data: on to route 7.
    {38, 15, -1, 2, 3, 0, kNoEvents},
    {kRouteEndPath, 7, 0, 0, 0, 0, nullptr},
};
constexpr std::size_t kRoute1AlternativeIndex = 5;
constexpr RouteStep kRoute2[] = {
    {23, 0, kStance, 0, 0, 3, kStanceEvents},   {23, 100, kRunIn, 10, 10, 0, kRunInEvents},
    {23, 200, kStrike, 0, 0, 0, kStrikeEvents}, {23, 200, -1, 2, 0, 0, kNoEvents},
    {kRouteEndPath, 3, 0, 0, 0, 0, nullptr},
};
constexpr RouteStep kRoute3[] = {
    {24, 0, kStance, 0, 0, 4, kStanceEvents},   {24, 20, kRunIn, 10, 10, 0, kRunInEvents},
    {24, 120, kStrike, 0, 0, 0, kStrikeEvents}, {24, 120, -1, 2, 0, 0, kNoEvents},
    {kRouteEndPath, 4, 0, 0, 0, 0, nullptr},
};
constexpr RouteStep kRoute4[] = {
    {25, 0, kStance, 0, 0, 3, kStanceEvents},   {25, 20, kRunIn, 10, 10, 0, kRunInEvents},
    {25, 120, kStrike, 0, 0, 0, kStrikeEvents}, {25, 120, -1, 2, 0, 0, kNoEvents},
    {kRouteEndPath, 5, 0, 0, 0, 0, nullptr},
};
constexpr RouteStep kRoute5[] = {
    {26, 0, kStance, 0, 0, 4, kStanceEvents},   {26, 100, kRunIn, 10, 10, 0, kRunInEvents},
    {26, 200, kStrike, 0, 0, 0, kStrikeEvents}, {26, 200, -1, 2, 0, 0, kNoEvents},
    {kRouteEndPath, 6, 0, 0, 0, 0, nullptr},
};
// Route 6 runs past the parked cars (camera positions 857 to 942) while the
// boss stands; after its down it walks off for good.
constexpr RouteStep kRoute6[] = {
    {27, 820, kStance, 0, 0, 2, kStanceEvents},         {27, 860, kRunIn, 10, 10, 0, kRunInEvents},
    {27, 960, kStrike, 0, 0, 0, kStrikeEvents},         {27, 960, -1, 1, 0, 0, kNoEvents},
    {kRouteEndPath, kNoNextRoute, 0, 0, 0, 0, nullptr},
};

// Motions of the fourth boss's demo routes.
constexpr std::int32_t kRisingEntrance = 813;
constexpr std::int32_t kLongStance = 816;
constexpr std::int32_t kDash = 815;
constexpr std::int32_t kOverheadBlow = 796;
constexpr std::int32_t kCollapse = 804;

// A fourth-boss fight route on its own ride of `kPath`: the boss takes its
// stand (preset `kStand`), dashes in at 60 of the ride, in sight long enough
// for a ring and its last word, and strikes at 300; after its down it walks
// off and asks for the approach of route `kNext`. A route with no segment
// life is only walked: the boss goes down where it would strike.
template <int kPath, int kStand, int kNext>
constexpr RouteStep kBoss4FightRoute[] = {
    {kPath, 0, kLongStance, 0, 0, kStand, kStanceEvents},
    {kPath, 60, kDash, 10, 10, 0, kRunInEvents},
    {kPath, 300, kOverheadBlow, 0, 0, 0, kStrikeEvents},
    {kPath, 300, -1, 2, 0, 0, kNoEvents},
    {kRouteEndPath, kNext, 0, 0, 0, 0, nullptr},
};
// Route 15, the fourth boss's entrance: it rises far down the corridor as
// the first ride ends (path 20 from 860) and settles on path 21.
constexpr RouteStep kRoute15[] = {
    {20, 860, kRisingEntrance, 0, 0, 1, kEntranceEvents},
    {21, 0, kLongStance, 10, 10, 1, kStanceEvents},
    {kRouteEndPath, 16, 0, 0, 0, 0, nullptr},
};
// Route 26 follows the last down: the boss collapses for good and the
// fight is over.
constexpr RouteStep kRoute26[] = {
    {31, 0, kCollapse, 0, 5, 0, kDownEventsB},
    {kRouteEndPath, kNoNextRoute, 0, 0, 0, 0, nullptr},
};

// The routes of the other stages carry no steps in this data: each hands
// on to the next, and route 41 ends the script.
template <int kRoute>
constexpr RouteStep kEmptyRoute[] = {
    {kRouteEndPath, kRoute == 41 ? kNoNextRoute : kRoute + 1, 0, 0, 0, 0, nullptr}};

template <std::size_t... kRoutes>
constexpr std::array<const RouteStep*, kBossRouteCount> MakeRouteTable(std::index_sequence<kRoutes...>) {
  return {kEmptyRoute<static_cast<int>(kRoutes)>...};
}

constexpr std::array<const RouteStep*, kBossRouteCount> BuildRouteTable() {
  std::array<const RouteStep*, kBossRouteCount> table =
      MakeRouteTable(std::make_index_sequence<kBossRouteCount>{});
  table[0] = kRoute0;
  table[1] = kRoute1;
  table[2] = kRoute2;
  table[3] = kRoute3;
  table[4] = kRoute4;
  table[5] = kRoute5;
  table[6] = kRoute6;
  // The fourth boss's stage (42): routes 16 to 22 in front of the camera,
  // routes 23 to 25 at the far end of the street, where those routes hold
  // the boss.
  table[15] = kRoute15;
  table[16] = kBoss4FightRoute<22, 2, 17>;
  table[17] = kBoss4FightRoute<23, 3, 18>;
  table[18] = kBoss4FightRoute<24, 2, 19>;
  table[19] = kBoss4FightRoute<25, 4, 20>;
  table[20] = kBoss4FightRoute<26, 2, 21>;
  table[21] = kBoss4FightRoute<27, 2, 22>;
  table[22] = kBoss4FightRoute<28, 2, 23>;
  table[23] = kBoss4FightRoute<29, 5, 24>;
  table[24] = kBoss4FightRoute<30, 5, 25>;
  table[25] = kBoss4FightRoute<31, 5, 26>;
  table[26] = kRoute26;
  return table;
}

constexpr std::array<const RouteStep*, kBossRouteCount> kRouteTable = BuildRouteTable();

// Index 0 is "no preset". The first boss stage's stands: the entrance far
// down the corridor, then the fight stands in front of the camera, all
// facing it (+z).
constexpr PositionPreset kPresets[] = {
    {0.0f, 0.0f, 0.0f, 0, 0, 0},
    {0.0f, 0.0f, -220.0f, 0, 0, 0},
    {0.0f, 0.0f, -160.0f, 0, 0, 0},
    {-12.0f, 0.0f, -160.0f, 0, 1200, 0},
    {12.0f, 0.0f, -160.0f, 0, -1200 & 0xFFFF, 0},
    // The fourth boss's far stand, at the end of the street.
    {-2452.5f, 0.0f, -160.0f, 0, 0, 0},
};

// clang-format off
constexpr std::array<std::int32_t, kBossRouteCount> kSegmentLives = {
    0, 770, 820, 0, 0, 850, 900, 820, 0, 0,             // 0-9
    850, 900, 0, 1000, 1100, 0, 950, 1050, 0, 1000,     // 10-19
    1100, 0, 900, 1100, 1200, 1300, 0, 0, 1000, 1100,   // 20-29
    0, 900, 1000, 1100, 0, 950, 1050, 0, 1100, 1200,    // 30-39
    1300, 0,                                            // 40-41
};
constexpr std::array<std::int32_t, kBossRouteCount> kRouteSoundKeys = {
    3348649, 3348649, 3348649, 3348649, 3283113, 3283113, 3283113, 3348649, 3348649, 3283113,  // 0-9
    3283113, 3283113, 1581481, 1581481, 1581481, 1450409, 1515945, 1515945, 1515945, 1515945,  // 10-19
    1515945, 1450409, 1515945, 1581481, 1581481, 1581481, 1581481, 1581481, 1581481, 1581481,  // 20-29
    1450409, 1515945, 1515945, 1515945, 1515945, 1515945, 1515945, 1450409, 1581481, 1581481,  // 30-39
    1581481, 1581481,                                                                          // 40-41
};
constexpr std::array<std::int32_t, kBossRouteCount> kRouteEffects = {
    86, 86, 86, 86, 87, 87, 87, 86, 86, 87,  // 0-9
    87, 87, 87, 87, 87, 86, 87, 87, 87, 87,  // 10-19
    87, 87, 87, 87, 87, 87, 87, 87, 87, 87,  // 20-29
    87, 87, 87, 87, 87, 87, 87, 86, 87, 87,  // 30-39
    87, 87,                                  // 40-41
};

struct SoundVariant {
  std::int32_t key;
  std::int32_t variant;
};
constexpr SoundVariant kPositionalVariants[] = {
    {6569, 6574},       {72105, 72110},     {137641, 137646},   {203177, 203182},   {268713, 268718},
    {727465, 727470},   {793001, 793006},   {1319337, 1319342}, {1384873, 1384878}, {1450409, 1450414},
    {1515945, 1515950}, {1581481, 1581486}, {1581737, 1581742}, {1647273, 1647278}, {1712809, 1712814},
    {1778089, 1778094}, {2171561, 2171566}, {2236841, 2236846}, {2955433, 2955438}, {3283113, 3348654},
    {3348649, 3414190},
};
// clang-format on

bool IsRoute(int route) { return route >= 0 && route < kBossRouteCount; }

}  // namespace

const RouteStep* RouteFirstStep(int route) {
  return IsRoute(route) ? kRouteTable[static_cast<std::size_t>(route)] : nullptr;
}

const RouteStep* Route1AlternativeSteps() { return &kRoute1[kRoute1AlternativeIndex]; }

const RouteEvent* DefaultEventList() { return kNoEvents; }

const RouteEvent* DownEventList(int variant) { return variant == 0 ? kDownEventsA : kDownEventsB; }

const RouteEvent* StumbleEventList() { return kStumbleEvents; }

const PositionPreset* GetPositionPreset(int index) {
  if (index <= 0 || index >= static_cast<int>(std::size(kPresets))) return nullptr;
  return &kPresets[index];
}

std::int32_t RouteSegmentLife(int route) {
  return IsRoute(route) ? kSegmentLives[static_cast<std::size_t>(route)] : 0;
}

std::int32_t RouteSoundKey(int route) {
  return IsRoute(route) ? kRouteSoundKeys[static_cast<std::size_t>(route)] : 0;
}

std::int32_t RouteEffectId(int route) {
  return IsRoute(route) ? kRouteEffects[static_cast<std::size_t>(route)] : 0;
}

std::int32_t PositionalSoundVariant(std::int32_t key) {
  for (const SoundVariant& row : kPositionalVariants) {
    if (row.key == key) return row.variant;
  }
  return -1;
}

}  // namespace kwal
