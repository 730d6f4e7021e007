/*
 * Declares the engine's Ticks; stage/camera.h includes this header.
 */
#pragma once

int Ticks();
