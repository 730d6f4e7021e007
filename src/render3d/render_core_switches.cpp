/*
 * Defines the switches, all starting at 0, so each special drawing mode is off until set.
 */
#include "render3d/render_core_switches.h"

namespace kwal {

uint8_t KzOverlayDraw = 0;
uint8_t KzDeferModels = 0;
uint8_t KzForceModelBlend = 0;
uint8_t KzSecondPass = 0;
uint8_t KzPointSample2D = 0;
uint8_t KzUseDeviceBuffers = 0;

}  // namespace kwal
