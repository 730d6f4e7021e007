#pragma once
// Starting inputs for the texture loaders' fuzz target: small DDS files in
// every format the writer knows (some with mip chains) and TGA files of every
// depth, plain and run-length encoded.

#include <filesystem>

namespace kwal::datagen {

// Writes the seeds into `folder`/texture_loader_fuzz/. False on a write error.
[[nodiscard]] bool WriteTextureFuzzSeeds(const std::filesystem::path& folder);

}  // namespace kwal::datagen
