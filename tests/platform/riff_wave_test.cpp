/*
 * Builds WAVE files in memory, byte by byte, and checks what the reader takes from them or why it
 * refuses them. Small helpers nest: U16 and U32 make the numbers, Chunk wraps a body, Fmt makes a
 * format chunk and Riff puts the outer header around it all. Damaged files are made by skipping a
 * helper and writing a false size by hand. The last test reads from disk through the data folder,
 * a setting shared by the whole process.
 */
#include "platform/riff_wave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game_path.h"
#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

// RIFF numbers have the low byte first: 22050 is 0x5622 and becomes 22 56 00 00.
std::string U32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
std::string U16(std::uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = id + U32(static_cast<std::uint32_t>(body.size())) + body;
  // The pad byte keeps the next chunk on an even offset but is not in the size: "abc" has size 3
  // and takes 12 bytes with its header.
  if (body.size() % 2 != 0) chunk += '\0';
  return chunk;
}

std::string Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                std::uint16_t block = 0) {
  // A block of 0 asks for the matching value, for example 2 * 16 / 8 = 4 for 16-bit stereo. Other
  // values go in as given, so a test can make the header contradict itself.
  if (block == 0) block = static_cast<std::uint16_t>(channels * bits / 8);
  return Chunk("fmt ", U16(tag) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits));
}

