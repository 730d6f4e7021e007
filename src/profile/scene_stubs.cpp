// STAND-IN scenes of the player profile screens until they land.
#include "app/scenes/scene_stub.h"
#include "profile/scene_entries.h"

namespace kwal {

SceneFrameFunction InitPlayerSelectScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerCreateScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerStatusScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerModeSelectScene() { return StartStubScene(); }
SceneFrameFunction InitQuickGameScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerInfoScene() { return StartStubScene(); }
SceneFrameFunction InitPlayerAdviceScene() { return StartStubScene(); }

}  // namespace kwal
