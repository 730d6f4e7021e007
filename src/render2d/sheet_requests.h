#pragma once
// The deferred texture requests of the screen sheets: a screen about to be
// shown asks for its textures a few frames ahead, and the game frame loads
// at most ten of them per frame, so that warming a screen never stalls one.
// Pending requests are kept per slot (the address of a sheet's texture
// handle) and served in ascending slot-address order.

#include <cstddef>
#include <string_view>

#include "render3d/texture.h"

namespace kwal {

inline constexpr int kTextureRequestsPerFrame = 10;

// `RequestSheetTexture`: nothing for a null slot, a slot that holds a
// texture, or a slot already pending; otherwise remembers copies of both names.
void RequestSheetTexture(std::string_view archive, KzTexture** slot, std::string_view texture_name);

// `ServiceTextureRequests`: once per game frame, before input is read. Loads
// up to ten pending slots that are still empty; every entry taken is dropped,
// loaded or not (a failed load leaves the slot empty for the next request).
void ServiceTextureRequests();

// `ClearTextureRequests`: drops every pending request of every sheet.
void ClearTextureRequests();

size_t PendingTextureRequestCount();

}  // namespace kwal
