#pragma once
// STAND-IN for the screen sheets' texture requests until the sheets land;
// the call only reports itself. The 2D layer replaces this file; its callers stay.

namespace kwal {

// `ServiceTextureRequests`: serves up to 10 deferred sheet-texture requests
// (first step of every game frame).
void ServiceTextureRequests();

}  // namespace kwal
