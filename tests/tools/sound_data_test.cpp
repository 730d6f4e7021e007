// The sound and archive files the generator writes, read back by the game's
// own readers.
#include "sound_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "archive_placeholders.h"
#include "modes/tutorial/lesson1_scripts.h"
#include "modes/tutorial/lesson2_tables.h"
#include "platform/adx_afs.h"
#include "platform/adx_sample_stream.h"
#include "platform/game_path.h"
#include "platform/riff_wave.h"
#include "sfx_synth.h"
#include "support/temp_folder.h"
#include "wave_writer.h"

namespace kwal::datagen {
namespace {

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that cannot
// be opened gives an empty vector and no failure here.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files are written once for all the tests that only read them.
class SoundDataTest : public ::testing::Test {
 protected:
  // The test framework calls this once, before the first test of the suite. The temporary folder
  // has to exist before the data folder, which is built on its path. If the sound data cannot be
  // written, the short-circuit skips the placeholder archives and written_ stays false.
  static void SetUpTestSuite() {
    root_ = new TempFolder;
    data_ = new DataFolder(root_->path());
    written_ = WriteSoundData(*data_) && WriteArchivePlaceholders(*data_);
  }
  static void TearDownTestSuite() {
    delete data_;
    delete root_;
  }
  // A fatal failure in SetUp keeps the test body from running, so after a failed write each test
  // stops here instead of reading files that may be absent.
  void SetUp() override { ASSERT_TRUE(written_); }

  // Hands the whole archive back through bytes, because the table's entries give only a start
  // sector and a size and the caller cuts the files out of that buffer. ASSERT macros need a void
  // function, so a bad table is recorded with EXPECT and the caller must test the optional before
  // using it.
  static std::optional<platform::AfsTable> Table(const char* name, std::vector<std::uint8_t>& bytes) {
    bytes = ReadAll(data_->PathOf(name));
    std::string error;
    auto table = platform::ReadAfsTable(bytes, bytes.size(), error);
    EXPECT_TRUE(table) << name << ": " << error;
    return table;
  }

