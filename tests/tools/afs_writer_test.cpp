/*
 * Packs byte vectors with WriteAfsArchive, reads the table back with ReadAfsTable and checks that
 * both sides agree on where each file lies. Read32 looks at the raw table bytes, so the stored
 * offsets are checked apart from the reader's own arithmetic. Files start on 2048-byte sectors,
 * after as many sectors as the table needs.
 */
#include "afs_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/adx_afs.h"

namespace kwal::datagen {
namespace {

// Reads a little-endian value; the caller must keep all four bytes inside the vector. The top byte
// is widened to unsigned first so that its high bit is not shifted into an int's sign.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(AfsWriter, ReaderFindsEveryFileWhereTheWriterPutIt) {
  // The sizes sit around the sector limit: 1 and 2048 bytes take one sector each and 2049 takes
  // two, so the empty last file is placed at 1 + 1 + 1 + 2 = 5.
  const std::vector<std::vector<std::uint8_t>> files = {std::vector<std::uint8_t>(1, 1),
                                                        std::vector<std::uint8_t>(2048, 2),
                                                        std::vector<std::uint8_t>(2049, 3),
                                                        {}};
  const std::vector<std::uint8_t> archive = WriteAfsArchive(files);
  EXPECT_EQ(archive.size() % 2048, 0u);
  std::string error;
  const std::optional<platform::AfsTable> table = platform::ReadAfsTable(archive, archive.size(), error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->files.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const platform::AfsFileEntry& entry = table->files[i];
    // The stored offset agrees with the one the reader computes.
    EXPECT_EQ(Read32(archive, 8 + 8 * i), entry.start_sector * 2048) << i;
    EXPECT_EQ(entry.size_bytes, files[i].size()) << i;
    const auto begin = archive.begin() + static_cast<std::ptrdiff_t>(entry.start_sector * 2048);
    EXPECT_EQ(std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(files[i].size())),
              files[i])
        << i;
  }
  EXPECT_EQ(table->files[0].start_sector, 1u);
  EXPECT_EQ(table->files[3].start_sector, 5u);
}

TEST(AfsWriter, ManyFilesPushTheFirstFilePastTheTable) {
  const std::vector<std::vector<std::uint8_t>> files(300, std::vector<std::uint8_t>(10, 7));
  const std::vector<std::uint8_t> archive = WriteAfsArchive(files);
  std::string error;
  const std::optional<platform::AfsTable> table = platform::ReadAfsTable(archive, archive.size(), error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->files[0].start_sector, 2u);  // 8 + 300 x 8 bytes of table need two sectors
  // Each 10-byte file fills a sector of its own, so the last starts at 2 + 299.
  EXPECT_EQ(table->files[299].start_sector, 301u);
}

}  // namespace
}  // namespace kwal::datagen
