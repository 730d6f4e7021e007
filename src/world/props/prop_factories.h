#pragma once
// The factories of the scripted props' put kinds (33 to 36 and 40 to 50):
// each creates its object as a child of the running task (the event
// controller) at the end of its list; a full task heap creates nothing.

namespace kwal {

// Installs the factories into the stage-layout dispatcher.
void InstallStageProps();

}  // namespace kwal
