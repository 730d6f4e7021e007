// STAND-IN scenes of the game modes until they land.
#include "app/scenes/scene_stub.h"
#include "modes/scene_entries.h"

namespace kwal {

SceneFrameFunction InitDemonstrationScene() { return StartStubScene(); }
SceneFrameFunction InitResultScene() { return StartStubScene(); }

}  // namespace kwal
