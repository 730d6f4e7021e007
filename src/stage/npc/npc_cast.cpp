// Which model set and character a placed NPC gets, the live NPC table and
// the spawner of spawn kind 1.
#include <array>

#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/npc/npc_live_table.h"
#include "stage/npc/npc_task.h"

namespace kwal {
namespace {

constexpr std::uint8_t kGuestSlot = 4;

std::array<NpcTask*, kLiveNpcCount> g_live_npcs{};

// The model set of a cast row (the low byte of its second int).
std::uint8_t CastRowModelSet(int row) {
  return static_cast<std::uint8_t>(GetUserData().model_substitution[row].replacement_bank.get() & 0xFF);
}

bool HasSavedProfile() { return GetPlayerSlot() < kGuestSlot; }

std::int16_t ProfileCharacter() {
  return HasSavedProfile() ? static_cast<std::int16_t>(GetPlayerData(GetPlayerSlot()).profile_values[1].get())
                           : std::int16_t{1};
}

// The player's character: the clone's in play against an active clone,
// else the saved profile's, else 1.
std::int16_t PlayerCharacter() {
  if (IsCloneEnabled() && IsCloneActive()) {
    if (const CloneRecord* clone = GetCurrentCloneRecord(GetSelectedCloneIndex())) {
      return static_cast<std::int16_t>(CloneCharacter(*clone));
    }
  }
  return ProfileCharacter();
}

}  // namespace

NpcCast ChooseNpcCast(std::uint8_t sub_type) {
  const int stage = GetStageNumber();
  const int scene = GetStagePosition().event_scene;
  switch (sub_type) {
    case '1':
      return {CastRowModelSet(0), ProfileCharacter()};
    case '3':
    case '7':
    case '8':
      return {sub_type, static_cast<std::int16_t>(stage == 0 ? 1 : 0)};
    case '4': {
      const bool player = stage == 7 || stage < 5 || scene < 2;
      return {CastRowModelSet(1), player ? PlayerCharacter() : std::int16_t{0}};
    }
    case '5':
      if (stage >= 5 && scene >= 2) return {CastRowModelSet(2), PlayerCharacter()};
      return {sub_type, 0};
    default:
      return {sub_type, 0};
  }
}

NpcTask* CreateNpcTask(std::span<const std::uint8_t> record) {
  if (record.size() < kPlacementRecordHeaderSize) {
    platform::LogError("KZ_ERROR: an NPC's placement record is shorter than its head; no NPC");
    return nullptr;
  }
  const NpcCast cast = ChooseNpcCast(record[1]);
  // The choice stays in the record: a later spawn from it keeps this model
  // set. The record is a writable copy (the loaded event file, or the
  // caller's own template).
  const_cast<std::uint8_t&>(record[1]) = cast.model_set;
  NpcTask* npc = SpawnTask<NpcTask>(record);
  if (npc == nullptr) return nullptr;
  npc->character = cast.character;
  static_cast<void>(EnterLiveNpcTable(npc));
  platform::LogInfo("npc: model set %d, character %d", cast.model_set, cast.character);
  return npc;
}

bool EnterLiveNpcTable(NpcTask* npc) {
  for (NpcTask*& entry : g_live_npcs) {
    if (entry == nullptr) {
      entry = npc;
      return true;
    }
  }
  return false;
}

void LeaveLiveNpcTable(const NpcTask* npc) {
  for (NpcTask*& entry : g_live_npcs) {
    if (entry == npc) entry = nullptr;
  }
}

NpcTask* GetLiveNpc(int index) {
  return index >= 0 && index < kLiveNpcCount ? g_live_npcs[static_cast<std::size_t>(index)] : nullptr;
}

int CountLiveNpcs() {
  int count = 0;
  for (const NpcTask* entry : g_live_npcs) count += entry != nullptr ? 1 : 0;
  return count;
}

void SpawnNpcTask(std::span<const std::uint8_t> record) { static_cast<void>(CreateNpcTask(record)); }

}  // namespace kwal
