// STAND-IN scenes of the player profile screens until they land.
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_stub.h"
#include "engine/standin_trace.h"
#include "gamestate/player_slot.h"
#include "platform/log.h"
#include "profile/scene_entries.h"

namespace kwal {
namespace {

constexpr int kPlayerModeSelectScene = 26;

}  // namespace

// STAND-IN for the profile status screen and the navigator's advice after
// it: a chosen profile goes on to the profile mode select.
SceneFrameFunction InitPlayerStatusScene() {
  NoteStandInCall("PlayerStatusTask");
  platform::LogInfo("player status: a stand-in; on to scene 26 with slot %d", GetPlayerSlot());
  RequestScene(kPlayerModeSelectScene);
  return StartStubScene();
}

SceneFrameFunction InitPlayerInfoScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerAdviceScene() { return StartStubScene(); }

}  // namespace kwal
