#pragma once
// STAND-IN for the drill and word-quiz selection screens of the profile mode
// select's game modes ring, not built yet: deciding on one is refused with
// sound 6 and the ring stays. The mode screens replace this file as they
// land.

namespace kwal {

void RefuseUnbuiltModeSelectEntry(int entry);

}  // namespace kwal
