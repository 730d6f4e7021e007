/*
 * Seals payloads under a file name and opens them again, once in memory with the build's keys
 * passed in and once from disk through the game's reader. The image is 48 bytes longer than its
 * payload, and the same name and payload must give the same image again.
 */
#include "sealed_file_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamestate/seal_keys.h"
#include "gamestate/sealed_file.h"
#include "gamestate/sealed_file_io.h"

namespace kwal::datagen {
namespace {

std::vector<std::uint8_t> Payload(std::size_t size) {
  std::vector<std::uint8_t> payload(size);
  // The bytes run 7, 38, 69 and so on, wrapping at 256: byte 8 is 255 and byte 9 is 30.
  for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>(i * 31 + 7);
  return payload;
}

TEST(SealedFileWriter, OpensWithTheBuildKeys) {
  // An empty payload still gives a 48-byte image, and 4097 bytes give 4145.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4097}}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> payload = Payload(size);
    const std::vector<std::uint8_t> image = SealPayload("word\\fix_01.bin", payload);
    ASSERT_EQ(image.size(), size + 48);
    std::vector<std::uint8_t> opened(size);
    ASSERT_TRUE(OpenSealedRecord(opened, image, BuildSealKeys()));
    EXPECT_EQ(opened, payload);
  }
}

TEST(SealedFileWriter, SameSourcesGiveTheSameBytesAndNamesGiveTheirOwnSalt) {
  const std::vector<std::uint8_t> payload = Payload(64);
  const std::vector<std::uint8_t> first = SealPayload("word\\fix_01.bin", payload);
  EXPECT_EQ(SealPayload("word\\fix_01.bin", payload), first);
  const std::vector<std::uint8_t> other = SealPayload("word\\fix_02.bin", payload);
  // Both payloads are equal, so a difference in bytes 16 to 31, the salt, or from byte 48 on can
  // come only from the name.
  EXPECT_NE(std::vector(first.begin() + 16, first.begin() + 32),
            std::vector(other.begin() + 16, other.begin() + 32));
  EXPECT_NE(std::vector(first.begin() + 48, first.end()), std::vector(other.begin() + 48, other.end()));
}

TEST(SealedFileWriter, WrittenFileOpensThroughTheGamesReader) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kwal-datagen-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in place, so root is taken from pattern
  // only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path root = pattern;
  // OpenSealedFile is given no keys below, so they are made active before it is called.
  SetActiveSealKeys(BuildSealKeys());

  const std::vector<std::uint8_t> payload = Payload(300);
  ASSERT_TRUE(WriteSealedFile(DataFolder(root), "word\\general_020.bin", payload));
  const std::filesystem::path path = root / "word" / "general_020.bin";
  const std::uint32_t length = ReadSealedFileLength(path);
  ASSERT_EQ(length, 300u);
  std::vector<std::uint8_t> opened(length);
  EXPECT_TRUE(OpenSealedFile(path, opened, length));
  EXPECT_EQ(opened, payload);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kwal::datagen
