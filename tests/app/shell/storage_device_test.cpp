/*
 * Checks what a storage device reports without a drive, with an existing folder as its drive and
 * with a missing one.
 */
#include "app/shell/storage_device.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kwal {
namespace {

TEST(StorageDevice, ReportsFreeSpaceOnceADriveIsSet) {
  CXBStorageDevice device;
  std::uint64_t available = 0;
  std::uint64_t total = 0;
  std::int64_t difference = 0;
  EXPECT_FALSE(device.IsValid());
  EXPECT_FALSE(device.GetFreeSpace(available, total, difference));
  // The block size is available before a drive is set.
  EXPECT_EQ(device.GetBlockSize(), 16384u);

  // The folder has to exist for as long as the device is asked about it.
  TempFolder folder;
  device.SetDrive(folder.path());
  EXPECT_TRUE(device.IsValid());
  ASSERT_TRUE(device.GetFreeSpace(available, total, difference));
  EXPECT_GT(total, 0u);
  EXPECT_LE(available, total);
  EXPECT_LE(difference, 0);  // the caller never gets more than is free

  // A drive is set here, yet the space query fails because the path does not exist.
  device.SetDrive(folder.path() / "missing");
  EXPECT_FALSE(device.GetFreeSpace(available, total, difference));
}

}  // namespace
}  // namespace kwal
