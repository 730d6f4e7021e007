/*
 * Resets game variables to -1, plays the back sound and requests the target scene for screens that
 * step back, and picks the scene that follows play. The requests are only recorded, so the calling
 * screen keeps running until the scene change takes them, and a later request replaces an earlier
 * one. The Alt shortcuts only report the keys; acting on them is up to the caller.
 */
#include "app/scenes/scene_returns.h"

#include <initializer_list>

#include "app/input/keyboard_channels.h"
#include "app/input/pads.h"
#include "app/scenes/scene_machine.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/sound_ids.h"
#include "platform/input/dik_codes.h"

namespace kwal {

bool g_backup_done = false;

namespace {

constexpr int kSoundIdBack = 2;

void SetGameVarsToNone(std::initializer_list<int> keys) {
  for (int key : keys) SetGameVar(key, -1);
}

bool IsAltWithKeyPressed(int key_code) {
  // Alt is tested as held but the key as just pressed, so holding both down reports once, and
  // pressing Alt after the key reports nothing.
  const bool alt_held = ((GetKeyHeld(0, platform::dik::kLeftAlt) | GetKeyHeld(0, platform::dik::kRightAlt)) &
                         platform::kKeyDownBit) != 0;
  return alt_held && (GetKeyPressed(0, key_code) & platform::kKeyDownBit) != 0;
}

}  // namespace

void ReturnToMainMenu() {
  SetGameVarsToNone({4, 19, 20, 1, 2, 3});
  SelectPlayerSlot(kGuestSlot);
  PlaySoundId(kSoundIdBack);
  RequestScene(kSceneMainMenu);
}

void ReturnToPlayerModeSelect() {
  for (int key = 5; key <= 18; ++key) SetGameVar(key, -1);
  SetGameVar(4, -1);
  PlaySoundId(kSoundIdBack);
  RequestScene(kScenePlayerModeSelect);
}

void ReturnToTutorialMenu() {
  SetGameVarsToNone({16, 17, 18});
  PlaySoundId(kSoundIdBack);
  RequestScene(kSceneLessons);
}

void RequestSceneAfterPlay() {
  // The backup check comes first: even with a light gun on player 0, scene 1 is requested until
  // g_backup_done is set.
  if (!g_backup_done) {
    RequestScene(kSceneBackupCheck);
  } else if (IsGunPad(GetPlayerPad(0))) {
    RequestScene(kSceneGunAdjust);
  } else {
    RequestScene(kSceneMainMenu);
  }
}

bool IsAltF2Pressed() { return IsAltWithKeyPressed(platform::dik::kF2); }

bool IsAltF3Pressed() { return IsAltWithKeyPressed(platform::dik::kF3); }

}  // namespace kwal
