// datagen: writes the complete demo data folder from the sources in content/.
// Deterministic: the same sources give the same bytes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "data_folder.h"
#include "folder_layout.h"
#include "word_file_writer.h"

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
  std::string error;
  if (!kwal::datagen::WriteWordLists(data, content / "words", fuzz_seeds, error)) {
    std::fprintf(stderr, "datagen: word lists: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
