// STAND-IN scenes of the player profile screens until they land.
#include "app/scenes/scene_stub.h"
#include "profile/scene_entries.h"

namespace kwal {

SceneFrameFunction InitPlayerInfoScene() { return StartStubScene(); }

}  // namespace kwal
