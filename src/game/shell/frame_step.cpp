#include "game/shell/frame_step.h"

#include "app/shell/xb_application.h"
#include "app/sound/sound_manager.h"
#include "engine/frame_pacer.h"

namespace kwal {

void RunFrameStep(CXBApplication& app) {
  GetFramePacer().StepFrame([&app] {
    static_cast<void>(app.Update());
    // The update's sixtieth of a second passes for a frame-clocked output.
    StepSoundClock();
  });
}

}  // namespace kwal
