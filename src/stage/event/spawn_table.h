#pragma once
// The spawn table: the kind byte of a spawn record in the event file (byte 0)
// chooses the function that creates the object (enemies, swarms, bosses,
// NPCs, rescue events, the game modes' controllers, presentation tasks).
// Spawners are installed by the subsystems that own them; a kind with no
// spawner installed makes nothing and says so in the log.

#include <cstddef>
#include <cstdint>
#include <span>

#include "stage/event/event_script_state.h"

namespace kwal {

inline constexpr int kSpawnKindCount = 30;  // kinds 1 to 29; 0 is empty

// Spawn kinds named elsewhere in the stage play.
inline constexpr int kSpawnKindNpc = 1;
inline constexpr int kSpawnKindRescue = 2;
inline constexpr int kSpawnKindBoss1 = 3;
inline constexpr int kSpawnKindBoss2 = 4;
inline constexpr int kSpawnKindBatSwarm = 5;
inline constexpr int kSpawnKindBoss5 = 6;
inline constexpr int kSpawnKindEnemy = 7;
inline constexpr int kSpawnKindAphids = 8;
inline constexpr int kSpawnKindFlock = 9;
inline constexpr int kSpawnKindCondors = 10;
inline constexpr int kSpawnKindBoss3 = 11;
inline constexpr int kSpawnKindFeeler = 12;
inline constexpr int kSpawnKindSingleTentacle = 13;
inline constexpr int kSpawnKindStageScene = 14;
inline constexpr int kSpawnKindWordBoxEnemy = 22;
inline constexpr int kSpawnKindBoss5Minion = 25;
inline constexpr int kSpawnKindBoss5Effect = 27;

// A spawner gets the spawn record: from its first byte to the end of the
// event file (or, for a record a game mode's spawn filter answered with, the
// record's kSpawnFilterRecordBytes bytes). It creates its task as a child of
// the current task.
using Spawner = void (*)(std::span<const std::uint8_t> record);
inline constexpr std::size_t kSpawnFilterRecordBytes = 256;

// Installs the spawner of a kind (1 to 29); null leaves the kind without one.
void SetSpawner(int kind, Spawner spawner);
Spawner GetSpawner(int kind);

// `SpawnLimitCheck`: false when the spawn of this kind must be refused:
// kinds 5, 7, 8 and 9 while the active-enemy count has reached the number of
// word targets allowed (`GetMaxWordTargets`), except on stages 7, 19, 20 to
// 35 and 77.
bool SpawnLimitCheck(int kind);

// `spawnEventObject`: `entry` is the file offset of an entry of an entry list
// (an int32 file offset of a spawn record). The spawn limit is asked, the
// spawn filter of the game modes is run, and the kind's spawner gets the
// record. A kind of 0 or above 29, or an entry or record outside the event
// file, creates nothing and is reported.
void spawnEventObject(EventOffset entry);

}  // namespace kwal
