#pragma once
// Small model images for the model tests, written by the data generator's
// model builder and the game's own image writer, and the offsets into them
// that the damaged-image cases patch.

#include <cstdint>
#include <span>
#include <vector>

#include "model_source.h"
#include "render3d/model_records.h"

namespace kwal::testing {

// A triangle-list group of `vertices` vertices (positions along x) whose
// indices walk them in order.
datagen::GroupSource ListGroup(int vertices, int indices, uint32_t vertex_code = 0);
// A strip group of `indices` indices over 4 vertices.
datagen::GroupSource StripGroup(int indices);

// One named mesh with the given groups, textured with `texture` when not empty.
datagen::ModelSource OneMeshModel(std::vector<datagen::GroupSource> groups, const char* texture = "");

// The model image of a source (header and chunk).
std::vector<uint8_t> ImageOf(const datagen::ModelSource& source);

// Reads an image (header checked); null when either step refuses.
Kz3DModel* ReadImage(std::span<const uint8_t> image);

// The 16-bit index at position i of the model's index buffer (memory buffers).
uint16_t StoredIndex(const Kz3DModel& model, int32_t i);

// Little-endian patches.
void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
uint32_t Get32(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace kwal::testing
