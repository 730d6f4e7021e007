#pragma once
// What each stage's set-up clears for the sides: the bonus notices' rings
// and repeat counts, and the side a rescue kept from the keyboard.

namespace kwal {

void ResetStageSideNotices();

}  // namespace kwal
