#pragma once
// STAND-IN for the screen sheets' texture requests and the sprite put until
// the 2D layer lands: no sheet, no sprite bank; every call only reports
// itself. The 2D layer replaces this file; its callers stay.

namespace kwal {

// `ServiceTextureRequests`: serves up to 10 deferred sheet-texture requests
// (first step of every game frame).
void ServiceTextureRequests();

// The sprite put, queued: sprite `sprite` of the sprite banks with the anchor
// flags at (x, y) and depth, scale 1 and alpha 1.
void PutSprite(int sprite, int anchor_flags, float x, float y, float depth);

}  // namespace kwal
