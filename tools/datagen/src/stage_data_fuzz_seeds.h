#pragma once
// Starting inputs for the fuzz targets of the stage data readers: camera-path
// bank files, collision meshes and pack bank files as the generator writes
// them for the demo data.

#include <filesystem>

namespace kwal::datagen {

// Writes the seeds into `folder`/camera_path_bank_fuzz/, collision_mesh_fuzz/
// and pack_bank_fuzz/. False on a write error.
[[nodiscard]] bool WriteStageDataFuzzSeeds(const std::filesystem::path& folder);

}  // namespace kwal::datagen
