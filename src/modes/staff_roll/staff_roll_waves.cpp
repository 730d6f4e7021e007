/*
 * Builds enemy placement records in memory and passes them to the enemy factory, one enemy for
 * each wave index. Every index owns a static buffer, so its record outlives the call, and spawning
 * the same index again rewrites that buffer. Callers normally go through a replaceable function
 * pointer that falls back to the table here.
 */
#include "modes/staff_roll/staff_roll_waves.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "enemy/kinds/enemy_factory.h"
#include "platform/log.h"

namespace kwal {
namespace {

// A plain zombie (kind 7, body 16) walking up to the camera, as the
// stage's own placement records have it: the parameter block's word-box
// setting, then its command list.
constexpr std::size_t kRecordBytes = 1040;
constexpr std::uint8_t kEnemyKind = 7;
constexpr std::uint8_t kZombieBody = 16;
constexpr std::int16_t kParameterBlock[] = {1132, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
constexpr std::int16_t kCommands[] = {48, 0, 14, 20, -1};

struct WavePlace {
  float x, y, z;
};
// The row number is the wave index. A row left out would be zero-filled and put its enemy at the
// origin.
constexpr WavePlace kPlaces[kStaffRollWaveCount] = {
    {-12.0f, 0.0f, -110.0f}, {12.0f, 0.0f, -110.0f}, {0.0f, 0.0f, -120.0f}, {-18.0f, 0.0f, -115.0f},
    {18.0f, 0.0f, -115.0f},  {-6.0f, 0.0f, -125.0f}, {6.0f, 0.0f, -125.0f}, {0.0f, 0.0f, -105.0f},
};

StaffRollWaveSpawner g_spawner = nullptr;

// The enemies read their record for as long as they live.
std::array<std::array<std::uint8_t, kRecordBytes>, kStaffRollWaveCount> g_records{};

// Copying bytes keeps the write valid at any offset, aligned or not, in the machine's own byte
// order.
void Put16(std::array<std::uint8_t, kRecordBytes>& record, std::size_t at, std::int16_t value) {
  std::memcpy(record.data() + at, &value, sizeof value);
}

void PutFloat(std::array<std::uint8_t, kRecordBytes>& record, std::size_t at, float value) {
  std::memcpy(record.data() + at, &value, sizeof value);
}

}  // namespace

void SpawnStaffRollWave(int index) {
  if (index < 0 || index >= kStaffRollWaveCount) {
    platform::LogDebug("staff roll: no wave %d in the placement table", index);
    return;
  }
  std::array<std::uint8_t, kRecordBytes>& record = g_records[static_cast<std::size_t>(index)];
  // The fill wipes what an earlier spawn left and makes every 16-bit word not written below read
  // as -1, the value that also ends the command list.
  record.fill(0xFF);
  record[0] = kEnemyKind;
  record[1] = kZombieBody;
  // The three angles at bytes 2, 4 and 6 need explicit zeros, since the fill would leave them at
  // -1.
  for (std::size_t angle = 0; angle < 3; ++angle) Put16(record, 2 + 2 * angle, 0);
  const WavePlace& place = kPlaces[index];
  PutFloat(record, 8, place.x);
  PutFloat(record, 12, place.y);
  PutFloat(record, 16, place.z);
  // The 12 parameter words take bytes 20 to 43 and the commands follow at 44 to 53, so a change in
  // the block's length moves the command list.
  std::size_t at = 20;
  for (std::int16_t word : kParameterBlock) {
    Put16(record, at, word);
    at += 2;
  }
  for (std::int16_t word : kCommands) {
    Put16(record, at, word);
    at += 2;
  }
  CreateEnemyOfKind(record);
}

void SetStaffRollWaveSpawner(StaffRollWaveSpawner spawner) { g_spawner = spawner; }

void SpawnStaffRollWaveThroughSpawner(int index) {
  // Chosen on each call, so a newly set spawner applies from the next wave.
  if (g_spawner != nullptr) {
    g_spawner(index);
  } else {
    SpawnStaffRollWave(index);
  }
}

}  // namespace kwal
