#include "stage/stage_resources.h"

#include "app/loading/pack_loaders.h"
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

}  // namespace kwal
