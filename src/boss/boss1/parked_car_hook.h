#pragma once
// The parked cars of the first boss's route 6 react to flags of stage play
// that the boss raises as it knocks into them. The cars are scripted props of
// the stage world; the shell points this hook at them.

namespace kwal {

using ParkedCarFlagHook = void (*)(int car_flag);

// Raises parked-car flag 1 to 4.
void RaiseParkedCarFlag(int car_flag);
// Null puts the stand-in back.
void SetParkedCarFlagHook(ParkedCarFlagHook hook);

}  // namespace kwal
