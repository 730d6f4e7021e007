#pragma once
// A data folder that is the demo data but for a damaged "FCV.AFS": links to
// every other file, and the archive's table of contents kept with every
// bank file's bytes turned to noise.

#include <filesystem>

namespace kwal::testing {

void MakeDataWithDamagedFcv(const std::filesystem::path& into);

}  // namespace kwal::testing
