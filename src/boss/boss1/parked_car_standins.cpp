// STAND-IN for the parked-car props until they land: a raised flag is only
// reported. The shell installs the props' own flag setter with
// SetParkedCarFlagHook.
#include "boss/boss1/parked_car_hook.h"
#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {
namespace {

void StandInParkedCarFlag(int car_flag) {
  NoteStandInCall("SetParkedCarFlag");
  platform::LogDebug("parked-car flag %d: SetParkedCarFlag is a stand-in; no car reacts", car_flag);
}

ParkedCarFlagHook g_hook = &StandInParkedCarFlag;

}  // namespace

void RaiseParkedCarFlag(int car_flag) { g_hook(car_flag); }

void SetParkedCarFlagHook(ParkedCarFlagHook hook) { g_hook = hook != nullptr ? hook : &StandInParkedCarFlag; }

}  // namespace kwal