std::string Riff(const std::string& chunks) {
  // The size counts the four bytes of "WAVE" and the chunks, but not "RIFF" or the size field.
  return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

const std::string kMono16 = Fmt(1, 1, 22050, 16);
// The explicit length is needed because the bytes contain zeros, at which a plain string literal
// would end.
const std::string kFourSamples = std::string("\x10\x00\x20\x00\x30\x00\x40\x00", 8);

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(RiffWave, ReadsGoodFiles) {
  // Oddities the reader must put up with. Only a data chunk that claims more than the file holds,
  // here 4000 bytes against 8, sets the clipped flag; an oversized RIFF size does not. A ninth
  // data byte is half of a two-byte block and is dropped without the flag. kMono16.substr(8) takes
  // off the chunk header so that the body can be wrapped again with two more bytes.
  const struct {
    const char* what;
    std::string file;
    WaveFormat format;
    std::size_t sample_bytes;
    bool clipped;
  } cases[] = {
      {"mono 16-bit", Riff(kMono16 + Chunk("data", kFourSamples)), MakePcmFormat(1, 22050, 16), 8, false},
      {"stereo 8-bit", Riff(Fmt(1, 2, 11025, 8) + Chunk("data", "\x80\x80\x90\x70")),
       MakePcmFormat(2, 11025, 8), 4, false},
      {"odd-sized chunk before fmt, with its pad byte",
       Riff(Chunk("LIST", "abc") + kMono16 + Chunk("data", kFourSamples)), MakePcmFormat(1, 22050, 16), 8,
       false},
      {"data before fmt", Riff(Chunk("data", kFourSamples) + kMono16), MakePcmFormat(1, 22050, 16), 8, false},
      {"fmt with extra bytes", Riff(Chunk("fmt ", kMono16.substr(8) + U16(0)) + Chunk("data", kFourSamples)),
       MakePcmFormat(1, 22050, 16), 8, false},
      {"RIFF size past the end of the file",
       "RIFF" + U32(100000) + "WAVE" + kMono16 + Chunk("data", kFourSamples), MakePcmFormat(1, 22050, 16), 8,
       false},
      {"data size past the end of the file", Riff(kMono16 + "data" + U32(4000) + kFourSamples),
       MakePcmFormat(1, 22050, 16), 8, true},
      {"half a block at the end is dropped", Riff(kMono16 + Chunk("data", kFourSamples + "\x50")),
       MakePcmFormat(1, 22050, 16), 8, false},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<RiffWave> wave = ReadRiffWave(Bytes(c.file), error);
    ASSERT_TRUE(wave) << c.what << ": " << error;
    EXPECT_EQ(wave->format, c.format) << c.what;
    EXPECT_EQ(wave->samples.size(), c.sample_bytes) << c.what;
    EXPECT_EQ(wave->data_clipped, c.clipped) << c.what;
  }
  std::string error;
  const std::optional<RiffWave> wave =
      ReadRiffWave(Bytes(Riff(kMono16 + Chunk("data", kFourSamples))), error);
  // The table compares sizes alone; this checks that the bytes themselves arrive unchanged.
  EXPECT_EQ(wave->samples, Bytes(kFourSamples));
}

TEST(RiffWave, RefusesDamagedFilesWithAReason) {
  // A RIFF size that is too small is obeyed: 4 + 24 covers "WAVE" and the fmt chunk, so the data
  // chunk behind it counts as absent. A fmt chunk may not run past the end, unlike a data chunk,
  // which is clipped and refused only when no whole block remains. In the block case 2 is given
  // where 2 channels of 16 bits need 4.
  const struct {
    const char* what;
    std::string file;
    const char* error;
  } cases[] = {
      {"empty", "", "not a RIFF file"},
      {"not RIFF", "RIFX" + U32(4) + "WAVE", "not a RIFF file"},
      {"not WAVE", Riff("").replace(8, 4, "AVI "), "a RIFF file but not WAVE"},
      {"RIFF too small for the form type", "RIFF" + U32(2) + "WAVE" + kMono16,
       "the RIFF chunk is too small to hold the form type"},
      {"no fmt", Riff(Chunk("data", kFourSamples)), "no fmt chunk"},
      {"no data", Riff(kMono16), "no data chunk"},
      {"data hidden past a short RIFF size",
       "RIFF" + U32(4 + 24) + "WAVE" + kMono16 + Chunk("data", kFourSamples), "no data chunk"},
      {"fmt past the end", Riff("fmt " + U32(400) + kMono16.substr(8)),
       "the fmt chunk claims 400 bytes but 16 remain"},
      {"fmt shorter than 16 bytes", Riff(Chunk("fmt ", U16(1) + U16(1)) + Chunk("data", kFourSamples)),
       "the fmt chunk is shorter than 16 bytes"},
      {"float samples", Riff(Fmt(3, 1, 22050, 32) + Chunk("data", kFourSamples)),
       "format tag 3 is not integer PCM"},
      {"three channels", Riff(Fmt(1, 3, 22050, 16) + Chunk("data", kFourSamples)),
       "unplayable PCM format: 3 channels, 16 bits, 22050 Hz, block 6"},
      {"24-bit samples", Riff(Fmt(1, 1, 22050, 24) + Chunk("data", kFourSamples)),
       "unplayable PCM format: 1 channels, 24 bits, 22050 Hz, block 3"},
      {"block size disagrees", Riff(Fmt(1, 2, 22050, 16, 2) + Chunk("data", kFourSamples)),
       "unplayable PCM format: 2 channels, 16 bits, 22050 Hz, block 2"},
      {"rate 0", Riff(Fmt(1, 1, 0, 16) + Chunk("data", kFourSamples)),
       "unplayable PCM format: 1 channels, 16 bits, 0 Hz, block 2"},
      {"data chunk empty", Riff(kMono16 + Chunk("data", "")), "the data chunk holds no whole sample"},
      {"data chunk cut to nothing", Riff(kMono16 + "data" + U32(100)),
       "the data chunk holds no whole sample"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadRiffWave(Bytes(c.file), error)) << c.what;
    // The full text is compared, so a change of wording or of the numbers in a message has to be
    // made here too.
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(RiffWave, LoadsEffectFilesByTheirGameNames) {
  TempFolder root;
  // The .aif files hold RIFF data: the content decides, not the ending.
  ASSERT_TRUE(root.Write("media/se_test.aif", Riff(kMono16 + Chunk("data", kFourSamples))));
  ASSERT_TRUE(root.Write("media/se_bad.aif", "RIFF"));
  // Kept so that later tests in this process find the data folder as it was.
  const std::filesystem::path previous = GetDataFolder();
  SetDataFolder(root.path());
  std::string error;
  // Names use backslashes as the game writes them and are looked up below the data folder, here as
  // media/se_test.aif.
  const std::optional<RiffWave> wave = LoadRiffWaveFile("media\\se_test.aif", error);
  ASSERT_TRUE(wave) << error;
  EXPECT_EQ(wave->samples.size(), 8u);
  EXPECT_FALSE(LoadRiffWaveFile("media\\se_bad.aif", error));
  EXPECT_EQ(error, "not a RIFF file");
  // A missing file gets a reason of its own, distinct from that of a file with bad content.
  EXPECT_FALSE(LoadRiffWaveFile("media\\se_missing.aif", error));
  EXPECT_EQ(error, "cannot open the file");
  EXPECT_FALSE(LoadRiffWaveFile("..\\outside.aif", error));
  SetDataFolder(previous);
}

}  // namespace
}  // namespace kwal::platform
