#include "app/models/stage_resources.h"

#include "app/models/body_loader.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/motion/motion_banks.h"
#include "engine/standin_trace.h"
#include "render3d/render_core.h"

namespace kwal {

void ResetStageResources() {
  // STAND-IN: the collision, dynamic-model and effect packs, the camera paths
  // and the shape data are not loaded yet; their resets land with them.
  NoteStandInCall("ResetStageResources");
  ResetMotionBanks();
  ReloadCommonBodyTextures();
}

int32_t ResetGameSubsystems() {
  InitModelGroupTable();
  ResetModelBankLoader();
  ResetBodyLoader();
  ResetStageResources();
  return -1;
}

void InitModelLoaders() {
  KzInstallAllocators();
  InitModelGroupTable();
  InitMotionTables();
  RegisterModelBankHandlers();
  RegisterBodyHandlers();
  RegisterMotionBankHandlers();
}

}  // namespace kwal
