/*
 * Turns an entry of the event file into a spawned object through a table of functions indexed by
 * kind. spawnEventObject follows the entry to its record, asks the spawn limit, passes the record
 * through the spawn hook, and hands the resulting bytes to the function installed for their first
 * byte. The table starts with the stage play's own spawners, and SetSpawner replaces them one kind
 * at a time.
 */
#include "stage/event/spawn_table.h"

#include <array>
#include <optional>
#include <string>

#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_image.h"
#include "stage/event/event_interpreter.h"
#include "stage/npc/npc_task.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr int kSpawnKindSkip = 15;
constexpr int kSpawnKindFade = 16;

// The stage play's own spawners; every other kind's subsystem installs its
// own, and a kind left without one spawns nothing and says so.
std::array<Spawner, kSpawnKindCount> MakeDefaultSpawners() {
  std::array<Spawner, kSpawnKindCount> spawners{};
  spawners[kSpawnKindNpc] = &SpawnNpcTask;
  spawners[kSpawnKindSkip] = &CreateEvtCancelTask;
  spawners[kSpawnKindFade] = &CreateFadeTask;
  return spawners;
}

std::array<Spawner, kSpawnKindCount> g_spawners = MakeDefaultSpawners();

bool IsSpawnKind(int kind) { return kind >= 1 && kind < kSpawnKindCount; }

// Stages whose scripts place more enemies than the word-target limit: the
// drill stages, the ending, and three stages of their own.
bool HasNoSpawnLimit(int stage) {
  return stage == 7 || stage == 19 || stage == 77 || (stage >= 20 && stage <= 35);
}

bool IsLimitedKind(int kind) {
  return kind == kSpawnKindBatSwarm || kind == kSpawnKindEnemy || kind == kSpawnKindAphids ||
         kind == kSpawnKindFlock;
}

}  // namespace

void SetSpawner(int kind, Spawner spawner) {
  if (!IsSpawnKind(kind)) return;
  // Null puts the default back: kinds 1, 15 and 16 get the stage play's spawner again, and the
  // other kinds become empty.
  g_spawners[kind] = spawner != nullptr ? spawner : MakeDefaultSpawners()[kind];
}

Spawner GetSpawner(int kind) { return IsSpawnKind(kind) ? g_spawners[kind] : nullptr; }

bool SpawnLimitCheck(int kind) {
  if (HasNoSpawnLimit(GetStageNumber()) || !IsLimitedKind(kind)) return true;
  // With a limit of 4, a spawn passes at 3 active enemies and is refused at 4.
  return GetActiveEnemyCount() < GetMaxWordTargets();
}

void spawnEventObject(EventOffset entry) {
  const std::span<const std::uint8_t> image = GetEventImage();
  const std::optional<std::int32_t> offset = ReadImageWord(image, entry);
  if (!offset || *offset < 0 || static_cast<std::size_t>(*offset) >= image.size()) {
    ReportEventFileDamage("the spawn entry at offset " + std::to_string(entry) +
                          " names a record outside the event file");
    return;
  }
  // The limit is judged by the kind byte in the file, before the hook runs, so a refused record
  // never reaches the hook.
  if (!SpawnLimitCheck(image[*offset])) return;
  const std::uint8_t* record = image.data() + *offset;
  auto* filtered = static_cast<const std::uint8_t*>(RunSpawnHook(const_cast<std::uint8_t*>(record)));
  if (filtered == nullptr) return;
  std::span<const std::uint8_t> bytes;
  // A record inside the image keeps everything up to the file's end. One elsewhere carries no
  // length, so the hook's buffer must hold the full fixed size.
  if (filtered >= image.data() && filtered < image.data() + image.size()) {
    bytes = image.subspan(static_cast<std::size_t>(filtered - image.data()));
  } else {
    bytes = std::span<const std::uint8_t>(filtered, kSpawnFilterRecordBytes);
  }
  // Read again, since the hook may have answered with a different record.
  const int kind = bytes[0];
  if (!IsSpawnKind(kind)) {
    platform::LogError("KZ_ERROR: spawn record at offset %d has kind %d, outside 1 to 29; nothing spawned",
                       *offset, kind);
    return;
  }
  if (g_spawners[kind] == nullptr) {
    platform::LogWarning("spawn kind %d has no spawner installed; nothing spawned", kind);
    return;
  }
  g_spawners[kind](bytes);
}

}  // namespace kwal
