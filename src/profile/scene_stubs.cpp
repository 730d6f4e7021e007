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

// STAND-IN for the profile selection: the main menu's personal data leads
// on to the profile mode select as the guest.
SceneFrameFunction InitPlayerSelectScene() {
  NoteStandInCall("PlayerSelectTask");
  platform::LogInfo("player selection: a stand-in; on to scene 26 as the guest");
  SelectPlayerSlot(kGuestSlot);
  RequestScene(kPlayerModeSelectScene);
  return StartStubScene();
}

SceneFrameFunction InitPlayerCreateScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerStatusScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerInfoScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerAdviceScene() { return StartStubScene(); }

}  // namespace kwal