  static inline TempFolder* root_ = nullptr;
  static inline DataFolder* data_ = nullptr;
  static inline bool written_ = false;
};

TEST_F(SoundDataTest, EffectsAreMono16BitWavesAt22050Hz) {
  const std::vector<SynthesisedEffect> effects = SynthesiseEffects();
  ASSERT_FALSE(effects.empty());
  for (const SynthesisedEffect& effect : effects) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(effect.name.rfind("media\\", 0), 0u) << effect.name;
    EXPECT_EQ(effect.name.substr(effect.name.size() - 4), ".aif") << effect.name;
    std::string error;
    const std::optional<platform::RiffWave> wave =
        platform::ReadRiffWave(ReadAll(data_->PathOf(effect.name)), error);
    ASSERT_TRUE(wave) << effect.name << ": " << error;
    EXPECT_EQ(wave->format, platform::MakePcmFormat(1, 22050, 16)) << effect.name;
    // The reader returns raw bytes and the synthesiser 16-bit values, so 100 samples must come
    // back as 200 bytes.
    EXPECT_EQ(wave->samples.size(), effect.samples.size() * 2) << effect.name;
    EXPECT_FALSE(wave->data_clipped);
  }
}

TEST_F(SoundDataTest, WaveWriterRoundTripsStereoSamples) {
  // Two stereo frames that cover both signs and both ends of the 16-bit range.
  const std::vector<std::int16_t> samples = {1, -1, 32767, -32768};
  std::string error;
  const std::optional<platform::RiffWave> wave =
      platform::ReadRiffWave(WriteRiffWave16(samples, 2, 44100), error);
  ASSERT_TRUE(wave) << error;
  EXPECT_EQ(wave->format, platform::MakePcmFormat(2, 44100, 16));
  // Each sample is stored low byte first: -1 is FF FF, 32767 (0x7FFF) is FF 7F and -32768 (0x8000)
  // is 00 80.
  EXPECT_EQ(wave->samples, (std::vector<std::uint8_t>{1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));
}

TEST_F(SoundDataTest, EveryMusicFileIsALoopingStereoStream) {
  std::vector<std::uint8_t> bytes;
  const std::optional<platform::AfsTable> table = Table("FS\\BGM.AFS", bytes);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->files.size(), static_cast<std::size_t>(kMusicFileCount));
  for (std::size_t i = 0; i < table->files.size(); ++i) {
    const platform::AfsFileEntry& entry = table->files[i];
    // Entries count in sectors of 2048 bytes, so a file at sector 3 starts at byte 6144. The span
    // only views bytes, which has to outlive it.
    const std::span<const std::uint8_t> file =
        std::span(bytes).subspan(entry.start_sector * 2048, entry.size_bytes);
    std::string error;
    const std::optional<platform::AdxHeader> header = platform::ReadAdxHeader(file, error);
    ASSERT_TRUE(header) << i << ": " << error;
    EXPECT_EQ(header->channels, 2u);
    EXPECT_EQ(header->sample_rate, 22050u);
    EXPECT_TRUE(header->looping);
    EXPECT_EQ(header->loop_end_sample, header->total_samples);
    // Only the first four files are decoded; the rest are checked by their headers alone.
    if (i < 4) {
      // Decodes past its end: the loop carries it on.
      const auto samples = platform::DecodeAdxFile(file, header->total_samples + 1000, error);
      ASSERT_TRUE(samples) << error;
      // Each sample position yields one value per channel: a stream of 5000 samples decoded to
      // 6000 gives 12000 values.
      EXPECT_EQ(samples->size(), (header->total_samples + 1000u) * 2);
    }
  }
}

TEST_F(SoundDataTest, VoiceArchiveHoldsAMonoLineForEveryLineUpToTheTutorials) {
  std::vector<std::uint8_t> bytes;
  const std::optional<platform::AfsTable> table = Table("FS\\VOICE.AFS", bytes);
  ASSERT_TRUE(table);
  // Line n is file n - 1; the tutorial's lines (its scripts in both layouts,
  // its menus and the lesson select's explanation, line 842) are the last.
  std::vector<std::int32_t> tutorial = {842};
  for (std::span<const std::int32_t> ids : {Lesson1VoiceIds(), Lesson2VoiceIds()})
    tutorial.insert(tutorial.end(), ids.begin(), ids.end());
  // Since line n is file n - 1, the highest tutorial line is also the number of files the archive
  // must hold.
  const std::int32_t last = *std::max_element(tutorial.begin(), tutorial.end());
  ASSERT_GT(last, 828);
  ASSERT_EQ(table->files.size(), static_cast<std::size_t>(last));
  // Does not check its index, so the file count has to be asserted before the first call. A header
  // that cannot be read counts as 0 samples, which can never pass the "longer than silence"
  // comparisons below.
  const auto samples_of = [&](std::size_t file) -> std::uint32_t {
    std::string error;
    const std::optional<platform::AdxHeader> header = platform::ReadAdxHeader(
        std::span(bytes).subspan(table->files[file].start_sector * 2048, table->files[file].size_bytes), error);
    EXPECT_TRUE(header) << "file " << file << ": " << error;
    if (!header) return 0;
    EXPECT_EQ(header->channels, 1u) << file;
    EXPECT_FALSE(header->looping) << file;
    return header->total_samples;
  };
  const std::uint32_t silence = samples_of(1);
  EXPECT_GT(samples_of(0), silence);
  // The lines the demo speaks (the cry for help, the four grades) are tones
  // longer than the moment of silence the others hold.
  for (const std::size_t line : {245u, 825u, 826u, 827u, 828u}) EXPECT_GT(samples_of(line - 1), silence) << line;
  for (const std::int32_t line : tutorial) EXPECT_GT(samples_of(static_cast<std::size_t>(line - 1)), silence) << line;
  EXPECT_EQ(samples_of(823), silence) << "line 824 is not spoken";
}

TEST_F(SoundDataTest, EveryPartitionArchiveTheBootOpensIsValid) {
  for (const char* name : kPlaceholderArchives) {
    std::vector<std::uint8_t> bytes;
    const std::optional<platform::AfsTable> table = Table(name, bytes);
    ASSERT_TRUE(table) << name;
    EXPECT_EQ(table->files.size(), 1u) << name;
  }
}

TEST_F(SoundDataTest, GeneratorIsDeterministic) {
  // The second run gets a folder of its own, so the comparison is between two separate sets of
  // files and not one file with itself.
  TempFolder other_root;
  const DataFolder other(other_root.path());
  ASSERT_TRUE(WriteSoundData(other));
  for (const char* name : {"FS\\BGM.AFS", "FS\\VOICE.AFS", "media\\se_shot.aif"}) {
    EXPECT_EQ(ReadAll(data_->PathOf(name)), ReadAll(other.PathOf(name))) << name;
  }
}

TEST_F(SoundDataTest, FuzzSeedsAreValidInputs) {
  TempFolder seeds;
  ASSERT_TRUE(WriteSoundFuzzSeeds(seeds.path()));
  std::string error;
  const std::vector<std::uint8_t> afs = ReadAll(seeds.path() / "afs_reader_fuzz/three_files.afs");
  EXPECT_TRUE(platform::ReadAfsTable(afs, afs.size(), error)) << error;
  EXPECT_TRUE(platform::ReadRiffWave(ReadAll(seeds.path() / "riff_reader_fuzz/se_key.wav"), error)) << error;
  const std::vector<std::uint8_t> adx = ReadAll(seeds.path() / "adx_decoder_fuzz/stereo_loop.adx");
  // This header is dereferenced below, so its absence must end the test; the two readers above are
  // only asked whether they accept their seed.
  const std::optional<platform::AdxHeader> header = platform::ReadAdxHeader(adx, error);
  ASSERT_TRUE(header) << error;
  EXPECT_TRUE(header->looping);
  EXPECT_LT(adx.size(), 65536u);
}

}  // namespace
}  // namespace kwal::datagen
