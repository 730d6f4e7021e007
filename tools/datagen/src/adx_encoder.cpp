/*
 * Builds a whole ADX file in memory: EncodeAdx sizes the buffer, fills the header, then encodes
 * each channel from start to end. EncodeFrame guesses a scale for 32 samples and lets TryScale
 * replay the decoder with several scales near it, keeping the one with the least error. The
 * History that the chosen trial leaves is the starting point of the channel's next frame, so the
 * frames of a channel must be encoded in order.
 */
#include "adx_encoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/adx_format.h"

namespace kwal::datagen {
namespace {

using platform::kAdxFrameBytes;
using platform::kAdxFrameSamples;

// The samples start here: the loop fields end at 0x2C, then padding and the
// sentinel just before the samples.
constexpr std::uint32_t kDataOffset = 0x40;
constexpr std::int32_t kLargestScale = 0x7FFF;  // a set top bit marks the end

// Keeps only the low 16 bits of `value`; `out` must already reach past `at + 1`.
void PutBe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value >> 8);
  out[at + 1] = static_cast<std::uint8_t>(value);
}

void PutBe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  PutBe16(out, at, value >> 16);
  PutBe16(out, at + 2, value & 0xFFFF);
}

// The last two samples as the decoder will have them, not as they were in the input; both are zero
// at the start of a channel.
struct History {
  std::int32_t previous = 0;
  std::int32_t before_previous = 0;
};

struct FrameChoice {
  std::int32_t scale = 1;
  std::array<std::int8_t, kAdxFrameSamples> nibbles{};
  History history;
  // Starts at the maximum so that the first real trial replaces the default choice.
  std::int64_t squared_error = std::numeric_limits<std::int64_t>::max();
};

// Replays the decoder over one frame with `scale`.
FrameChoice TryScale(const std::int32_t* input, std::int32_t scale, History history,
                     const platform::AdxCoefficients& coefficients) {
  FrameChoice choice;
  choice.scale = scale;
  choice.squared_error = 0;
  for (std::uint32_t i = 0; i < kAdxFrameSamples; ++i) {
    // The coefficients are fixed-point with 12 fractional bits, so 4096 stands for 1.0.
    const std::int32_t prediction =
        (coefficients.first * history.previous + coefficients.second * history.before_previous) >> 12;
    const double wanted = static_cast<double>(input[i] - prediction) / scale;
    // A nibble holds -8 to 7. With a scale of 15, a residual of 100 gives 6.67, stored as 7 and
    // decoded as 105, an error of 5.
    const auto nibble = static_cast<std::int32_t>(std::clamp(std::lround(wanted), -8L, 7L));
    const std::int32_t decoded = std::clamp(nibble * scale + prediction, -32768, 32767);
    choice.nibbles[i] = static_cast<std::int8_t>(nibble);
    const std::int64_t error = input[i] - decoded;
    choice.squared_error += error * error;
    history.before_previous = history.previous;
    // Predicting from the decoded value, not the input, lets later samples make up for this one's
    // rounding instead of adding to it.
    history.previous = decoded;
  }
  choice.history = history;
  return choice;
}

FrameChoice EncodeFrame(const std::int32_t* input, const History& history,
                        const platform::AdxCoefficients& coefficients) {
  // First guess: the residual against the ideal (undecoded) history.
  std::int32_t largest = 0;
  History ideal = history;
  for (std::uint32_t i = 0; i < kAdxFrameSamples; ++i) {
    const std::int32_t prediction =
        (coefficients.first * ideal.previous + coefficients.second * ideal.before_previous) >> 12;
    largest = std::max(largest, std::abs(input[i] - prediction));
    ideal.before_previous = ideal.previous;
    ideal.previous = input[i];
  }
  // The smallest scale at which 7 steps cover the largest residual: 100 gives 106 / 7 = 15, and 15
  // * 7 = 105. A silent frame would give 0, which TryScale can't divide by, hence the minimum of
  // 1.
  const std::int32_t guess = std::max(1, (largest + 6) / 7);
  FrameChoice best;
  // Tries 0.75 to 2.5 times the guess, so 11 to 37 for a guess of 15. Smaller scales clip the
  // peaks but round the rest more finely; larger ones leave room for residuals that grow with the
  // decoded history.
  for (int step = 3; step <= 10; ++step) {
    const std::int32_t scale = std::clamp(guess * step / 4, 1, kLargestScale);
    const FrameChoice choice = TryScale(input, scale, history, coefficients);
    // The scales never fall from step to step, so on a tie the smaller one stays.
    if (choice.squared_error < best.squared_error) best = choice;
  }
  return best;
}

}  // namespace

