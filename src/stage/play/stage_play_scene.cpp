#include "stage/play/stage_play_scene.h"

#include "app/scenes/scene_machine.h"
#include "stage/play/stage_build.h"
#include "stage/scene_entries.h"
#include "stage/stage_play_globals.h"

namespace kwal {

// The scene starts in play state 0, which builds the stage in its first frame.
SceneFrameFunction InitStagePlayScene() {
  PlayState& play = GetPlayState();
  play.state = kPlayStateStart;
  play.frame_counter = 0;
  SetSceneRootList(nullptr);
  return &StagePlayFrame;
}

}  // namespace kwal
