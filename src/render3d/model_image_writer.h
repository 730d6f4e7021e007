#pragma once
// Writing a model as a model chunk ("LEDM", model_image_layout.h), and as a
// whole model image with its header. Packed duplication reads the chunk back;
// the data generator writes the demo models with it.

#include <cstdint>
#include <span>
#include <vector>

#include "render3d/model_records.h"

namespace kwal {

// `GetModelImageSize`: the chunk's size: 4 + 112, the model name (a word and
// the padded name), 232 per mesh + 12, the mesh names (a word and the padded
// names), 72 per group, the padded stage sources, and with the payload 8 +
// vertex bytes + index bytes.
uint64_t GetModelImageSize(const Kz3DModel* model, bool with_payload);

// `WriteModelImage`: the chunk into `buffer`; the bytes written, or 0 when the
// buffer is smaller than GetModelImageSize, or when the model cannot be
// written (a group's data cannot be locked, an index reaches past its group's
// vertices, an 8-bit group has an index above 255, or full and compact
// normals share a class).
uint64_t WriteModelImage(std::span<uint8_t> buffer, const Kz3DModel* model);

// A model image: the 16-byte "LDMK" header and the chunk; empty on failure.
std::vector<uint8_t> WriteModelImageFile(const Kz3DModel* model);

}  // namespace kwal
