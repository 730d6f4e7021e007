/*
 * Builds zip archives in memory, many with false fields in their headers or end record, and checks
 * what the zip calls make of them. An archive opens from a buffer or from a file under the data
 * folder, with its first member current. Locating by name or by offset then moves the current
 * member, and the info and read calls act on that one, so each test sets the position before it
 * reads. Failing searches are checked for the member they leave current, failing opens for a null
 * archive and failing whole reads for an emptied buffer. Tests that open files also share the
 * process-wide data folder, log sink and unusable-file handler, and put them back before they end.
 */
#include "engine/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/unusable_data_files.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "support/temp_folder.h"
#include "zip_writer.h"

namespace kwal {
namespace {

using datagen::ZipEndRecordLies;
using datagen::ZipFinishOptions;
using datagen::ZipMemberLies;
using datagen::ZipMemberOptions;
using datagen::ZipMethod;
using datagen::ZipWriter;

// Takes the range of the view, so the length comes from the view and not from a terminator.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Gives the same text for the same size, so a test can rebuild the expected data instead of
// keeping it. The numbers repeat after 37 pieces, which leaves deflate plenty to shorten.
// Pattern(40) appends "texel 0; " to "texel 4; ", 45 characters, and is cut to 40.
std::string Pattern(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) text += "texel " + std::to_string(i % 37) + "; ";
  // The loop stops at or past the wanted size, since it adds whole pieces; the cut makes the
  // length exact. Size 0 never enters the loop and gives an empty text.
  text.resize(size);
  return text;
}

// Four members with wide gaps between them, so that an offset near one
// member's header is near no other.
struct FourMembers {
  std::vector<std::uint8_t> bytes;
  // Where each local header starts, as the writer returned it; the offset searches are aimed
  // relative to these.
  std::uint32_t offsets[4] = {};
  std::string data[4] = {"alpha", Pattern(3000), Pattern(700), "delta delta"};
  const char* names[4] = {"a.txt", "b.dds", "c.dds", "d.bin"};

  // The initialisers of data and names have run before this body, so the loop can already read
  // them.
  FourMembers() {
    ZipWriter writer;
    const ZipMethod methods[4] = {ZipMethod::kStored, ZipMethod::kDeflated, ZipMethod::kDeflated,
                                  ZipMethod::kStored};
    for (int i = 0; i < 4; ++i) {
      ZipMemberOptions options;
      options.method = methods[i];
      // A search window spans 20 offsets, so 64 bytes between members keep two headers from ever
      // sharing one. The first member gets no gap because the cases that ask for offsets 0 and 4
      // need its header at the very start.
      options.gap_before = i == 0 ? 0 : 64;
      offsets[i] = writer.Add(names[i], data[i], options).value();
    }
    bytes = writer.Finish();
  }
};

// Turns a failed query into "(none)", a name that no test archive contains, so that a lost
// position shows up as a plain mismatch in the comparison.
std::string CurrentName(ZipArchive* archive) {
  ZipMemberInfo info;
  if (ZipGetCurrentMemberInfo(archive, info) != kZipOk) return "(none)";
  return info.name;
}

// An archive of one member stated with the given lies.
std::vector<std::uint8_t> OneLyingMember(ZipMethod method, const ZipMemberLies& lies) {
  ZipWriter writer;
  ZipMemberOptions options;
  options.method = method;
  options.lies = lies;
  // The 2000 bytes are what the false sizes are measured against: 1999 and 2001 miss by one, and
  // 50000 runs far past the whole archive.
  writer.Add("lie.dds", Pattern(2000), options).value();
  return writer.Finish();
}

// Points the process-wide data folder at a test's own folder for one block. Declare it after the
// TempFolder it uses: locals are destroyed in reverse order, so the old folder is set again while
// the temporary one still exists.
class DataFolderScope {
 public:
  // The initialiser saves the old folder before the body replaces it; the other way round, the
  // destructor would restore the new one.
  explicit DataFolderScope(const std::filesystem::path& root) : previous_(platform::GetDataFolder()) {
    platform::SetDataFolder(root);
  }
  ~DataFolderScope() { platform::SetDataFolder(previous_); }

