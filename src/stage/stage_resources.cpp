/*
 * Chains the resets of the separate loaders into two entry points. The boot reset runs the model
 * table, model banks and bodies first, then goes through the same stage reset that scene changes
 * use, and finishes within one call.
 */
#include "stage/stage_resources.h"

#include "app/loading/pack_loaders.h"
#include "app/models/body_loader.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/models/model_resets.h"
#include "stage/camera/camera_paths.h"

namespace kwal {

void ResetStageResources() {
  ResetDynBankLoader();
  ResetFcvBankLoader();
  ResetCameraPaths();
  ResetColliBankLoader();
  ResetModelStageResources();
}

std::int32_t ResetGameSubsystems() {
  InitModelGroupTable();
  ResetModelBankLoader();
  ResetBodyLoader();
  ResetStageResources();
  return -1;
}

}  // namespace kwal
