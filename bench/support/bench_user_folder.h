#pragma once
// A fresh user folder under the temporary directory for one benchmark run,
// removed with everything in it when the run ends.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kwal {

class BenchUserFolder {
 public:
  BenchUserFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwal-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchUserFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchUserFolder(const BenchUserFolder&) = delete;
  BenchUserFolder& operator=(const BenchUserFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kwal
