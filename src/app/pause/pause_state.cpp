/*
 * Owns the one pause block and the small operations on it. ResetPause brings the block, the
 * game-state stack, the sound and the textures back to their starting state together, while the
 * other functions change or read single flags. The draw flag is derived from two others, so it
 * follows a change only at the next UpdatePauseDrawFlag.
 */
#include "app/pause/pause_state.h"

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "gamestate/play_kind.h"

namespace kwal {
namespace {

constexpr std::uint8_t kPauseCooldownFrames = 2;
constexpr std::int32_t kPlayKindAttractDemo = 10;
// An empty scene number that still counts as part of the attract loop.
constexpr int kSceneSeven = 7;

PauseBlock g_pause;

}  // namespace

PauseBlock& GetPauseBlock() { return g_pause; }

void ResetPause() {
  ClearGameStateStack();
  g_pause.cooldown = kPauseCooldownFrames;
  g_pause.allowed = true;
  // Runs even if no pause was open.
  ResumeSoundAfterPause();
  g_pause.paused = false;
  g_pause.read_error_stop = false;
  g_pause.menu_cursor = kMenuContinue;
  g_pause.confirmation_cursor = kAnswerNo;
  g_pause.confirmation_shown = false;
  for (int side = 0; side < 2; ++side) {
    g_pause.pad_lost[side] = false;
    g_pause.menu_owner[side] = false;
    g_pause.confirmation_open[side] = false;
  }
  LoadPauseTextures();
  g_pause.forced_close = false;
}

void AllowPause() { g_pause.allowed = true; }

void DisallowPause() { g_pause.allowed = false; }

bool IsPaused() { return g_pause.paused; }

void UpdatePauseDrawFlag() { g_pause.draw = g_pause.paused || g_pause.read_error_stop; }

bool IsAttractDemo() {
  const int scene = GetCurrentScene();
  if (scene == kSceneAttract || scene == kSceneDemonstration || scene == kSceneSeven) return true;
  // Play kind 10 counts only in stage play; a value left over in another scene is ignored.
  return scene == kSceneStagePlay && GetPlayKind() == kPlayKindAttractDemo;
}

void LowerPauseCooldown() {
  // The counter is unsigned, so lowering it at 0 would wrap to 255.
  if (g_pause.cooldown > 0) --g_pause.cooldown;
}

void HoldSoundForPause() {
  PauseBgm(1);
  PauseVoice(1, 0);
  PauseVoice(1, 1);
  MuteOrRestoreSeBuffers(1);
}

void ResumeSoundAfterPause() {
  PauseBgm(0);
  PauseVoice(0, 0);
  PauseVoice(0, 1);
  MuteOrRestoreSeBuffers(0);
}

}  // namespace kwal
