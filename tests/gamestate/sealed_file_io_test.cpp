/*
 * Writes sealed images to a temporary folder and checks what the file-level readers make of whole,
 * missing, shortened and altered ones. The fixture seals a 200-byte payload into path_; a test
 * then reads the length, sizes a buffer by it and opens the file, or first overwrites path_ with
 * changed bytes. Trouble shows in the return value: a length of 0, or false from the open.
 */
#include "gamestate/sealed_file_io.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "gamestate/hex_fixture.h"
#include "gamestate/sealed_file.h"

namespace kwal {
namespace {

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // Truncation matters when a test rewrites path_ with fewer bytes, since the old tail would
  // otherwise stay; the stream closes on return, before the file is read again.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SealedFileIo : public ::testing::Test {
 protected:
  SealedFileIo() : payload_(200) {
    for (std::size_t i = 0; i < payload_.size(); ++i) payload_[i] = static_cast<std::uint8_t>(i);
    image_.resize(SealedFileSize(payload_.size()));
    EXPECT_TRUE(SealRecord(image_, payload_));
    path_ = folder_.path() / "fix_01.bin";
    WriteFile(path_, image_);
  }

  test::TempFolder folder_;
  std::vector<std::uint8_t> payload_;
  std::vector<std::uint8_t> image_;
  std::filesystem::path path_;
};

TEST_F(SealedFileIo, LengthThenOpen) {
  const std::uint32_t length = ReadSealedFileLength(path_);
  ASSERT_EQ(length, 200u);
  std::vector<std::uint8_t> buffer(length);
  ASSERT_TRUE(OpenSealedFile(path_, buffer, length));
  EXPECT_EQ(buffer, payload_);
}

TEST_F(SealedFileIo, ExpectedLengthMustMatchTheHeader) {
  std::vector<std::uint8_t> buffer(300);
  // The buffer has room for 300 bytes, so 199 and 201 fail on the mismatch with the header and not
  // for want of space.
  EXPECT_FALSE(OpenSealedFile(path_, buffer, 199));
  EXPECT_FALSE(OpenSealedFile(path_, buffer, 201));
  EXPECT_TRUE(OpenSealedFile(path_, buffer, 200));
}

TEST_F(SealedFileIo, MissingFile) {
  std::vector<std::uint8_t> buffer(200);
  EXPECT_EQ(ReadSealedFileLength(folder_.path() / "none.bin"), 0u);
  EXPECT_FALSE(OpenSealedFile(folder_.path() / "none.bin", buffer, 200));
  EXPECT_EQ(ReadSealedFileLength(folder_.path()), 0u);  // a folder is not a file
}

TEST_F(SealedFileIo, TruncatedFileStatesNoLength) {
  // A caller sizes its buffer from this length, so a header that promises
  // more than the file holds gives 0, not the promise.
  WriteFile(path_, std::span(image_).first(image_.size() - 1));
  EXPECT_EQ(ReadSealedFileLength(path_), 0u);
  std::vector<std::uint8_t> buffer(200);
  EXPECT_FALSE(OpenSealedFile(path_, buffer, 200));

  std::vector<std::uint8_t> huge_claim = image_;
  // Byte 15 is the top byte of the little-endian length, so the claim grows from 200 to 0x7f0000c8
  // bytes.
  huge_claim[15] = 0x7f;
  WriteFile(path_, huge_claim);
  EXPECT_EQ(ReadSealedFileLength(path_), 0u);

  WriteFile(path_, std::span(image_).first(20));
  EXPECT_EQ(ReadSealedFileLength(path_), 0u);
}

TEST_F(SealedFileIo, DamagedPayloadFails) {
  // Offset 100 is payload byte 52, past the 48-byte header.
  image_[100] ^= 0x40;
  WriteFile(path_, image_);
  std::vector<std::uint8_t> buffer(200);
  EXPECT_EQ(ReadSealedFileLength(path_), 200u);  // the length alone is not checked further
  EXPECT_FALSE(OpenSealedFile(path_, buffer, 200));
}

}  // namespace
}  // namespace kwal
