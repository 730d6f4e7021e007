#pragma once
// Starting inputs for the model readers' fuzz targets: model images of every
// vertex code (one with 8-bit indices) and object images of the demo models.

#include <filesystem>

namespace kwal::datagen {

// Writes the seeds into `folder`/model_image_fuzz/ and object_image_fuzz/.
// False on a write error.
[[nodiscard]] bool WriteModelFuzzSeeds(const std::filesystem::path& folder);

}  // namespace kwal::datagen
