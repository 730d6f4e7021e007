#pragma once
// The staff roll's wave placement table: one enemy placement record for
// each wave the roll can earn (one a section), taken in order.

namespace kwal {

inline constexpr int kStaffRollWaveCount = 8;

// Spawns wave `index` (0 to 7) as a child of the current task; an index
// outside the table spawns nothing.
void SpawnStaffRollWave(int index);

// What the controller calls to spawn a wave: `SpawnStaffRollWave` unless a
// test puts its own in (null puts the table back).
using StaffRollWaveSpawner = void (*)(int index);
void SetStaffRollWaveSpawner(StaffRollWaveSpawner spawner);
void SpawnStaffRollWaveThroughSpawner(int index);

}  // namespace kwal
