/*
 * Keeps both flags in one static object; a reset with scene 7 raises attract_play, and another
 * scene lowers it.
 */
#include "modes/mode_scene_flags.h"

namespace kwal {
namespace {

constexpr int kAttractPlayScene = 7;

}  // namespace

ModeSceneFlags& GetModeSceneFlags() {
  static ModeSceneFlags flags;
  return flags;
}

void ResetModeSceneFlags(int scene) {
  ModeSceneFlags& flags = GetModeSceneFlags();
  flags.mode_flag = false;
  flags.attract_play = scene == kAttractPlayScene;
}

}  // namespace kwal
