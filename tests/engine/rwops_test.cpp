/*
 * Drives streams over memory and over file descriptors through their function pointers: seek,
 * tell, read, write, size, at_end and close. Memory streams clamp positions to the block and cut
 * transfers short at its end, while file streams are compared with the bytes on disk and with the
 * descriptor's own offset. Ownership decides what close does: a block the stream allocated or a
 * descriptor it was given to own is released, and a caller's buffer or descriptor stays usable.
 * RwopsPtr closes once more when it is reset, so an explicit close has to leave the stream fit for
 * a second one.
 */
#include "engine/rwops.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace kwal {
namespace {

// Each byte is the digit of its own offset, so text read back shows directly where the stream
// stood: "89" can only come from offset 8.
std::vector<std::uint8_t> Digits() { return {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}; }

// F_GETFD changes nothing on the descriptor and fails with -1 once the number is closed.
bool DescriptorIsOpen(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

TEST(Rwops, MemorySeeksClampToTheBlock) {
  // With these offsets a plain sum can leave the 64-bit range: 3 + kMost overflows, so the stream
  // has to clamp without relying on the wrapped result.
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* what;
    // The position is put here by an absolute seek before the seek under test; the values stay
    // within 0 to 10, so this first seek is not itself clamped.
    std::int64_t start;
    bool absolute;
    std::int64_t offset;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"absolute inside", 0, true, 4, 4},
      {"absolute past the end", 0, true, 20, 10},
      {"absolute to the end", 3, true, 10, 10},
      {"absolute below the base", 5, true, -1, 0},
      {"absolute, largest offset", 5, true, kMost, 10},
      {"absolute, most negative offset", 5, true, kLeast, 0},
      {"relative forward", 3, false, 4, 7},
      {"relative back", 7, false, -3, 4},
      {"relative past the end", 7, false, 4, 10},
      {"relative below the base", 3, false, -7, 0},
      {"relative, largest offset", 3, false, kMost, 10},
      {"relative, most negative offset", 3, false, kLeast, 0},
  };
  std::vector<std::uint8_t> block = Digits();
  RwopsPtr stream = rwops_open_mem(block.data(), block.size());
  ASSERT_TRUE(stream);
  // One stream serves the whole table. Seeking to c.start first keeps a case from depending on
  // where the previous one ended.
  for (const Case& c : cases) {
    stream->seek_absolute(stream.get(), c.start);
    if (c.absolute) {
      stream->seek_absolute(stream.get(), c.offset);
    } else {
      stream->seek_relative(stream.get(), c.offset);
    }
    // The result is checked through tell, not through what the seek returns. For example 7 + 4 is
    // 11, which clamps to 10, and 3 - 7 is -4, which clamps to 0.
    EXPECT_EQ(stream->tell(stream.get()), c.expected) << c.what;
  }
}

TEST(Rwops, MemoryReadDeliversWhatRemains) {
  std::vector<std::uint8_t> block = Digits();
  RwopsPtr stream = rwops_open_mem(block.data(), block.size());
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->size(stream.get()), 10);
  stream->seek_absolute(stream.get(), 8);
  EXPECT_FALSE(stream->at_end(stream.get()));
  char buffer[5] = {};
  // Five bytes are asked for at offset 8 of 10, so only two are delivered and the count tells the
  // caller how much of the buffer is valid.
  EXPECT_EQ(stream->read(stream.get(), buffer, 5), 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_TRUE(stream->at_end(stream.get()));
  // A read at the end is not an error; it returns zero bytes.
  EXPECT_EQ(stream->read(stream.get(), buffer, 5), 0u);
}

