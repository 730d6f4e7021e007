#pragma once
// The free space of the drive that holds the game's files, in the blocks the
// save and load screens show.

#include <cstdint>
#include <filesystem>

namespace kwal {

class CXBStorageDevice {
 public:
  static constexpr std::uint64_t kBlockSize = 16384;

  CXBStorageDevice() = default;
  CXBStorageDevice(const CXBStorageDevice&) = delete;
  CXBStorageDevice& operator=(const CXBStorageDevice&) = delete;
  ~CXBStorageDevice() { Close(); }

  // Any folder on the drive (the game passes the per-user folder).
  void SetDrive(const std::filesystem::path& folder);
  bool IsValid() const { return !path_.empty(); }
  std::uint64_t GetBlockSize() const { return kBlockSize; }
  // Bytes available to the program, total bytes, and available minus the
  // total free bytes (space reserved for the system shows as a negative
  // number). False when no drive is set or the query fails.
  [[nodiscard]] bool GetFreeSpace(std::uint64_t& available, std::uint64_t& total,
                                  std::int64_t& available_minus_free) const;
  void Close();

 private:
  int handle_ = -1;
  std::filesystem::path path_;
};

}  // namespace kwal
