/*
 * Reports the space on the drive that holds a stored folder, asking statvfs afresh on each call.
 */
#include "app/shell/storage_device.h"

#include <sys/statvfs.h>

namespace kwal {

void CXBStorageDevice::SetDrive(const std::filesystem::path& folder) {
  Close();
  path_ = folder;
}

bool CXBStorageDevice::GetFreeSpace(std::uint64_t& available, std::uint64_t& total,
                                    std::int64_t& available_minus_free) const {
  if (path_.empty()) return false;
  struct statvfs status;
  if (::statvfs(path_.c_str(), &status) != 0) return false;
  // statvfs counts blocks in f_frsize units: 1000 blocks of 4096 bytes make 4096000.
  const std::uint64_t unit = status.f_frsize;
  available = static_cast<std::uint64_t>(status.f_bavail) * unit;
  total = static_cast<std::uint64_t>(status.f_blocks) * unit;
  const std::uint64_t free = static_cast<std::uint64_t>(status.f_bfree) * unit;
  // Signed before subtracting: f_bavail below f_bfree must give a negative number, not wrap.
  available_minus_free = static_cast<std::int64_t>(available) - static_cast<std::int64_t>(free);
  return true;
}

void CXBStorageDevice::Close() { handle_ = -1; }

}  // namespace kwal