 private:
  // Held by value, so it does not change when the global folder does.
  std::filesystem::path previous_;
};

// Linux lists the open descriptors of a process here. The iterator's own descriptor is counted
// too, the same in each call, so only the difference between two counts means something.
std::size_t OpenDescriptorCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(ZipArchive, ReadsMembersByName) {
  const FourMembers archive_bytes;
  ZipArchivePtr archive = OpenZipFromMemory(archive_bytes.bytes.data(), archive_bytes.bytes.size());
  ASSERT_TRUE(archive);
  EXPECT_EQ(CurrentName(archive.get()), "a.txt");  // the first member is current after opening

  // The order jumps back as well as forward, so a search that only went on from the current member
  // would miss "a.txt" after "c.dds".
  for (int i : {2, 0, 3, 1}) {
    ASSERT_EQ(ZipLocateMember(archive.get(), archive_bytes.names[i]), kZipOk) << archive_bytes.names[i];
    ZipMemberInfo info;
    ASSERT_EQ(ZipGetCurrentMemberInfo(archive.get(), info), kZipOk);
    EXPECT_EQ(info.name, archive_bytes.names[i]);
    EXPECT_EQ(info.uncompressed_size, archive_bytes.data[i].size());
    EXPECT_EQ(info.local_header_offset, archive_bytes.offsets[i]);
    std::vector<std::uint8_t> bytes;
    // The size stated in the info is not enough: this reads the data and compares it byte by byte,
    // for stored and deflated members alike.
    ASSERT_EQ(ZipReadWholeCurrentMember(archive.get(), bytes), kZipOk);
    EXPECT_EQ(bytes, Bytes(archive_bytes.data[i]));
  }
  // Names match exactly, letter case included.
  EXPECT_EQ(ZipLocateMember(archive.get(), "B.DDS"), kZipEndOfListOfFile);
  EXPECT_EQ(ZipLocateMember(archive.get(), "none.dds"), kZipEndOfListOfFile);
}

TEST(ZipArchive, MinizipMemberOperationsReadInPieces) {
  const FourMembers archive_bytes;
  ZipArchivePtr archive = OpenZipFromMemory(archive_bytes.bytes.data(), archive_bytes.bytes.size());
  ASSERT_TRUE(archive);
  ASSERT_EQ(ZipLocateMember(archive.get(), "b.dds"), kZipOk);
  // Reading in pieces needs the member opened first and closed afterwards; the whole-member read
  // used elsewhere takes one call.
  ASSERT_EQ(ZipOpenCurrentMember(archive.get()), kZipOk);
  std::string text;
  // Much smaller than the 3000 bytes of the member, so the inflate state has to carry over from
  // one call to the next.
  char piece[100];
  int count = 0;
  while ((count = ZipReadCurrentMember(archive.get(), piece, sizeof piece)) > 0) text.append(piece, count);
  // The loop ends on 0 and on a negative error alike; only 0 means that the data ran out normally.
  EXPECT_EQ(count, 0);
  // minizip reports a CRC mismatch of a fully read member when it is closed, so this result counts
  // as part of the read.
  EXPECT_EQ(ZipCloseCurrentMember(archive.get()), kZipOk);
  EXPECT_EQ(text, archive_bytes.data[1]);
}

// A header matches when it lies from 4 bytes before the asked offset to 15 bytes after it. For a
// header at 1000, asking for 985 up to 1004 finds it, while 984 and 1005 do not.
TEST(ZipArchive, GoToMemberAtOffsetTakesTheFirstHeaderInItsWindow) {
  const FourMembers archive_bytes;
  const std::uint32_t third = archive_bytes.offsets[2];
  struct Case {
    const char* what;
    std::uint32_t offset;
    int expected_status;
    std::string expected_member;
  };
  // Both edges of the window are tested from inside and outside. The last rows guard the 32-bit
  // arithmetic: 0 - 4 and 0xFFFFFFF0 + 16 would both wrap round, and the second would land on the
  // first member.
  const Case cases[] = {
      {"exact offset", third, kZipOk, "c.dds"},
      {"4 before", third - 4, kZipOk, "c.dds"},
      {"15 before", third - 15, kZipOk, "c.dds"},
      {"4 after", third + 4, kZipOk, "c.dds"},
      {"5 after", third + 5, kZipEndOfListOfFile, "d.bin"},
      {"16 after", third + 16, kZipEndOfListOfFile, "d.bin"},
      {"16 before", third - 16, kZipEndOfListOfFile, "d.bin"},
      // The texture archives name their first member ":4".
      {"first member as 4", 4, kZipOk, "a.txt"},
      {"first member as 0", 0, kZipOk, "a.txt"},
      {"far past every member", 0xFFFFFFF0u, kZipEndOfListOfFile, "d.bin"},
  };
  ZipArchivePtr archive = OpenZipFromMemory(archive_bytes.bytes.data(), archive_bytes.bytes.size());
  ASSERT_TRUE(archive);
  for (const Case& c : cases) {
    // Each case starts from the last member. A hit must therefore move to an earlier one, and
    // "d.bin" after a miss proves that the position was restored.
    ASSERT_EQ(ZipLocateMember(archive.get(), "d.bin"), kZipOk);
    EXPECT_EQ(ZipGoToMemberAtOffset(archive.get(), c.offset), c.expected_status) << c.what;
    EXPECT_EQ(CurrentName(archive.get()), c.expected_member) << c.what;
  }
}

TEST(ZipArchive, GoToMemberAtOffsetPutsTheWalkBackWhenNothingMatches) {
  const FourMembers archive_bytes;
  ZipArchivePtr archive = OpenZipFromMemory(archive_bytes.bytes.data(), archive_bytes.bytes.size());
  ASSERT_TRUE(archive);
  ASSERT_EQ(ZipLocateMember(archive.get(), "b.dds"), kZipOk);
  // 16 bytes past the third header is outside its window, and the gap keeps the fourth header far
  // off, so the walk runs to the end of the directory before it gives up.
  EXPECT_EQ(ZipGoToMemberAtOffset(archive.get(), archive_bytes.offsets[2] + 16), kZipEndOfListOfFile);
  EXPECT_EQ(CurrentName(archive.get()), "b.dds");
  // The member index came back too: the walk goes on from the second member.
  ASSERT_EQ(ZipGoToNextMember(archive.get()), kZipOk);
  EXPECT_EQ(CurrentName(archive.get()), "c.dds");
  // A null archive is answered with a status of its own, apart from "not found".
  EXPECT_EQ(ZipGoToMemberAtOffset(nullptr, 0), kZipParamError);
}

TEST(ZipArchive, GoToMemberAtOffsetPrefersTheEarlierDirectoryEntry) {
  // "b" states a local header offset inside the window of "a": whichever comes
  // first in the central directory is taken.
  ZipWriter writer;
  const std::uint32_t a_offset = writer.Add("a.dds", "aaaa", {}).value();
  ZipMemberOptions lying;
  lying.gap_before = 64;
  // The search below asks for a_offset + 4, which is 4 bytes from both stated headers. Distance
  // cannot decide between them, so only the directory order can.
  lying.lies.local_header_offset = a_offset + 8;
  writer.Add("b.dds", "bbbb", lying).value();
  struct Case {
    std::vector<std::size_t> order;
    std::string expected;
  };
  // The numbers are the members in the order they were added. The last order lists "b" twice,
  // which shows that a repeated entry does no harm to the search.
  const Case cases[] = {{{0, 1}, "a.dds"}, {{1, 0}, "b.dds"}, {{1, 1, 0}, "b.dds"}};
  for (const Case& c : cases) {
    // One writer finishes several times: the members stay as they were added and only the
    // directory differs.
    const std::vector<std::uint8_t> bytes = writer.Finish({.directory_order = c.order});
    ZipArchivePtr archive = OpenZipFromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(archive);
    ASSERT_EQ(ZipGoToMemberAtOffset(archive.get(), a_offset + 4), kZipOk) << c.expected;
    EXPECT_EQ(CurrentName(archive.get()), c.expected);
  }
}

TEST(ZipArchive, FindsEveryMemberOfALargeArchiveFileByOffset) {
  // A sheet archive's size, read from its file: members are found in any
  // order, many times over one open archive, and read whole.
  ZipWriter writer;
  std::vector<std::uint32_t> offsets;
  for (int i = 0; i < 450; ++i) {
    // The sizes run from 40 to 52 bytes, so the offsets are not evenly spaced and cannot be hit by
    // multiplying an index.
    offsets.push_back(writer.Add("m" + std::to_string(i) + ".dds", Pattern(40 + i % 13)).value());
  }
  const std::vector<std::uint8_t> bytes = writer.Finish();
  TempFolder root;
  ASSERT_TRUE(root.Write("fs2/many.zip", std::string(bytes.begin(), bytes.end())));
  const DataFolderScope scope(root.path());
  // The game's form of a path, with a leading dot and backslashes; it has to reach fs2/many.zip
  // below the folder set above.
  ZipArchivePtr archive = rwops_open_file(".\\fs2\\many.zip");
  ASSERT_TRUE(archive);
  for (int round = 0; round < 2; ++round) {
    // Goes from 449 down to 1 in steps of 7, 65 members a round. Each target lies before the
    // current member, and the second round starts by jumping back to the far end.
    for (int i = 449; i >= 0; i -= 7) {
      // A local header alone takes 30 bytes besides the name, more than the window reaches, so no
      // neighbour can be mistaken for the member.
      ASSERT_EQ(ZipGoToMemberAtOffset(archive.get(), offsets[static_cast<std::size_t>(i)] + 4), kZipOk) << i;
      ASSERT_EQ(CurrentName(archive.get()), "m" + std::to_string(i) + ".dds");
    }
  }
  ASSERT_EQ(ZipGoToMemberAtOffset(archive.get(), offsets[300]), kZipOk);
  std::vector<std::uint8_t> member;
  ASSERT_EQ(ZipReadWholeCurrentMember(archive.get(), member), kZipOk);
  // 300 % 13 is 1, so this member holds 41 bytes.
  EXPECT_EQ(member, Bytes(Pattern(40 + 300 % 13)));
  // No header can start past the end of the file. The miss comes after a whole read, and the
  // member that was read must still be current.
  EXPECT_EQ(ZipGoToMemberAtOffset(archive.get(), static_cast<std::uint32_t>(bytes.size() + 100)),
            kZipEndOfListOfFile);
  EXPECT_EQ(CurrentName(archive.get()), "m300.dds");
}

TEST(ZipArchive, RefusesArchivesWithADamagedEndRecord) {
  ZipWriter writer;
  writer.Add("a.dds", "aaaa", {}).value();
  writer.Add("b.dds", "bbbb", {}).value();
  struct Case {
    const char* what;
    ZipEndRecordLies lies;
  };
  // The archive really has two entries on one disk, so each row makes a single field contradict
  // the others or the file size.
  const Case cases[] = {
      {"total entries differ from the entries on this disk", {.total_entries = 3}},
      {"entries on this disk differ from the total", {.entries_on_disk = 1}},
      {"another disk", {.disk_number = 1}},
      {"directory on another disk", {.directory_disk = 1}},
      {"directory overlapping the end record", {.directory_size = 0x1000}},
      {"directory offset past the end", {.directory_offset = 0x7FFFFFF0}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes = writer.Finish({.lies = c.lies});
    EXPECT_FALSE(OpenZipFromMemory(bytes.data(), bytes.size())) << c.what;
  }
  // minizip never finds an end record at offset 0, so an archive without
  // members is refused as well.
  const std::vector<std::uint8_t> no_members = ZipWriter().Finish();
  EXPECT_FALSE(OpenZipFromMemory(no_members.data(), no_members.size()));
  // Starts with the signature of a local header, which must not be enough to pass for an archive.
  const std::vector<std::uint8_t> no_record = Bytes("PK\x03\x04 but no end record at all");
  EXPECT_FALSE(OpenZipFromMemory(no_record.data(), no_record.size()));
  // Size 0 with a valid pointer and a null pointer with a size are refused separately; the second
  // must be caught before the first byte is read.
  EXPECT_FALSE(OpenZipFromMemory(no_record.data(), 0));
  EXPECT_FALSE(OpenZipFromMemory(nullptr, 100));
}

TEST(ZipArchive, RefusesEveryTruncatedArchive) {
  const FourMembers archive_bytes;
  const std::vector<std::uint8_t>& whole = archive_bytes.bytes;
  // Stops one byte short of the full size, since the complete archive does open. Size 0 is
  // included, where data() of the empty vector may be null.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    // A buffer of exactly the truncated size, so that any read past it shows.
    const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(OpenZipFromMemory(part.data(), part.size())) << size;
  }
}

TEST(ZipArchive, LyingMembersFailToReadAndReadNothingOutside) {
  struct Case {
    const char* what;
    ZipMethod method;
    ZipMemberLies lies;
    int expected;
  };
  // Opening does not look at these fields, so each archive opens and its member is found; the
  // failure belongs to the read. Deflate gives at most about 1032 bytes for each input byte, which
  // rules out 0xFFFFFFF0 from so short a stream before anything of that size is allocated.
  const Case cases[] = {
      {"local header past the end",
       ZipMethod::kDeflated,
       {.local_header_offset = 0x00100000},
       kZipBadZipFile},
      {"local header in the middle of the data",
       ZipMethod::kStored,
       {.local_header_offset = 40},
       kZipBadZipFile},
      {"stored data past the end",
       ZipMethod::kStored,
       {.compressed_size = 50000, .uncompressed_size = 50000},
       kZipBadZipFile},
      {"deflated data past the end", ZipMethod::kDeflated, {.compressed_size = 50000}, kZipBadZipFile},
      {"size no deflate stream of that length can give",
       ZipMethod::kDeflated,
       {.uncompressed_size = 0xFFFFFFF0u},
       kZipBadZipFile},
      {"larger size than the data gives", ZipMethod::kDeflated, {.uncompressed_size = 2001}, kZipBadZipFile},
      // minizip inflates no further than the stated size: only the CRC shows it.
      {"smaller size than the data gives", ZipMethod::kDeflated, {.uncompressed_size = 1999}, kZipCrcError},
      {"stored sizes that differ", ZipMethod::kStored, {.uncompressed_size = 1000}, kZipBadZipFile},
      {"wrong CRC, deflated", ZipMethod::kDeflated, {.crc = 0x12345678}, kZipCrcError},
      {"wrong CRC, stored", ZipMethod::kStored, {.crc = 0x12345678}, kZipCrcError},
      {"unsupported method", ZipMethod::kStored, {.method = 12}, kZipBadZipFile},
      {"encrypted", ZipMethod::kStored, {.flags = 1}, kZipBadZipFile},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes = OneLyingMember(c.method, c.lies);
    ZipArchivePtr archive = OpenZipFromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(archive) << c.what;
    ASSERT_EQ(ZipLocateMember(archive.get(), "lie.dds"), kZipOk) << c.what;
    // Filled beforehand, so that the empty check below shows the failed read cleared the buffer
    // and left neither old nor partial data.
    std::vector<std::uint8_t> member(3, 0xAA);
    EXPECT_EQ(ZipReadWholeCurrentMember(archive.get(), member), c.expected) << c.what;
    EXPECT_TRUE(member.empty()) << c.what;
  }
}

TEST(ZipArchive, MinizipReadsOfALyingMemberStopAtTheArchiveEnd) {
  // minizip's own reads, without the whole-member checks in front of them.
  const ZipMemberLies lies[] = {{.compressed_size = 50000, .uncompressed_size = 50000},
                                {.compressed_size = 0x7FFFFFFF, .uncompressed_size = 0x7FFFFFFF}};
  for (const ZipMemberLies& lie : lies) {
    const std::vector<std::uint8_t> bytes = OneLyingMember(ZipMethod::kStored, lie);
    ZipArchivePtr archive = OpenZipFromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(archive);
    // No locate is needed: the only member is current after opening.
    ASSERT_EQ(ZipOpenCurrentMember(archive.get()), kZipOk);
    std::vector<std::uint8_t> piece(4096);
    std::size_t total = 0;
    int count = 0;
    while ((count = ZipReadCurrentMember(archive.get(), piece.data(), 4096)) > 0) total += count;
    // The reads must end in an error. A 0 would claim that the member was complete, although most
    // of its stated bytes do not exist.
    EXPECT_LT(count, 0);
    // Stored data is copied one to one, so more bytes than the archive holds could only come from
    // outside the buffer.
    EXPECT_LE(total, bytes.size());
    ZipCloseCurrentMember(archive.get());
  }
}

TEST(ZipArchive, EntryCountsBeyondTheDirectoryEndTheWalk) {
  ZipWriter writer;
  writer.Add("a.dds", "aaaa", {}).value();
  writer.Add("b.dds", "bbbb", {}).value();
  // Both counts are raised to 9 so that they agree; a difference between them would already be
  // refused at opening.
  const std::vector<std::uint8_t> bytes = writer.Finish({.lies = {.entries_on_disk = 9, .total_entries = 9}});
  ZipArchivePtr archive = OpenZipFromMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(archive);
  // Opening made "a.dds" current, so one step reaches "b.dds" and the next runs into the end
  // record.
  EXPECT_EQ(ZipGoToNextMember(archive.get()), kZipOk);
  EXPECT_NE(ZipGoToNextMember(archive.get()), kZipOk);  // the end record is no directory entry
  // The failed step left no member current.
  EXPECT_EQ(ZipGoToMemberAtOffset(archive.get(), 0), kZipEndOfListOfFile);
  EXPECT_EQ(ZipLocateMember(archive.get(), "b.dds"), kZipEndOfListOfFile);

  // Going to the first member is the way back after a failed step, as both searches refuse to
  // start without a current member.
  ASSERT_EQ(ZipGoToFirstMember(archive.get()), kZipOk);
  ASSERT_EQ(ZipLocateMember(archive.get(), "b.dds"), kZipOk);
  // 0x1000 is past this small archive, so the walk meets the false end of the directory. The
  // status may be another error than "not found", so the test asks only that it is not kZipOk, and
  // that "b.dds" is current again.
  EXPECT_NE(ZipGoToMemberAtOffset(archive.get(), 0x1000), kZipOk);
  EXPECT_EQ(CurrentName(archive.get()), "b.dds");
}

TEST(ZipArchive, OpensArchiveFilesUnderTheDataFolder) {
  TempFolder root;
  const FourMembers archive_bytes;
  ASSERT_TRUE(
      root.Write("fs2/ktk_test.zip", std::string(archive_bytes.bytes.begin(), archive_bytes.bytes.end())));
  ASSERT_TRUE(root.Write("fs2/broken.zip", "not an archive"));
  const DataFolderScope scope(root.path());
  // Counted once the files are written and before the first open, so a later difference can only
  // come from an archive.
  const std::size_t descriptors = OpenDescriptorCount();

  ZipArchivePtr archive = rwops_open_file(".\\fs2\\ktk_test.zip");
  ASSERT_TRUE(archive);
  ASSERT_EQ(ZipGoToMemberAtOffset(archive.get(), archive_bytes.offsets[1] + 4), kZipOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(ZipReadWholeCurrentMember(archive.get(), bytes), kZipOk);
  EXPECT_EQ(bytes, Bytes(archive_bytes.data[1]));
  archive.reset();
  EXPECT_EQ(OpenDescriptorCount(), descriptors);  // the archive closed its file

  EXPECT_FALSE(rwops_open_file(".\\fs2\\broken.zip"));
  EXPECT_EQ(OpenDescriptorCount(), descriptors);  // and so does a refused one
}

// Each archive that cannot be used is logged and reported as unusable data
// once: asked for again (as a sheet does on every draw) it is neither opened
// nor logged again.
TEST(ZipArchive, UnopenableAndDamagedArchiveFilesAreLoggedAndReportedOnce) {
  TempFolder root;
  const DataFolderScope scope(root.path());
  // Files already reported are remembered across tests and would keep this one silent.
  ForgetUnusableDataFiles();
  // Static, so that the handler below can reach it without a capture. It outlives one run of the
  // test, hence the clear.
  static std::vector<std::string> reported;
  reported.clear();
  SetUnusableDataFileHandler([](const std::string& message) { reported.push_back(message); });
  std::vector<std::string> messages;
  // The message is a view, so it is copied into a string that stays valid after the call.
  platform::SetLogSink([&](platform::LogLevel, std::string_view message) { messages.emplace_back(message); });
  ASSERT_TRUE(root.Write("fs2/broken.zip", "not an archive"));
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_FALSE(rwops_open_file(".\\fs2\\none.zip"));
    EXPECT_FALSE(rwops_open_file("..\\outside.zip"));
    EXPECT_FALSE(rwops_open_file(".\\fs2\\broken.zip"));
  }
  // The sink refers to the local list of messages and has to be gone before that list is.
  platform::SetLogSink({});
  SetUnusableDataFileHandler(nullptr);
  const std::string none = (root.path() / "fs2" / "none.zip").string();
  const std::string broken = (root.path() / "fs2" / "broken.zip").string();
  // The first attempt logs all six lines, two for each file. The second and third add one line
  // each, for the outside name alone, which makes eight. A name inside the folder is reported by
  // its full path, the outside one as it was given.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "rwops_open_file(.\\fs2\\none.zip) - Can't open file !\n",
                          "KZ_ERROR: the data file \"" + none + "\" cannot be used: it cannot be opened",
                          "rwops_open_file(..\\outside.zip) - Can't open file !\n",
                          "KZ_ERROR: the data file \"..\\outside.zip\" cannot be used: it is not a name "
                          "inside the data folder",
                          "rwops_open_file(.\\fs2\\broken.zip) - not a zip archive, or a damaged one",
                          "KZ_ERROR: the data file \"" + broken +
                              "\" cannot be used: it is not a zip archive, or a damaged one",
                          // A name outside the data folder opens nothing, so it is refused each time.
                          "rwops_open_file(..\\outside.zip) - Can't open file !\n",
                          "rwops_open_file(..\\outside.zip) - Can't open file !\n",
                      }));
  // The first file reported ends the run; the handler hears of it alone.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find(none), std::string::npos);
  // Leaves no remembered files behind for the tests that follow.
  ForgetUnusableDataFiles();
}

}  // namespace
}  // namespace kwal
