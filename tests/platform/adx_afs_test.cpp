/*
 * Builds small AFS archives in memory, reads their file tables and compares the entries or the
 * exact error text. ReadAfsTable works on bytes and a separately given archive length, while
 * LoadAfsTable takes an open file. Only the stored offset of file 0 counts: later files are placed
 * by adding up the sectors of those before them. A table that breaks a bound gives no result and
 * sets the error.
 */
#include "platform/adx_afs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "adx_fixture.h"

namespace kwal::platform {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Little-endian, as the fields of the table are stored.
std::string U32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

TEST(AfsTable, FilesFollowSectorAfterSectorWhateverTheirStoredOffsets) {
  // File 0 at sector 3; files 1 and 2 carry offsets that are plainly wrong.
  const std::string archive =
      BuildAfs(3, {std::string(1, 'a'), std::string(2048, 'b'), std::string(2049, 'c')}, {0x12345, 7});
  std::string error;
  const std::optional<AfsTable> table = ReadAfsTable(Bytes(archive), archive.size(), error);
  ASSERT_TRUE(table) << error;
  // Entries are first sector, size in bytes and sectors. 1 byte takes one sector, so file 1 starts
  // at 4; 2048 bytes fill one exactly, so file 2 starts at 5; 2049 bytes need two.
  const std::vector<AfsFileEntry> expected = {{3, 1, 1}, {4, 2048, 1}, {5, 2049, 2}};
  EXPECT_EQ(table->files, expected);
}

TEST(AfsTable, AnEmptyArchiveHasNoFiles) {
  const std::string archive = BuildAfs(1, {});
  std::string error;
  const std::optional<AfsTable> table = ReadAfsTable(Bytes(archive), archive.size(), error);
  ASSERT_TRUE(table) << error;
  EXPECT_TRUE(table->files.empty());
}

TEST(AfsTable, RefusesTablesThatLie) {
  // File 0 takes sector 1 and file 1 takes sectors 2 and 3, so the archive is 4 x 2048 = 8192
  // bytes long.
  const std::string good = BuildAfs(1, {"xyz", std::string(3000, 'q')});
  // Takes the archive by value, so good stays whole for the next case. Offset 4 holds the file
  // count, 8 the offset of file 0, and 12 and 20 the sizes of files 0 and 1.
  auto with = [](std::string archive, std::size_t at, std::uint32_t value) {
    archive.replace(at, 4, U32(value));
    return archive;
  };
  const struct {
    const char* what;
    std::string archive;
    const char* error;
  } cases[] = {
      {"not AFS", "ZIP" + good.substr(3), "not an AFS archive"},
      {"shorter than its header", "AFS", "not an AFS archive"},
      {"more than 65536 files", with(good, 4, 65537),
       "the archive claims 65537 files; at most 65536 are allowed"},
      {"table past the end", with(good, 4, 2000),
       "the file table of 2000 files runs past the end of the archive"},
      {"file 0 off a sector boundary", with(good, 8, 2050),
       "file 0 starts at 2050, not on a sector boundary"},
      {"file 0 placed past the end", with(good, 8, 2048 * 40),
       "file 0 (3 bytes at sector 40) runs past the end of the archive (8192 bytes)"},
      {"a size past the end", with(good, 20, 6000),
       "file 1 (6000 bytes at sector 2) runs past the end of the archive (8192 bytes)"},
      {"a file of 65,536 sectors", with(good, 20, 65535u * 2048 + 1),
       "file 1 is 134215681 bytes, 128 MiB or more"},
      {"cut short", good.substr(0, 5000),
       "file 1 (3000 bytes at sector 2) runs past the end of the archive (5000 bytes)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadAfsTable(Bytes(c.archive), c.archive.size(), error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(AfsTable, TheLargestFileSizeBelow128MiBIsAccepted) {
  // Only the table is read; the archive's claimed length makes room.
  std::string head = BuildAfs(1, {"x"});
  // 65535 x 2048 = 134215680 bytes, one sector short of 128 MiB. One byte more would need sector
  // 65,536, which the test above refuses.
  head.replace(12, 4, U32(65535u * 2048));
  std::string error;
  // The claimed length is the header sector plus the file, so the file ends exactly at the end of
  // the archive, which is allowed.
  const std::optional<AfsTable> table = ReadAfsTable(Bytes(head), 2048 + 65535ull * 2048, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->files[0].sectors, 65535u);
}

TEST(AfsTable, LoadsFromAnOpenFileReadingOnlyTheTable) {
  const std::string archive = BuildAfs(2, {"hello", "world!"});
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(archive.data(), 1, archive.size(), file);
  std::string error;
  // The write has left the file position at the end, and no rewind is done here: LoadAfsTable has
  // to find the start by itself. It also leaves the file open for the caller to close.
  const std::optional<AfsTable> table = LoadAfsTable(file, error);
  ASSERT_TRUE(table) << error;
  const std::vector<AfsFileEntry> expected = {{2, 5, 1}, {3, 6, 1}};
  EXPECT_EQ(table->files, expected);
  std::fclose(file);

  std::FILE* short_file = std::tmpfile();
  // 12 bytes hold the 8 bytes of magic and count and half of the first 8-byte entry; a table of
  // two files needs 24.
  const std::string cut = archive.substr(0, 12);
  std::fwrite(cut.data(), 1, cut.size(), short_file);
  EXPECT_FALSE(LoadAfsTable(short_file, error));
  EXPECT_EQ(error, "the file table of 2 files runs past the end of the archive");
  std::fclose(short_file);
  // A null file is a failure like the others, so the result of fopen can be passed on unchecked.
  EXPECT_FALSE(LoadAfsTable(nullptr, error));
}

}  // namespace
}  // namespace kwal::platform
