// STAND-IN: see stage_scene_standins.h.
#include "modes/stage_scene_standins.h"

#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {

// Leaves only a trace entry and a debug line, so a caller gets no task to wait for.
void CreateStageSceneStandIn(std::int32_t sub_code) {
  NoteStandInCall("CreateStageSceneTask");
  platform::LogDebug("stage-scene sub-code %d is a stand-in; nothing spawned", sub_code);
}

}  // namespace kwal
