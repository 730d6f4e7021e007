/*
 * Gives the typing, camera and display layers their access to the running stage, as pointers and
 * functions they consult later.
 */
#include "game/wiring/stage_play_wiring.h"

#include "game/wiring/hud_mode_wiring.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/tutorial/keyboard_task.h"
#include "render3d/camera_view.h"
#include "stage/camera/camera_task.h"
#include "stage/play/stage_build.h"
#include "stage/presentation/presentation_tasks.h"
#include "stage/route/selection_spawns.h"
#include "stage/side_record.h"
#include "stage/word_box_view.h"
#include "typing/play_sides.h"

namespace kwal {

void InstallStagePlay() {
  // The book is passed by address, so the typing core works on the same side records as the stage
  // play, not on a copy.
  SetPlaySides(&GetSideRecordBook());
  InstallWordBoxView();
  SetWordBoxGuideViewportFunction(&SetKeyboardViewport);
  SetDrillAnswerTimeFunction(&RunningDrillAnswerFrames);
  SetStageTaskCreator(StageBuildStep::kKeyboardGuide, &CreateStageKeyboardGuide);
  InstallPresentationSpawns();
  InstallSelectionSpawns();
  InstallStageCameraView();
  InstallHudModeSource();
}

void InstallStageCameraView() {
  // Holds functions, not values, so each query reads the camera as it is at that moment.
  CameraViewQueries queries;
  queries.position = &GetCameraPos;
  queries.camera_to_world = &GetCameraToWorldMatrix;
  SetCameraViewQueries(queries);
}

}  // namespace kwal
