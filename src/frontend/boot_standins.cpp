// STAND-IN: see boot_standins.h.
#include "frontend/boot_standins.h"

#include "app/models/model_resets.h"
#include "engine/standin_trace.h"

namespace kwal {

std::int32_t ResetPlayState() {
  NoteStandInCall("ResetPlayState");
  return ResetGameSubsystems();
}

}  // namespace kwal
