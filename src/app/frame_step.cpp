#include "app/frame_step.h"

#include "app/xb_application.h"

namespace kwal {

// Without the pacer every step is one update, run as fast as the loop spins.
void RunFrameStep(CXBApplication& app) { static_cast<void>(app.Update()); }

}  // namespace kwal
