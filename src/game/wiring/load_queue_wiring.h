#pragma once
// Connects the load-request queue to the services it calls outside the
// engine: the audio kit's server step, the pacer's lag reset, the archive
// layer's read-error flag, and the game record's stage number, play mode and
// model substitution table for the requests of the player characters; the
// handlers of the pack and camera-path loaders; and the frame pacer to the
// queue, whose steps fill the pacer's waits.

namespace kwal {

void WireLoadQueue();

}  // namespace kwal
