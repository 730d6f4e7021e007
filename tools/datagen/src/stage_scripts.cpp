/*
 * Gathers the .evs files of one folder, compiles them together into a single image and writes it
 * to the data folder, with a second copy for the fuzz target when asked. A step that fails sets
 * `error` and returns false at once.
 */
#include "stage_scripts.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "stage_script_compiler.h"

namespace kwal::datagen {

bool WriteStageScripts(const DataFolder& data, const std::filesystem::path& stages,
                       const std::filesystem::path& fuzz_seeds, std::string& error) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(stages, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".evs") files.push_back(entry.path());
  }
  if (ec || files.empty()) {
    error = "no stage scripts in " + stages.string();
    return false;
  }
  // Directory iteration has no fixed order; sorting gives the compiler its sources in the same
  // order from run to run.
  std::sort(files.begin(), files.end());
  std::vector<StageScriptSource> sources;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      error = "cannot read " + file.string();
      return false;
    }
    sources.push_back({file.filename().string(), text.str()});
  }
  const CompiledStageScripts compiled = CompileStageScripts(sources);
  if (!compiled.ok()) {
    error = compiled.error;
    return false;
  }
  if (!data.Write(kEventFileName, compiled.image)) {
    error = "cannot write " + std::string(kEventFileName);
    return false;
  }
  // An empty path skips the seed. If this write fails, the event file above is already in place.
  if (!fuzz_seeds.empty() &&
      !DataFolder(fuzz_seeds / "event_script_fuzz").Write("EVTBL.BIN", compiled.image)) {
    error = "cannot write the event-script fuzz seed";
    return false;
  }
  return true;
}

}  // namespace kwal::datagen