TEST(Rwops, MemoryWriteStaysInsideTheBlock) {
  std::vector<std::uint8_t> block = Digits();
  RwopsPtr stream = rwops_open_mem(block.data(), block.size());
  ASSERT_TRUE(stream);
  stream->seek_absolute(stream.get(), 8);
  // Two of the five bytes fit behind offset 8. The block has a fixed size and does not grow, so
  // "cde" is dropped.
  EXPECT_EQ(stream->write(stream.get(), "abcde", 5), 2u);
  EXPECT_EQ(std::string(block.begin(), block.end()), "01234567ab");
  EXPECT_EQ(stream->tell(stream.get()), 10);
}

TEST(Rwops, ClosingAStreamOverTheCallersBufferLeavesItIntact) {
  std::vector<std::uint8_t> block = Digits();
  RwopsPtr stream = rwops_open_mem(block.data(), block.size());
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->owns, 0);
  EXPECT_EQ(stream->close(stream.get()), 1);
  // Runs the deleter on a stream that is already closed; the block is compared afterwards, so
  // neither close may touch it.
  stream.reset();
  EXPECT_EQ(block, Digits());
}

TEST(Rwops, WithoutABufferTheStreamOwnsAZeroedBlock) {
  // A null buffer makes the stream allocate its own block of the given size, which close then has
  // to free.
  RwopsPtr stream = rwops_open_mem(nullptr, 6);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->owns, 1);
  EXPECT_EQ(stream->size(stream.get()), 6);
  EXPECT_EQ(stream->write(stream.get(), "xyz", 3), 3u);
  stream->seek_absolute(stream.get(), 0);
  char buffer[6];
  ASSERT_EQ(stream->read(stream.get(), buffer, 6), 6u);
  // The length is passed explicitly because the literal holds zero bytes, and without it the
  // string would stop after "xyz".
  EXPECT_EQ(std::string(buffer, 6), std::string("xyz\0\0\0", 6));
  EXPECT_EQ(stream->close(stream.get()), 1);
  // The block is gone; a second close (as the deleter does) frees nothing twice.
  EXPECT_EQ(stream->close(stream.get()), 1);
  EXPECT_EQ(stream->size(stream.get()), 0);
}

TEST(Rwops, FileStreamReadsSeeksAndFindsItsEnd) {
  TempFolder folder;
  ASSERT_TRUE(folder.Write("f.bin", "0123456789"));
  const int descriptor = ::open((folder.path() / "f.bin").c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  // The second argument hands the descriptor over: with 1 close also closes it, with 0 the caller
  // keeps it.
  RwopsPtr stream = rwops_open_fp(descriptor, 1);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->size(stream.get()), 10);

  EXPECT_EQ(stream->seek_absolute(stream.get(), 3), 3);
  EXPECT_EQ(stream->seek_relative(stream.get(), 2), 5);
  EXPECT_FALSE(stream->at_end(stream.get()));
  EXPECT_EQ(stream->tell(stream.get()), 5);  // the end test went back
  char buffer[8] = {};
  EXPECT_EQ(stream->read(stream.get(), buffer, 8), 5u);
  EXPECT_EQ(std::string(buffer, 5), "56789");
  EXPECT_TRUE(stream->at_end(stream.get()));

  // An owned descriptor gives 0 from close here, while the streams that own none give 1 in the
  // tests below.
  EXPECT_EQ(stream->close(stream.get()), 0);
  EXPECT_FALSE(DescriptorIsOpen(descriptor));
}

