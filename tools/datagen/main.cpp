// datagen: writes the complete demo data folder from the sources in content/.
// Deterministic: the same sources give the same bytes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "archive_placeholders.h"
#include "data_folder.h"
#include "folder_layout.h"
#include "sound_data.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: datagen --content DIR --out DIR [--fuzz-seeds DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path content;
  std::filesystem::path out;
  std::filesystem::path fuzz_seeds;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--content") == 0 && has_value) {
      content = argv[++i];
    } else if (std::strcmp(argv[i], "--out") == 0 && has_value) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--fuzz-seeds") == 0 && has_value) {
      fuzz_seeds = argv[++i];
    } else {
      return Usage();
    }
  }
  if (content.empty() || out.empty()) return Usage();

  const kwal::datagen::DataFolder data(out);
  if (!kwal::datagen::WriteFolderLayout(data, content)) {
    std::fprintf(stderr, "datagen: cannot write the folder layout into %s\n", out.c_str());
    return 1;
  }
  if (!kwal::datagen::WriteSoundData(data) || !kwal::datagen::WriteArchivePlaceholders(data)) {
    std::fprintf(stderr, "datagen: cannot write the sound and archive files into %s\n", out.c_str());
    return 1;
  }
  if (!fuzz_seeds.empty() && !kwal::datagen::WriteSoundFuzzSeeds(fuzz_seeds)) {
    std::fprintf(stderr, "datagen: cannot write the fuzz seeds into %s\n", fuzz_seeds.c_str());
    return 1;
  }
  return 0;
}
