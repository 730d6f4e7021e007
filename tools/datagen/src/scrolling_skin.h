#pragma once
// The crawlers whose skin scrolls (the Ebitan's and the koEbitan's bodies)
// draw each mesh in three texture layers: its own texture, a mottle that
// darkens it in blotches, and streaks of ooze added on top. The game slides
// the third layer's coordinates each frame (the enemy effects' texture
// transform, the third stage's), so the ooze runs over the still skin.

#include <cstdint>
#include <string>
#include <vector>

#include "render3d/node_tree.h"

namespace kwal::datagen {

bool HasScrollingSkin(int32_t body);

// The mottle and the ooze, in the body's texture set before the figure's.
std::vector<std::vector<uint8_t>> ScrollingSkinTextureFiles();

// Gives every textured mesh of the figure the mottle as its second layer
// and the ooze as its third. False when a text cannot be copied.
bool AddScrollingSkinLayers(Kz3DNode* figure, const std::string& mottle, const std::string& ooze);

}  // namespace kwal::datagen
