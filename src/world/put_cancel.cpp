/*
 * Any nonzero skip_in_progress counts as a cancel frame.
 */
#include "world/put_cancel.h"

#include "stage/event/event_script_state.h"

namespace kwal {

bool IsEventCancelFrame() { return GetEventSkipState().skip_in_progress != 0; }

}  // namespace kwal
