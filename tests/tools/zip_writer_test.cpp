/*
 * Checks the ZIP writer against a byte sequence written out by hand and by giving its output to
 * the game's archive reader. Add returns the offset of a member's local header, or nothing when it
 * refuses, and Finish adds the central directory and returns the bytes. ReadAll turns those bytes
 * back into plain records, so offsets, methods, checksums and contents can be compared with what
 * went in.
 */
#include "zip_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/zip_archive.h"

namespace kwal::datagen {
namespace {

// Holds its own copies of name and data, so the list stays usable after ReadAll has closed the
// archive.
struct ReadMember {
  std::string name;
  std::uint32_t local_header_offset;
  std::uint16_t method;
  std::uint32_t crc;
  std::string data;
};

// Every member in central directory order, read back by the game's reader.
std::vector<ReadMember> ReadAll(const std::vector<std::uint8_t>& bytes) {
  std::vector<ReadMember> members;
  ZipArchivePtr archive = OpenZipFromMemory(bytes.data(), bytes.size());
  // Bytes that do not open as an archive give an empty list, which the size checks of the tests
  // then catch.
  if (!archive) return members;
  for (int status = ZipGoToFirstMember(archive.get()); status == kZipOk;
       status = ZipGoToNextMember(archive.get())) {
    ZipMemberInfo info;
    std::vector<std::uint8_t> data;
    if (ZipGetCurrentMemberInfo(archive.get(), info) != kZipOk ||
        ZipReadWholeCurrentMember(archive.get(), data) != kZipOk) {
      // A member that cannot be read still takes its place in the list, so the count stays right
      // and the odd name shows which one failed. The continue still moves on to the next member.
      members.push_back({"(unreadable)", 0, 0, 0, {}});
      continue;
    }
    members.push_back({info.name, info.local_header_offset, info.compression_method, info.crc,
                       std::string(data.begin(), data.end())});
  }
  return members;
}

TEST(ZipWriter, WritesTheZipLayoutByteForByte) {
  ZipWriter writer;
  ASSERT_EQ(writer.Add("a", "hi", {.method = ZipMethod::kStored}), 0u);
  // The local part takes 30 + 1 + 2 = 33 bytes, which is where the directory starts, and the
  // directory entry takes 46 + 1 = 47. The date word 0x0021 is year 0 counted from 1980, month 1
  // (1 << 5) and day 1. Both sizes are 2 because the data is stored.
  const std::vector<std::uint8_t> expected = {
      // local header: signature, version 1.0, flags, method, time, date (1980-01-01)
      0x50, 0x4B, 0x03, 0x04, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x00,
      // CRC-32 of "hi", sizes, name length, extra length, name, data
      0xAC, 0x2A, 0x93, 0xD8, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 'a',
      'h', 'i',
      // central directory entry: signature, made by 2.0, needs 1.0, flags, method, time, date
      0x50, 0x4B, 0x01, 0x02, 0x14, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x00,
      // CRC, sizes, name, extra and comment lengths, disk, attributes, local header offset, name
      0xAC, 0x2A, 0x93, 0xD8, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 'a',
      // end record: signature, disks, entry counts, directory size 47 at offset 33, no comment
      0x50, 0x4B, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x2F, 0x00, 0x00, 0x00, 0x21,
      0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(writer.Finish(), expected);
}

TEST(ZipWriter, RoundTripsThroughTheGameReader) {
  std::string large;
  // Squares modulo 23 repeat every 23 characters, giving 5000 letters that compress well. The
  // largest square, 4999 * 4999, still fits an int.
  for (int i = 0; i < 5000; ++i) large += static_cast<char>('a' + (i * i) % 23);
  ZipWriter writer;
  EXPECT_EQ(writer.Add("check.txt", "123456789", {.method = ZipMethod::kStored}), 0u);
  // Header, name and data make 30 + 9 + 9 = 48 bytes, so the next member, after a gap of 100,
  // starts at 148.
  const std::uint32_t after_check = writer.size();
  EXPECT_EQ(writer.Add("tex\\large.dds", large, {.gap_before = 100}), after_check + 100);
  // This offset is absolute, unlike the gap above, and the writer has to fill the space up to it.
  EXPECT_EQ(writer.Add("empty.dds", "", {.local_header_offset = 0x1000}), 0x1000u);
  // An empty deflated member still has a 2-byte stream, so the next header follows 30 bytes of
  // header, 9 of name and those 2, at 4137.
  EXPECT_EQ(writer.Add("empty_stored.bin", "", {.method = ZipMethod::kStored}), 0x1000u + 30 + 9 + 2);
  const std::vector<std::uint8_t> bytes = writer.Finish({.gap_before_directory = 7});

  const std::vector<ReadMember> members = ReadAll(bytes);
  // The reader finds members through the directory, so the gaps between them and before the
  // directory must not disturb it.
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].name, "check.txt");
  EXPECT_EQ(members[0].crc, 0xCBF43926u);  // the standard check value of CRC-32
  EXPECT_EQ(members[0].data, "123456789");
  EXPECT_EQ(members[0].method, kZipMethodStored);
  EXPECT_EQ(members[1].name, "tex\\large.dds");
  EXPECT_EQ(members[1].local_header_offset, after_check + 100);
  EXPECT_EQ(members[1].method, kZipMethodDeflated);
  EXPECT_EQ(members[1].data, large);
  EXPECT_EQ(members[2].local_header_offset, 0x1000u);
  EXPECT_EQ(members[2].data, "");
  EXPECT_EQ(members[3].name, "empty_stored.bin");
  EXPECT_EQ(members[3].data, "");

