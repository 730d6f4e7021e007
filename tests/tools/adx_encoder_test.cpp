/*
 * Encodes synthetic 16-bit signals with EncodeAdx and reads the resulting bytes back through the
 * platform's header reader and decoder, so the writer is held to the layout the player expects.
 * TestSignal makes interleaved stereo input, and Decode turns a finished file back into samples
 * for comparison. The coding is lossy, so sound is compared with the input within limits, while
 * sizes, header fields, silence and repeated loop passes must match exactly. Positions in the
 * sample vectors are frame numbers times the channel count.
 */
#include "adx_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/adx_format.h"
#include "platform/adx_sample_stream.h"

namespace kwal::datagen {
namespace {

// A chord with a slow swell: tones at 220, 550 and 1,330 Hz, stereo with
// the right channel an octave-shifted copy.
std::vector<std::int16_t> TestSignal(std::uint32_t frames, std::uint32_t rate) {
  std::vector<std::int16_t> samples;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double swell = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 0.5 * t);
    const double left = std::sin(2 * std::numbers::pi * 220 * t) +
                        0.5 * std::sin(2 * std::numbers::pi * 550 * t) +
                        0.25 * std::sin(2 * std::numbers::pi * 1330 * t);
    const double right =
        std::sin(2 * std::numbers::pi * 440 * t) + 0.3 * std::sin(2 * std::numbers::pi * 97 * t);
    // The left tones' amplitudes add up to 1 + 0.5 + 0.25 = 1.75 and the right ones' to 1.3, so
    // each quotient stays within -1 to 1. The swell runs from 0.2 to 1.0, which keeps the result
    // within 20000 and clear of the 16-bit limits.
    samples.push_back(static_cast<std::int16_t>(std::lround(left / 1.75 * swell * 20000)));
    samples.push_back(static_cast<std::int16_t>(std::lround(right / 1.3 * swell * 20000)));
  }
  return samples;
}

// The frame count is an upper limit for a file without a loop, but a looping file fills it
// completely. A failed decode is recorded and gives an empty vector, so the callers' size
// assertions stop them before they index it.
std::vector<std::int16_t> Decode(const std::vector<std::uint8_t>& file, std::size_t frames) {
  std::string error;
  const auto decoded = platform::DecodeAdxFile(file, frames, error);
  EXPECT_TRUE(decoded) << error;
  return decoded.value_or(std::vector<std::int16_t>{});
}

TEST(AdxEncoder, RoundTripStaysCloseToTheInput) {
  // This length is not a multiple of 32, so the last block is only partly filled: (22050 + 31) /
  // 32 gives 690 blocks, and 64 + 690 * 36 makes 24904 bytes.
  const std::uint32_t frames = 22050;
  const std::vector<std::int16_t> input = TestSignal(frames, 22050);
  AdxEncodeOptions options;
  options.channels = 2;
  const std::vector<std::uint8_t> file = EncodeAdx(input, options);
  // 18 bytes per 32 samples per channel, after a 0x40-byte header.
  EXPECT_EQ(file.size(), 0x40u + (frames + 31) / 32 * 36);

  // Asking for 100 frames too many shows that decoding ends at the true length and does not hand
  // out the padding of the last block.
  const std::vector<std::int16_t> output = Decode(file, frames + 100);
  ASSERT_EQ(output.size(), input.size());
  double error_power = 0;
  double signal_power = 0;
  int largest_error = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const int error = output[i] - input[i];
    // The product is taken in double because a difference near 65535 would overflow an int when
    // squared.
    error_power += static_cast<double>(error) * error;
    signal_power += static_cast<double>(input[i]) * input[i];
    largest_error = std::max(largest_error, std::abs(error));
  }
  // Above 30 dB the error's power is less than a thousandth of the signal's.
  const double snr_db = 10 * std::log10(signal_power / error_power);
  EXPECT_GT(snr_db, 30.0);
  EXPECT_LT(largest_error, 1500);
}

