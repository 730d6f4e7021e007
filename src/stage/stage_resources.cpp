#include "stage/stage_resources.h"

#include "app/loading/pack_loaders.h"
#include "stage/camera/camera_paths.h"

namespace kwal {

void ResetStageResources() {
  ResetDynBankLoader();
  ResetFcvBankLoader();
  ResetCameraPaths();
  ResetColliBankLoader();
}

}  // namespace kwal
