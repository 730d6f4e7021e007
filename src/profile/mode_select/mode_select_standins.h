#pragma once
// STAND-IN for the profile mode select's entries whose screens are not built
// yet (the game modes ring, the personal data, the typing practice ring and
// the options): deciding on one is refused with sound 6 and nothing else
// happens. The profile screens replace this file as those screens land.

namespace kwal {

void RefuseUnbuiltModeSelectEntry(int entry);

}  // namespace kwal
