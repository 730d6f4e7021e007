// STAND-IN stage-play scene until it lands.
#include "app/scene_stub.h"
#include "stage/scene_entries.h"

namespace kwal {

SceneFrameFunction InitStagePlayScene() { return StartStubScene(); }

}  // namespace kwal
