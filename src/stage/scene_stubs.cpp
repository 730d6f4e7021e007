// STAND-IN stage-play scene until it lands.
#include "app/scenes/scene_stub.h"
#include "stage/scene_entries.h"

namespace kwal {

SceneFrameFunction InitStagePlayScene() { return StartStubScene(); }

}  // namespace kwal
