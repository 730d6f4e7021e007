/*
 * Defines the one shared overlay flag, which starts lowered at 0.
 */
#include "render3d/overlay_draw_flag.h"

namespace kwal {

std::uint8_t OverlayDrawFlag = 0;

}  // namespace kwal
