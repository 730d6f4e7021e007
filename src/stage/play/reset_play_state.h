#pragma once
// `ResetPlayState`: the boot's reset of everything a play leaves behind: the
// stage data loaders and stage resources, the play log, both sides' records
// (out of play, every counter 0), the play globals and the pause. It
// finishes at once.

#include <cstdint>

namespace kwal {

// -1: finished.
std::int32_t ResetPlayState();

}  // namespace kwal
