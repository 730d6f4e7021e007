// datagen: writes the complete demo data folder from the sources in content/.
// Deterministic: the same sources give the same bytes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "archive_placeholders.h"
#include "boss_sprite_archive.h"
#include "data_folder.h"
#include "demo_camera_paths.h"
#include "demo_user.h"
#include "folder_layout.h"
#include "model_archives.h"
#include "model_fuzz_seeds.h"
#include "motion_archives.h"
#include "movie_data.h"
#include "pause_archive.h"
#include "screen_sheet_archives.h"
#include "shadow_archive.h"
#include "shape_archives.h"
#include "sheet_archives.h"
#include "slowmotion_archive.h"
#include "sound_data.h"
#include "sprite_archives.h"
#include "stage_data_fuzz_seeds.h"
#include "stage_packs.h"
#include "stage_scripts.h"
#include "subtitle_archive.h"
#include "texture_archives.h"
#include "texture_fuzz_seeds.h"
#include "word_file_writer.h"
#include "zip_fuzz_seeds.h"

namespace {

namespace fs = std::filesystem;
using kwal::datagen::DataFolder;

// Returns 2 so that a wrong command line can be told from a failed write, for which main returns
// 1.
int Usage() {
  std::fprintf(stderr, "usage: datagen --content DIR --out DIR [--fuzz-seeds DIR]\n");
  return 2;
}

// The folders from the command line, handed whole to every step so that all steps share one
// signature. An empty fuzz_seeds means that no seeds were asked for; main refuses to run with
// either of the other two empty.
struct Paths {
  fs::path content;
  fs::path out;
  fs::path fuzz_seeds;
};

// One step of the generator: what it writes (for the error message) and how.
struct Step {
  // Completes the sentence "cannot write ..." in RunSteps, so it has to be a noun phrase.
  const char* what;
  // Returns false on failure, which ends the run. A step with more to say prints its own message
  // first, since a bool cannot carry the text.
  std::function<bool(const DataFolder&, const Paths&)> write;
};

// Steps that write into the data folder, in order.
const Step kDataSteps[] = {
    {"the folder layout",
     [](const DataFolder& d, const Paths& p) { return kwal::datagen::WriteFolderLayout(d, p.content); }},
    {"the sound files", [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteSoundData(d); }},
    {"the archive placeholders",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteArchivePlaceholders(d); }},
    {"the model archives", [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteModelArchives(d); }},
    {"the motion archives",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteMotionArchives(d); }},
    {"the sprite archives",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteSpriteArchives(d); }},
    {"the word lists",
     [](const DataFolder& d, const Paths& p) {
       // Also writes the word-file fuzz seeds when a seed folder is given.
       std::string error;
       // The seed folder is passed on even when it is empty, so the writer has to treat an empty
       // path as "no seeds". These seeds are written here, in the data pass, and not by
       // kFuzzSeedSteps.
       if (kwal::datagen::WriteWordLists(d, p.content / "words", p.fuzz_seeds, error)) return true;
       // The detail goes out first; RunSteps then adds its general line, so a failure here prints
       // two lines.
       std::fprintf(stderr, "datagen: word lists: %s\n", error.c_str());
       return false;
     }},
    {"the texture archives",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteTextureArchives(d); }},
    {"the screen-sheet archives",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteSheetArchives(d); }},
    {"the mode, profile and tutorial sheet archives",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteScreenSheetArchives(d); }},
    {"the pause archive",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WritePauseArchive(d); }},
    {"the camera paths",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteCameraPathArchive(d); }},
    {"the stage packs", [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteStagePacks(d); }},
    {"the shadow archive", [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteShadowArchive(d); }},
    {"the shape archives", [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteShapeArchives(d); }},
    {"the time-slow pictures",
     [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteSlowMotionArchive(d); }},
    {"the boss sprites", [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteBossSpriteArchive(d); }},
    {"the stage scripts",
     [](const DataFolder& d, const Paths& p) {
       std::string error;
       // Like the word lists, this writer takes the seed folder as well, so stage script seeds
       // depend on this step and not on the second table.
       if (kwal::datagen::WriteStageScripts(d, p.content / "stages", p.fuzz_seeds, error)) return true;
       std::fprintf(stderr, "datagen: stage scripts: %s\n", error.c_str());
       return false;
     }},
    {"the subtitle banks",
     [](const DataFolder& d, const Paths& p) {
       std::string error;
       // Reads one named file, where the word lists and the stage scripts are given a folder.
       if (kwal::datagen::WriteSubtitleArchive(d, p.content / "subtitles" / "jimaku.txt", error)) return true;
       std::fprintf(stderr, "datagen: subtitle banks: %s\n", error.c_str());
       return false;
     }},
    {"the demo user folder", [](const DataFolder& d, const Paths&) { return kwal::datagen::WriteDemoUser(d); }},
    {"the movies",
     [](const DataFolder& d, const Paths&) {
       std::string error;
       if (kwal::datagen::WriteMovies(d, &error)) return true;
       std::fprintf(stderr, "datagen: movies: %s\n", error.c_str());
       return false;
     }},
};

