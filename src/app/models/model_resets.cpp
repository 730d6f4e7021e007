/*
 * Gathers the loaders' start-up wiring, the scene-change reset and the shutdown release into three
 * entry points, each a fixed run of calls into the bank, body, motion and shape code, with no
 * state kept here.
 */
#include "app/models/model_resets.h"

#include "app/models/body_loader.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/motion/motion_banks.h"
#include "app/shapes/shape_models.h"
#include "render3d/render_core.h"

namespace kwal {

void ResetModelStageResources() {
  ResetMotionBanks();
  ReleaseAllShapeData();
  ReloadCommonBodyTextures();
}

void ReleaseLoadedModelData() {
  ResetModelBankLoader();
  ReleaseAllModels();
  ResetBodyLoader();
  ResetMotionBanks();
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
