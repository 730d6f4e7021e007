// STAND-IN scenes of the game modes until they land.
#include "app/scenes/scene_stub.h"
#include "modes/scene_entries.h"

namespace kwal {

SceneFrameFunction InitTutorialScene() { return StartStubScene(); }

}  // namespace kwal