std::vector<std::uint8_t> EncodeAdx(std::span<const std::int16_t> samples, const AdxEncodeOptions& options) {
  const std::uint32_t channels = options.channels;
  // Samples per channel; `channels` must be at least 1.
  const auto total = static_cast<std::uint32_t>(samples.size() / channels);
  const std::uint32_t frames = (total + kAdxFrameSamples - 1) / kAdxFrameSamples;
  const std::uint32_t group_bytes = kAdxFrameBytes * channels;

  std::vector<std::uint8_t> out(kDataOffset + std::size_t{frames} * group_bytes, 0);
  PutBe16(out, 0x00, 0x8000);
  PutBe16(out, 0x02, kDataOffset - 4);
  out[0x04] = platform::kAdxEncodingStandard;
  out[0x05] = kAdxFrameBytes;
  out[0x06] = 4;
  out[0x07] = static_cast<std::uint8_t>(channels);
  PutBe32(out, 0x08, options.sample_rate);
  PutBe32(out, 0x0C, total);
  PutBe16(out, 0x10, options.highpass_cutoff);
  out[0x12] = platform::kAdxVersionWithLoop;
  if (options.loop) {
    const AdxLoop& loop = *options.loop;
    PutBe32(out, 0x18, 1);
    PutBe32(out, 0x1C, loop.start_sample);
    // The division comes first on purpose: the start goes down to a frame boundary and the end
    // goes up. A loop from 40 to 70 points at the start of frame 1 and the end of frame 2.
    PutBe32(out, 0x20, kDataOffset + loop.start_sample / kAdxFrameSamples * group_bytes);
    PutBe32(out, 0x24, loop.end_sample);
    PutBe32(out, 0x28,
            kDataOffset + (loop.end_sample + kAdxFrameSamples - 1) / kAdxFrameSamples * group_bytes);
  }
  std::memcpy(out.data() + kDataOffset - platform::kAdxSentinelBytes, platform::kAdxSentinel,
              platform::kAdxSentinelBytes);

  const platform::AdxCoefficients coefficients =
      platform::AdxPredictionCoefficients(options.highpass_cutoff, options.sample_rate);
  for (std::uint32_t channel = 0; channel < channels; ++channel) {
    History history;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
      std::int32_t input[kAdxFrameSamples] = {};
      for (std::uint32_t i = 0; i < kAdxFrameSamples; ++i) {
        const std::size_t sample = std::size_t{frame} * kAdxFrameSamples + i;
        // Past the end the input stays zero, so a short last frame is filled with silence.
        if (sample < total) input[i] = samples[sample * channels + channel];
      }
      const FrameChoice choice = EncodeFrame(input, history, coefficients);
      history = choice.history;
      // Frames are stored in groups, one frame of each channel side by side, though the channels
      // are encoded one after another.
      const std::size_t at =
          kDataOffset + std::size_t{frame} * group_bytes + std::size_t{channel} * kAdxFrameBytes;
      PutBe16(out, at, static_cast<std::uint32_t>(choice.scale));
      for (std::uint32_t i = 0; i < kAdxFrameSamples; i += 2) {
        // The earlier sample goes in the high half; the mask keeps the low four bits of a negative
        // value, so -3 becomes 0xD.
        const auto high = static_cast<std::uint8_t>(choice.nibbles[i] & 0x0F);
        const auto low = static_cast<std::uint8_t>(choice.nibbles[i + 1] & 0x0F);
        out[at + 2 + i / 2] = static_cast<std::uint8_t>(high << 4 | low);
      }
    }
  }
  return out;
}

}  // namespace kwal::datagen