TEST(AdxEncoder, HeaderCarriesTheFormatAndTheLoop) {
  const std::vector<std::int16_t> input = TestSignal(5000, 32000);
  AdxEncodeOptions options;
  options.channels = 2;
  options.sample_rate = 32000;
  options.loop = AdxLoop{1000, 4321};
  const std::vector<std::uint8_t> file = EncodeAdx(input, options);
  std::string error;
  const std::optional<platform::AdxHeader> header = platform::ReadAdxHeader(file, error);
  ASSERT_TRUE(header) << error;
  EXPECT_EQ(header->channels, 2u);
  EXPECT_EQ(header->sample_rate, 32000u);
  EXPECT_EQ(header->total_samples, 5000u);
  EXPECT_EQ(header->highpass_cutoff, 500);
  EXPECT_TRUE(header->looping);
  EXPECT_EQ(header->loop_start_sample, 1000u);
  EXPECT_EQ(header->loop_end_sample, 4321u);
  // The byte fields point at the frames holding the loop's ends.
  const auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(file[at] << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3]);
  };
  // The start rounds down to the block that contains it: 1000 / 32 is 31, giving 64 + 1116 = 1180.
  // The end rounds up: 4352 / 32 is 136, giving 64 + 4896 = 4960.
  EXPECT_EQ(be32(0x20), 0x40u + 1000 / 32 * 36);
  EXPECT_EQ(be32(0x28), 0x40u + (4321 + 31) / 32 * 36);
}

TEST(AdxEncoder, LoopPointsAreHonoured) {
  const std::vector<std::int16_t> input = TestSignal(6000, 22050);
  AdxEncodeOptions options;
  options.channels = 2;
  // The start lies 18 samples into a block (38 * 32 = 1216), so the loop is tried away from a
  // block boundary.
  options.loop = AdxLoop{1234, 5000};
  const std::vector<std::uint8_t> file = EncodeAdx(input, options);
  const std::size_t loop_frames = 5000 - 1234;
  // Two full passes of 3766 frames follow the first 5000, and the 10 extra frames reach into a
  // third.
  const std::vector<std::int16_t> played = Decode(file, 5000 + 2 * loop_frames + 10);
  ASSERT_EQ(played.size(), (5000 + 2 * loop_frames + 10) * 2);
  // After the loop's end the sound goes on from the loop's start, the same
  // samples each time round, and close to the input there.
  for (std::size_t pass = 1; pass <= 2; ++pass) {
    for (std::size_t i = 0; i < loop_frames * 2; ++i) {
      ASSERT_EQ(played[(5000 + (pass - 1) * loop_frames) * 2 + i], played[1234 * 2 + i]) << pass << " @" << i;
    }
  }
  for (std::size_t i = 0; i < 20; ++i) EXPECT_NEAR(played[5000 * 2 + i], input[1234 * 2 + i], 1500) << i;
}

TEST(AdxEncoder, SilenceAndFullScaleSurvive) {
  // The first 36 samples after each jump go unchecked, hence the later ranges begin at 64 + 36 =
  // 100 and 128 + 36 = 164.
  std::vector<std::int16_t> input(64, 0);
  input.insert(input.end(), 64, 32767);
  input.insert(input.end(), 64, -32768);
  const std::vector<std::uint8_t> file = EncodeAdx(input, AdxEncodeOptions{});
  const std::vector<std::int16_t> output = Decode(file, 1000);
  ASSERT_EQ(output.size(), input.size());
  for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(output[i], 0) << i;
  // A step from silence to full scale settles within a frame.
  for (std::size_t i = 100; i < 128; ++i) EXPECT_NEAR(output[i], 32767, 2000) << i;
  for (std::size_t i = 164; i < 192; ++i) EXPECT_NEAR(output[i], -32768, 2000) << i;
}

}  // namespace
}  // namespace kwal::datagen
