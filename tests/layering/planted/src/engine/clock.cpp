/*
 * Ticks returns the stage's CameraFrame, so engine code here depends on stage.
 */
#include "engine/clock.h"

#include "stage/camera.h"

int Ticks() { return CameraFrame(); }
