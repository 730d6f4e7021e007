#pragma once
// F8 in the game frame: the clone opponent's DNA type.

namespace kwal {

// `CycleCloneCharacter`: when F8 has just gone down and a clone opponent
// runs, gives it the next of the eight DNA types 42 to 49.
void CycleCloneCharacter();

}  // namespace kwal