// Steps that write seed inputs for the fuzz targets (only with --fuzz-seeds).
const Step kFuzzSeedSteps[] = {
    {"the zip fuzz seeds",
     [](const DataFolder&, const Paths& p) { return kwal::datagen::WriteZipFuzzSeeds(p.fuzz_seeds); }},
    {"the sound fuzz seeds",
     [](const DataFolder&, const Paths& p) { return kwal::datagen::WriteSoundFuzzSeeds(p.fuzz_seeds); }},
    {"the texture fuzz seeds",
     [](const DataFolder&, const Paths& p) { return kwal::datagen::WriteTextureFuzzSeeds(p.fuzz_seeds); }},
    {"the model fuzz seeds",
     [](const DataFolder&, const Paths& p) { return kwal::datagen::WriteModelFuzzSeeds(p.fuzz_seeds); }},
    {"the shadow-shape fuzz seeds",
     [](const DataFolder&, const Paths& p) { return kwal::datagen::WriteShadowFuzzSeeds(p.fuzz_seeds); }},
    {"the shape-member fuzz seeds",
     [](const DataFolder&, const Paths& p) { return kwal::datagen::WriteShapeFuzzSeeds(p.fuzz_seeds); }},
    {"the stage data fuzz seeds",
     [](const DataFolder&, const Paths& p) { return kwal::datagen::WriteStageDataFuzzSeeds(p.fuzz_seeds); }},
    {"the movie fuzz seeds",
     [](const DataFolder&, const Paths& p) { return kwal::datagen::WriteMovieFuzzSeeds(p.fuzz_seeds); }},
};

// Runs the steps from first up to, but not including, last, in table order. It stops at the first
// failure: later steps do not run, and what earlier steps wrote is not removed. An empty range
// succeeds.
bool RunSteps(const Step* first, const Step* last, const DataFolder& data, const Paths& paths) {
  for (const Step* step = first; step != last; ++step) {
    if (!step->write(data, paths)) {
      std::fprintf(stderr, "datagen: cannot write %s\n", step->what);
      return false;
    }
  }
  return true;
}

}  // namespace

// Reads the options, writes the data folder and then, if asked, the fuzz seeds. The exit code is 0
// on success, 1 when a step fails and 2 for a bad command line.
int main(int argc, char** argv) {
  Paths paths;
  for (int i = 1; i < argc; ++i) {
    // Tells whether an argument follows this one. An option in last place has no value, matches
    // none of the branches and ends in Usage.
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--content") == 0 && has_value) {
      // The increment consumes the value, so the loop does not look at it as an option. If an
      // option is given twice, the later value replaces the earlier one.
      paths.content = argv[++i];
    } else if (std::strcmp(argv[i], "--out") == 0 && has_value) {
      paths.out = argv[++i];
    } else if (std::strcmp(argv[i], "--fuzz-seeds") == 0 && has_value) {
      paths.fuzz_seeds = argv[++i];
    } else {
      return Usage();
    }
  }
  // Catches a missing option as well as one given an empty string, before anything is written. The
  // seed folder may be absent.
  if (paths.content.empty() || paths.out.empty()) return Usage();

  const DataFolder data(paths.out);
  // The data steps come first and must all succeed: after a failure the seed steps are not
  // started, even if a seed folder was given.
  if (!RunSteps(std::begin(kDataSteps), std::end(kDataSteps), data, paths)) return 1;
  if (!paths.fuzz_seeds.empty() &&
      !RunSteps(std::begin(kFuzzSeedSteps), std::end(kFuzzSeedSteps), data, paths)) {
    return 1;
  }
  return 0;
}
