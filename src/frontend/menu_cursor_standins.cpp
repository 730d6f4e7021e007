/*
 * Serves the menu cursor's pad and scene requests through other services: newly pressed keys
 * become pad bits by way of kPadKeys, and scene changes go through the record services' host. Each
 * ReturnTo function clears its range of game variables and plays the sound before it requests the
 * scene.
 */
#include "frontend/menu_cursor_standins.h"

#include "app/keyboard_channels.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_ids.h"
#include "platform/input/dik_codes.h"

namespace kwal::menu_cursor_standin {
namespace {

struct PadKey {
  std::uint8_t key_code;
  std::uint32_t pad_bit;
};

constexpr PadKey kPadKeys[] = {
    {platform::dik::kUp, 0x8000},     {platform::dik::kDown, 0x4000},   {platform::dik::kLeft, 0x1000},
    {platform::dik::kRight, 0x2000},  {platform::dik::kReturn, 0x0400}, {platform::dik::kEscape, 0x0800},
    {platform::dik::kPause, 0x10000},
};

constexpr int kMainMenuScene = 2;
constexpr int kPlayerModeSelectScene = 26;
constexpr int kLessonScene = 30;
constexpr int kBackOutSound = 2;

// Both ends are included; with `first` above `last` nothing is cleared.
void ClearGameVars(std::int32_t first, std::int32_t last) {
  for (std::int32_t key = first; key <= last; ++key) SetGameVar(key, kGameVarAbsent);
}

}  // namespace

bool IsPlayerButtonPressed(int player, std::uint32_t bits) {
  if (player < 0 || player >= kInputChannelCount) return false;
  // One matching bit is enough: Return gives 0x0400, so a query for 0x0401 is true. Bits without a
  // table row, such as 0x0001, are never reported.
  std::uint32_t pressed = 0;
  for (const PadKey& key : kPadKeys) {
    if (GetKeyPressed(player, key.key_code) != 0) pressed |= key.pad_bit;
  }
  return (pressed & bits) != 0;
}

int CurrentScene() { return GetRecordServicesHost().CurrentScene(); }

void ReturnToMainMenu() {
  ClearGameVars(1, 4);
  ClearGameVars(19, 20);
  SelectPlayerSlot(kGuestSlot);
  PlaySoundId(kBackOutSound);
  GetRecordServicesHost().RequestScene(kMainMenuScene);
}

void ReturnToPlayerModeSelect() {
  ClearGameVars(4, 18);
  PlaySoundId(kBackOutSound);
  GetRecordServicesHost().RequestScene(kPlayerModeSelectScene);
}

void ReturnToLessonStart() {
  // Variables 4 to 15 are left alone here, unlike in ReturnToPlayerModeSelect.
  ClearGameVars(16, 18);
  PlaySoundId(kBackOutSound);
  GetRecordServicesHost().RequestScene(kLessonScene);
}

}  // namespace kwal::menu_cursor_standin
