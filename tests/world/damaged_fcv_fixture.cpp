#include "world/damaged_fcv_fixture.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace kwal::testing {

void MakeDataWithDamagedFcv(const std::filesystem::path& into) {
  namespace fs = std::filesystem;
  const fs::path demo = KWAL_TEST_DATA_DIR;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(demo)) {
    const fs::path relative = fs::relative(entry.path(), demo);
    if (entry.is_directory()) {
      fs::create_directories(into / relative);
    } else if (relative != fs::path("FS") / "FCV.AFS") {
      fs::create_symlink(entry.path(), into / relative);
    }
  }
  std::ifstream in(demo / "FS" / "FCV.AFS", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The table of contents (the first sector) stays; every file's bytes
  // become noise, so each bank's offset table points nowhere.
  for (std::size_t i = 2048; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
  std::ofstream out(into / "FS" / "FCV.AFS", std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kwal::testing
