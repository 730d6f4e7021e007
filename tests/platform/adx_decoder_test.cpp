/*
 * Builds ADX sounds in memory from an AdxFixture and checks the decoded samples, or the error for
 * a header that can't be played. Most tests decode a whole file in one call. One goes through the
 * steps itself: ReadAdxHeader gives the header for an AdxSampleStream, NextRead names the bytes
 * wanted, Feed hands them over and Decode turns whole frames into samples. A mono frame is 18
 * bytes for 32 samples, which explains most of the sizes below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adx_fixture.h"
#include "platform/adx_format.h"
#include "platform/adx_sample_stream.h"

namespace kwal::platform {
namespace {

// max_frames also ends looping sounds, which would otherwise have no end. On a failure the result
// is an empty vector, so the calling test goes on and fails in its own comparison.
std::vector<std::int16_t> Decode(const std::vector<std::uint8_t>& file, std::size_t max_frames = 1 << 20) {
  std::string error;
  const auto samples = DecodeAdxFile(file, max_frames, error);
  EXPECT_TRUE(samples) << error;
  return samples.value_or(std::vector<std::int16_t>{});
}

// The values are fixed-point with 4096 as 1. They equal 2c and -c x c for a factor c that depends
// on cutoff and rate, both rounded down: at 22050 Hz c is about 0.8019, giving 6569.4 and -2634.1,
// so 6569 and -2635. A rate of 44100 Hz moves c closer to 1.
TEST(AdxDecoder, CoefficientsComeFromTheHighPassCutoff) {
  const AdxCoefficients at_22050 = AdxPredictionCoefficients(500, 22050);
  EXPECT_EQ(at_22050.first, 6569);
  EXPECT_EQ(at_22050.second, -2635);
  const AdxCoefficients at_44100 = AdxPredictionCoefficients(500, 44100);
  EXPECT_EQ(at_44100.first, 7334);
  EXPECT_EQ(at_44100.second, -3284);
}

TEST(AdxDecoder, EachSampleIsNibbleTimesScalePlusThePrediction) {
  AdxFixture fixture;
  fixture.groups = {{{100, {1, -1, 7, -8}}}};
  // One more than the nibbles given. The fifth nibble is 0, so its sample is the prediction alone:
  // (6569 x 333 - 2635 x 731) >> 12 = 63.
  fixture.total_samples = 5;
  const std::vector<std::int16_t> samples = Decode(BuildAdx(fixture));
  // 100; -100 + (6569 x 100 >> 12); 700 + ((6569 x 60 - 2635 x 100) >> 12); ...
  const std::vector<std::int16_t> expected = {100, 60, 731, 333, 63};
  EXPECT_EQ(samples, expected);
}

TEST(AdxDecoder, SamplesAreClampedTo16Bits) {
  AdxFixture fixture;
  // The first sample would be 7 x 32767 = 229369, far above the 16-bit range.
  fixture.groups = {{{0x7FFF, {7, 7, -8, -8}}}};
  fixture.total_samples = 4;
  const std::vector<std::int16_t> samples = Decode(BuildAdx(fixture));
  EXPECT_EQ(samples[0], 32767);
  EXPECT_EQ(samples[1], 32767);
  EXPECT_EQ(samples[3], -32768);
}

TEST(AdxDecoder, StereoFramesInterleave) {
  AdxFixture fixture;
  fixture.channels = 2;
  // One group holds a frame for each channel, here with scales 10 and 20.
  fixture.groups = {{{10, {1}}, {20, {-1}}}};
  // Counts samples per channel, so 1 gives two values in the output.
  fixture.total_samples = 1;
  const std::vector<std::int16_t> samples = Decode(BuildAdx(fixture));
  EXPECT_EQ(samples, (std::vector<std::int16_t>{10, -20}));
}

TEST(AdxDecoder, LoopRepeatsTheLoopSectionExactly) {
  AdxFixture fixture = WobbleAdx(2, 4);
  // The end is exclusive, so the loop is 50 frames long. Neither bound lies on a 32-sample frame
  // edge, so the decoder has to enter and leave the loop in the middle of a frame.
  fixture.loop = {{40, 90}};
  fixture.total_samples = 128;
  const std::vector<std::uint8_t> file = BuildAdx(fixture);
  AdxFixture plain = fixture;
  // The same sound without its loop serves as the reference.
  plain.loop.reset();
  const std::vector<std::int16_t> once = Decode(BuildAdx(plain));
  // One run up to 90, three more passes and 7 frames of a fourth, which shows that max_frames can
  // cut a pass short.
  const std::vector<std::int16_t> looped = Decode(file, 90 + 3 * 50 + 7);
  ASSERT_EQ(looped.size(), (90u + 3 * 50 + 7) * 2);
  for (std::size_t i = 0; i < 90 * 2; ++i) ASSERT_EQ(looped[i], once[i]) << i;
  for (std::size_t pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < 50 * 2; ++i) {
      // The prediction uses the samples before it, so an exact match also shows that the decoder's
      // history is right again after each jump back to frame 40.
      ASSERT_EQ(looped[(90 + pass * 50) * 2 + i], once[40 * 2 + i]) << "pass " << pass << " @" << i;
    }
  }
}

TEST(AdxDecoder, AnEndMarkerOrAShortFileEndsTheSoundEarly) {
  AdxFixture fixture = WobbleAdx(1, 3);
  // This scale marks the end of the sound, so only the 32 samples of the first group remain.
  fixture.groups[1][0].scale = 0x8001;
  EXPECT_EQ(Decode(BuildAdx(fixture)).size(), 32u);

  std::vector<std::uint8_t> cut = BuildAdx(WobbleAdx(1, 3));
  cut.resize(cut.size() - 20);  // the last frame and two bytes of the one before
  // The second frame has 16 of its 18 bytes left and is dropped as a whole.
  EXPECT_EQ(Decode(cut).size(), 32u);
}

TEST(AdxDecoder, StreamTakesOnlyTheBytesItAskedFor) {
  AdxFixture fixture = WobbleAdx(1, 2);
  const std::vector<std::uint8_t> file = BuildAdx(fixture);
  std::string error;
  const std::optional<AdxHeader> header = ReadAdxHeader(file, error);
  ASSERT_TRUE(header) << error;
  AdxSampleStream stream(*header);
  const AdxSampleStream::ByteRange range = stream.NextRead(1000);
  EXPECT_EQ(range.offset, 0x40u);
  // Two frames of 18 bytes are left, fewer than the 1000 allowed.
  EXPECT_EQ(range.size, 36u);
  const std::span<const std::uint8_t> bytes(file);
  // Bytes that don't start at the wanted offset are refused entirely, even though most of them are
  // needed.
  EXPECT_EQ(stream.Feed(0x41, bytes.subspan(0x41)), 0u);
  EXPECT_EQ(stream.Feed(0x40, bytes.subspan(0x40, 10)), 10u);
  // 0x40 plus the 10 bytes taken.
  EXPECT_EQ(stream.NextRead(1000).offset, 0x4Au);
  std::int16_t out[64];
  EXPECT_EQ(stream.Decode(out), 0u);  // not a whole frame yet
  // The span runs to the end of the file, but only the 26 bytes still missing are taken.
  EXPECT_EQ(stream.Feed(0x4A, bytes.subspan(0x4A)), 26u);
  EXPECT_EQ(stream.Decode(out), 64u);
  EXPECT_TRUE(stream.finished());
  // A size of 0 tells the caller to stop reading.
  EXPECT_EQ(stream.NextRead(1000).size, 0u);
}

TEST(AdxDecoder, RefusesHeadersItCannotPlay) {
  // Changes one byte of a copy, so good serves all cases.
  auto with = [](std::vector<std::uint8_t> file, std::size_t at, std::uint8_t value) {
    file[at] = value;
    return file;
  };
  const std::vector<std::uint8_t> good = BuildAdx(WobbleAdx(1, 2));
  AdxFixture bad_loop = WobbleAdx(1, 2);
  // Start and end are equal, and as the end is exclusive there is nothing to repeat.
  bad_loop.loop = {{50, 50}};
  AdxFixture loop_past_end = WobbleAdx(1, 2);
  // One past the 64 samples of two mono frames.
  loop_past_end.loop = {{0, 65}};
  AdxFixture large_header = WobbleAdx(1, 1);
  large_header.data_offset = 2052;
  AdxFixture short_header = WobbleAdx(1, 1);
  short_header.data_offset = 0x18;
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* error;
  } cases[] = {
      {"empty", {}, "not an ADX stream"},
      {"bad magic", with(good, 0, 0x81), "not an ADX stream"},
      {"cut inside the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 0x30),
       "the stream ends inside its header"},
      {"no sentinel", with(good, 0x3A, 'C'), "the sentinel before the samples is missing"},
      {"another encoding", with(good, 4, 2), "unsupported encoding 2 (frame 18 bytes, 4 bits)"},
      {"another frame size", with(good, 5, 16), "unsupported encoding 3 (frame 16 bytes, 4 bits)"},
      {"no channel", with(good, 7, 0), "0 channels; 1 or 2 are played"},
      {"six channels", with(good, 7, 6), "6 channels; 1 or 2 are played"},
      {"rate 0", with(with(with(good, 9, 0), 10, 0), 11, 0), "sample rate 0"},
      {"empty loop", BuildAdx(bad_loop), "loop 50..50 lies outside the 64 samples"},
      {"loop past the end", BuildAdx(loop_past_end), "loop 0..65 lies outside the 64 samples"},
      {"header beyond the first sector", BuildAdx(large_header),
       "the samples start at 2052, beyond the first sector"},
      {"header too short", BuildAdx(short_header), "the header is too short"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadAdxHeader(c.file, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(AdxDecoder, LoopFieldsOnlyCountInVersion3HeadersThatHoldThem) {
  AdxFixture fixture = WobbleAdx(1, 2);
  fixture.loop = {{10, 20}};
  std::vector<std::uint8_t> file = BuildAdx(fixture);
  std::string error;
  EXPECT_TRUE(ReadAdxHeader(file, error)->looping);
  // Byte 0x12 is the version. The loop fields are still in the file, but with version 4 they are
  // not read as a loop.
  file[0x12] = 4;
  EXPECT_FALSE(ReadAdxHeader(file, error)->looping);
}

}  // namespace
}  // namespace kwal::platform
