// STAND-IN: see spawner_standins.h.
#include "stage/event/spawner_standins.h"

#include <utility>

#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {
namespace {

// The spawner of each kind, as the spawn table names it; null for a kind
// whose subsystem is built and installs its spawner.
constexpr const char* kSpawnerNames[kSpawnKindCount] = {
    "none",                      // 0: empty
    "CreateNpcTask",             // 1
    nullptr,                     // 2: the enemies install the rescue
    nullptr,                     // 3: the first boss installs its own
    nullptr,                     // 4: the second boss installs its own
    nullptr,                     // 5: the enemies install theirs
    nullptr,                     // 6: the fifth boss installs its own
    "createEnemyByKind",         // 7
    nullptr,                     // 8
    nullptr,                     // 9
    nullptr,                     // 10
    nullptr,                     // 11: the third boss installs its own
    nullptr,                     // 12: the enemies install theirs
    nullptr,                     // 13: the third boss installs its own
    "CreateStageSceneTask",      // 14
    "CreateEvtCancelTask",       // 15
    "CreateFadeTask",            // 16
    "CreateSelectTask",          // 17
    nullptr,                     // 18: the game modes install theirs
    nullptr,                     // 19: the game modes install theirs
    nullptr,                     // 20
    nullptr,                     // 21: the game modes install theirs
    nullptr,                     // 22: the enemies install theirs
    nullptr,                     // 23: the tutorial mode installs its own
    nullptr,                     // 24: the network event installs its own
    nullptr,                     // 25: the fifth boss installs its own
    nullptr,                     // 26: the game modes install theirs
    nullptr,                     // 27: the fifth boss installs its own
    nullptr,                     // 28: the game modes install theirs
    "CreateStoryCtrlTask",       // 29
};

template <int kKind>
void StandInSpawner(std::span<const std::uint8_t>) {
  if constexpr (kSpawnerNames[kKind] != nullptr) {
    NoteStandInCall(kSpawnerNames[kKind]);
    platform::LogDebug("spawn kind %d: %s is a stand-in; nothing spawned", kKind, kSpawnerNames[kKind]);
  }
}

template <int kKind>
constexpr Spawner StandInOf() {
  if constexpr (kSpawnerNames[kKind] != nullptr) return &StandInSpawner<kKind>;
  return nullptr;
}

template <int... kKinds>
std::array<Spawner, kSpawnKindCount> MakeTable(std::integer_sequence<int, kKinds...>) {
  return {StandInOf<kKinds>()...};
}

}  // namespace

std::array<Spawner, kSpawnKindCount> MakeStandInSpawners() {
  std::array<Spawner, kSpawnKindCount> table = MakeTable(std::make_integer_sequence<int, kSpawnKindCount>{});
  table[0] = nullptr;
  return table;
}

}  // namespace kwal
