#pragma once
// F8 in the game frame: the clone opponent's character.

namespace kwal {

// `CycleCloneCharacter`: when F8 has just gone down and a clone opponent
// exists, gives it the next of the eight clone characters.
void CycleCloneCharacter();

}  // namespace kwal
