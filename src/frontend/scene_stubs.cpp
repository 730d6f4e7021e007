// STAND-IN scenes of the front end until they land.
#include "app/scenes/scene_stub.h"
#include "frontend/scene_entries.h"

namespace kwal {

SceneFrameFunction InitVsBossSelectScene() { return StartStubScene(); }

}  // namespace kwal
