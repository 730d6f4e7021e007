#pragma once
// Starting inputs for the zip reader's fuzz target: small archives that reach
// the reader's member walk, offset search and whole-member reads.

#include <filesystem>

namespace kwal::datagen {

// Writes the seeds into `folder`/zip_member_fuzz/. False on a write error.
[[nodiscard]] bool WriteZipFuzzSeeds(const std::filesystem::path& folder);

}  // namespace kwal::datagen
