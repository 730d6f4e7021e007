// STAND-IN: see boot_standins.h.
#include "frontend/boot_standins.h"

#include "engine/standin_trace.h"
#include "stage/stage_resources.h"

namespace kwal {

std::int32_t ResetPlayState() {
  NoteStandInCall("ResetPlayState");
  return ResetGameSubsystems();
}

}  // namespace kwal
