/*
 * Declares CameraFrame, which engine/clock.cpp calls, and itself includes engine/clock.h.
 */
#pragma once

#include "engine/clock.h"

int CameraFrame();