  // A second writer repeats every step with the same gaps and offsets; a clock time or leftover
  // memory in the output would make the bytes differ.
  ZipWriter again;
  again.Add("check.txt", "123456789", {.method = ZipMethod::kStored});
  again.Add("tex\\large.dds", large, {.gap_before = 100});
  again.Add("empty.dds", "", {.local_header_offset = 0x1000});
  again.Add("empty_stored.bin", "", {.method = ZipMethod::kStored});
  EXPECT_EQ(again.Finish({.gap_before_directory = 7}), bytes);  // the same input gives the same bytes
}

TEST(ZipWriter, RefusesAPlaceItHasAlreadyPassed) {
  ZipWriter writer;
  writer.Add("a.dds", "aaaa").value();
  const std::uint32_t size = writer.size();
  // An offset one byte inside what is already written is refused and leaves the size alone. The
  // next call shows the limit: an offset equal to the size is accepted.
  EXPECT_FALSE(writer.Add("b.dds", "bbbb", {.local_header_offset = size - 1}));
  EXPECT_EQ(writer.size(), size);
  EXPECT_EQ(writer.Add("b.dds", "bbbb", {.local_header_offset = size}), size);
  // Two members, not three: the refused call left no directory entry behind.
  EXPECT_EQ(ReadAll(writer.Finish()).size(), 2u);
}

TEST(ZipWriter, ListsTheDirectoryInTheOrderGiven) {
  ZipWriter writer;
  const std::uint32_t a = writer.Add("a.dds", "aaaa").value();
  writer.Add("b.dds", "bbbb").value();
  const std::uint32_t c = writer.Add("c.dds", "cccc").value();
  // The numbers are positions in the order of adding, so 2 and 0 list c before a. Member b is left
  // out of the directory, yet its bytes stay in place, as c keeps the offset Add returned.
  const std::vector<ReadMember> members = ReadAll(writer.Finish({.directory_order = {2, 0}}));
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].name, "c.dds");
  EXPECT_EQ(members[0].local_header_offset, c);
  EXPECT_EQ(members[1].name, "a.dds");
  EXPECT_EQ(members[1].local_header_offset, a);
}

}  // namespace
}  // namespace kwal::datagen
