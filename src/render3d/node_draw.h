#pragma once
// Drawing node trees and managing the textures of their models.

#include "render3d/node_tree.h"

namespace kwal {

// `Kz3DModelDraw`: on a frame that draws, the tree with inherited scale
// (1, 1, 1), then the per-model state forgotten. Always true.
bool Kz3DModelDraw(Kz3DNode* node);
// `Kz3DNodeDraw`: the node and its subtree on the current matrix. A node
// whose transform is pending is rebuilt first; its subtree scale times the
// inherited scale scales its own models (with a push of its own) and is
// handed to its children; models whose hidden bit is set are not drawn.
bool Kz3DNodeDraw(Kz3DNode* node, float sx, float sy, float sz);

// For every model of the tree (the node, then its children depth first):
// `KzModelLoadTextures`, `KzModelCreateTextures`, `KzModelReleaseTextures`.
// Load and restore answer false when any model's textures failed.
bool Kz3DNodeLoadTextures(Kz3DNode* node);
bool Kz3DNodeRestoreTextures(Kz3DNode* node);
bool Kz3DNodeReleaseTextures(Kz3DNode* node);

}  // namespace kwal
