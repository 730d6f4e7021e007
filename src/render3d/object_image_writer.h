#pragma once
// Writing a node tree as an object image ("OD3K", object_image_reader.h).
// The data generator writes the demo trees with it.

#include <cstdint>
#include <vector>

#include "render3d/node_tree.h"

namespace kwal {

// The whole image with its header; empty when a model of the tree cannot be
// written (model_image_writer.h). The reader refuses trees nested deeper
// than kMaxNodeTreeDepth; the writer writes them (for the reader's tests).
std::vector<uint8_t> WriteObjectImage(const Kz3DNode* root);

}  // namespace kwal
