#include "game/shell/frame_step.h"

#include "app/shell/xb_application.h"
#include "engine/frame_pacer.h"

namespace kwal {

void RunFrameStep(CXBApplication& app) {
  GetFramePacer().StepFrame([&app] { static_cast<void>(app.Update()); });
}

}  // namespace kwal
