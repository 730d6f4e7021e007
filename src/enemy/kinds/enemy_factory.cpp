/*
 * Turns one placement record into a running enemy task. The sub-type byte selects a row of the
 * kind table, the row's kind selects the class to spawn, and the new enemy's state list is then
 * searched for the row's state name so that the log can confirm the match. A record that is too
 * short or has an unknown sub-type gives a warning and null before anything is spawned.
 */
#include "enemy/kinds/enemy_factory.h"

#include "enemy/enemy_kind_table.h"
#include "enemy/kinds/enemy_athteca.h"
#include "enemy/kinds/enemy_battery.h"
#include "enemy/kinds/enemy_crawlers.h"
#include "enemy/kinds/enemy_kein.h"
#include "enemy/kinds/enemy_acid.h"
#include "enemy/kinds/enemy_fredelic.h"
#include "enemy/kinds/enemy_huw.h"
#include "enemy/kinds/enemy_moliss.h"
#include "enemy/kinds/enemy_pieco.h"
#include "enemy/kinds/enemy_reimond.h"
#include "enemy/kinds/lying_death_kinds.h"
#include "enemy/kinds/enemy_ko_ebitan.h"
#include "enemy/kinds/enemy_rogan_momber.h"
#include "enemy/kinds/fat_zonbi_task.h"
#include "enemy/kinds/zonbi_task.h"
#include "engine/task_system.h"
#include "platform/log.h"

#include <string_view>

namespace kwal {
namespace {

// A record needs at least two bytes to pass the size check, since this is an index and not a
// length.
constexpr std::size_t kSubTypeOffset = 1;

// Each class receives the whole record, not just the sub-type. A kind that matches no case leaves
// the switch and gives null; with no default label, a compiler's switch warning can point at an
// enumerator that was left out.
EneHuman* SpawnKind(const EnemyKindRow& row, std::span<const std::uint8_t> record) {
  switch (row.kind) {
    case EnemyKindClass::kZonbi:
      return SpawnTask<zonbiTask>(record);
    case EnemyKindClass::kFatZonbi:
      return SpawnTask<FatZonbiTask>(record);
    case EnemyKindClass::kKein:
      return SpawnTask<Enemy_Kein>(record);
    case EnemyKindClass::kAthteca:
      return SpawnTask<Enemy_Athteca>(record);
    case EnemyKindClass::kAthteca2:
      return SpawnTask<Enemy_Athteca2>(record);
    case EnemyKindClass::kMark:
      return SpawnTask<Enemy_Mark>(record);
    case EnemyKindClass::kMoliss:
      return SpawnTask<Enemy_Moliss>(record);
    case EnemyKindClass::kFredelic:
      return SpawnTask<Enemy_Fredelic>(record);
    case EnemyKindClass::kJuly:
      return SpawnTask<Enemy_July>(record);
    case EnemyKindClass::kAcid:
      return SpawnTask<Enemy_Acid>(record);
    case EnemyKindClass::kReimond:
      return SpawnTask<Enemy_Reimond>(record);
    case EnemyKindClass::kPieco:
      return SpawnTask<Enemy_Pieco>(record);
    case EnemyKindClass::kHuw:
      return SpawnTask<Enemy_Huw>(record);
    case EnemyKindClass::kKageo:
      return SpawnTask<Enemy_Kageo>(record);
    case EnemyKindClass::kEbitan:
      return SpawnTask<Enemy_Ebitan>(record);
    case EnemyKindClass::kRoganMomber:
      return SpawnTask<Enemy_RoganMomber>(record);
    case EnemyKindClass::kRoganMomberA:
      return SpawnTask<Enemy_RoganMomberA>(record);
    case EnemyKindClass::kKoEbitan:
      return SpawnTask<Enemy_koEbitan>(record);
    case EnemyKindClass::kBattery:
      return SpawnTask<Enemy_Battery>(record);
  }
  return nullptr;
}

// The log names the control state the new enemy really runs, so a run of
// the game shows which kinds came up as themselves.
void LogOwnState(const EnemyKindRow& row, EneHuman& enemy) {
  for (const TaskState* state = enemy.task_node.first_state; state != nullptr; state = state->next) {
    // The names are compared by content, not by pointer. The null test must come first, because a
    // string_view cannot be built from a null pointer.
    if (state->name != nullptr && std::string_view(state->name) == row.state_name) {
      platform::LogDebug("%s %d: runs %s", row.class_name, enemy.enemy_serial, row.state_name);
      // Stops at the first match; if no state carries the name, the log simply has no such line.
      return;
    }
  }
}

}  // namespace

EneHuman* CreateEnemyOfKind(std::span<const std::uint8_t> record) {
  if (record.size() <= kSubTypeOffset) {
    platform::LogWarning("spawn kind 7: a placement record of %zu bytes has no sub-type; nothing made",
                         record.size());
    return nullptr;
  }
  // The cast makes the byte 0xFF look up sub-type -1 instead of 255.
  const auto sub_type = static_cast<std::int8_t>(record[kSubTypeOffset]);
  const std::optional<EnemyKindRow> row = FindEnemyKind(sub_type);
  if (!row) {
    platform::LogWarning("spawn kind 7: sub-type %d has no enemy kind (0 to 32); nothing made", sub_type);
    return nullptr;
  }
  EneHuman* enemy = SpawnKind(*row, record);
  // The spawn itself can give null, and LogOwnState takes a reference, so it must not be reached
  // then.
  if (enemy != nullptr) LogOwnState(*row, *enemy);
  return enemy;
}

void createEnemyByKind(std::span<const std::uint8_t> record) { CreateEnemyOfKind(record); }

}  // namespace kwal
