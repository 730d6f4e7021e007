// STAND-IN network-event scene until it lands.
#include "app/scenes/scene_stub.h"
#include "net/scene_entries.h"

namespace kwal {

SceneFrameFunction InitNeteventScene() { return StartStubScene(); }

}  // namespace kwal
