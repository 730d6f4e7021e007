#pragma once
// Starting inputs for the model readers' fuzz targets: model images of every
// vertex code (one with 8-bit indices), the box-figure's object image and
// its actor file.

#include <filesystem>

namespace kwal::datagen {

// Writes the seeds into `folder`/model_image_fuzz/, object_image_fuzz/ and
// actor_file_fuzz/.
// False on a write error.
[[nodiscard]] bool WriteModelFuzzSeeds(const std::filesystem::path& folder);

}  // namespace kwal::datagen
