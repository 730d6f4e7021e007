// STAND-IN: see boot_standins.h.
#include "frontend/boot_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

std::int32_t ResetPlayState() {
  NoteStandInCall("ResetPlayState");
  return -1;
}

}  // namespace kwal
