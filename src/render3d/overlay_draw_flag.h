#pragma once
// `OverlayDrawFlag`: raised while the word boxes and their animations draw
// (outside the stage that shows its boxes inside the scene), so that the 2D
// layer knows the draws belong to the overlay over the 3D view.

#include <cstdint>

namespace kwal {

extern std::uint8_t OverlayDrawFlag;

}  // namespace kwal
