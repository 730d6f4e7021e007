#pragma once
// The event file of the demo data: every content/stages/*.evs source, in name
// order, compiled into "FS\\EVTBL.BIN" (see stage_script_compiler.h). With a
// fuzz seed folder, the event file is also a seed of the event-script fuzz
// target.

#include <filesystem>
#include <string>

#include "data_folder.h"

namespace kwal::datagen {

inline constexpr char kEventFileName[] = "FS\\EVTBL.BIN";

[[nodiscard]] bool WriteStageScripts(const DataFolder& data, const std::filesystem::path& stages,
                                     const std::filesystem::path& fuzz_seeds, std::string& error);

}  // namespace kwal::datagen