TEST(Rwops, FileStreamReadsAheadWithoutChangingWhatIsRead) {
  // Small reads come from a block read ahead; reads across its edges, seeks
  // back into it and past it, and reads larger than it all give the file's
  // bytes. A write replaces bytes the block may hold.
  std::string content(50000, '\0');
  // The letters repeat every 26 bytes and shift by one more every 251, so bytes taken from a wrong
  // offset rarely match. Offset 0 gives 'a', offset 1 'h', and offset 251 gives (1757 + 1) % 26 =
  // 16, which is 'q'.
  for (std::size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  TempFolder folder;
  ASSERT_TRUE(folder.Write("big.bin", content));
  const int descriptor = ::open((folder.path() / "big.bin").c_str(), O_RDWR);
  ASSERT_GE(descriptor, 0);
  RwopsPtr stream = rwops_open_fp(descriptor, 0);
  ASSERT_TRUE(stream);

  struct Step {
    std::int64_t seek_to;  // -1: read on from where the last read ended
    std::size_t size;
  };
  constexpr Step kSteps[] = {
      {0, 4},        {-1, 46},      {16370, 30},    // across the first block's end
      {12, 8},       {-1, 20000},                   // back into a block; then a read larger than one
      {49990, 40},                                  // the file's end: only 10 bytes remain
      {30000, 1},    {29999, 2},    {60000, 4},     // one byte back; past the end reads nothing
      {40000, 1028}, {38976, 1028}, {37952, 1028},  // stepping back through the file
  };
  std::vector<char> buffer(20000);
  std::int64_t position = 0;
  for (const Step& step : kSteps) {
    // The returned position is taken as it is: a file stream may stand past the end, as at 60000
    // of 50000, where a memory stream would clamp.
    if (step.seek_to >= 0) position = stream->seek_absolute(stream.get(), step.seek_to);
    ASSERT_EQ(stream->tell(stream.get()), position);
    // The inner min keeps the unsigned subtraction from wrapping: at 60000 it gives 50000 - 50000
    // = 0. At 49990 a request for 40 is cut to the 10 bytes left.
    const std::size_t expected =
        std::min<std::size_t>(step.size, content.size() - std::min<std::size_t>(position, content.size()));
    ASSERT_EQ(stream->read(stream.get(), buffer.data(), step.size), expected) << position;
    EXPECT_EQ(std::string(buffer.data(), expected),
              content.substr(std::min<std::size_t>(position, content.size()), expected))
        << position;
    position += static_cast<std::int64_t>(expected);
  }

  // This read fills the read-ahead block with the old bytes from offset 100, so the write at 102
  // hits data that is already buffered.
  stream->seek_absolute(stream.get(), 100);
  char first[4];
  ASSERT_EQ(stream->read(stream.get(), first, 4), 4u);
  stream->seek_absolute(stream.get(), 102);
  EXPECT_EQ(stream->write(stream.get(), "XYZ", 3), 3u);
  stream->seek_absolute(stream.get(), 100);
  char changed[6];
  ASSERT_EQ(stream->read(stream.get(), changed, 6), 6u);
  // Offsets 100 and 101 are old, 102 to 104 are the new bytes and 105 is old again, which shows
  // that the write neither moved nor spilled over.
  EXPECT_EQ(std::string(changed, 6), content.substr(100, 2) + "XYZ" + content.substr(105, 1));

  EXPECT_EQ(stream->seek_absolute(stream.get(), -1), -1);  // as lseek: nothing moves
  EXPECT_EQ(stream->tell(stream.get()), 106);
  EXPECT_EQ(stream->close(stream.get()), 1);
  // Reading ahead may have moved the descriptor beyond what the caller consumed, so close has to
  // put it back to the stream's position.
  EXPECT_EQ(::lseek(descriptor, 0, SEEK_CUR), 106);  // the descriptor goes on from there
  // The stream goes before the descriptor is closed, so the deleter's close still runs on an open
  // descriptor.
  stream.reset();
  ::close(descriptor);
}

TEST(Rwops, FileStreamWritesAndLeavesADescriptorItDoesNotOwn) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "w.bin";
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(descriptor, 0);
  RwopsPtr stream = rwops_open_fp(descriptor, 0);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->write(stream.get(), "hello", 5), 5u);
  // The size counts the five bytes just written, before the stream is closed.
  EXPECT_EQ(stream->size(stream.get()), 5);
  EXPECT_EQ(stream->close(stream.get()), 1);
  stream.reset();
  EXPECT_TRUE(DescriptorIsOpen(descriptor));
  ::close(descriptor);
  EXPECT_EQ(folder.Read("w.bin"), "hello");
}

}  // namespace
}  // namespace kwal
