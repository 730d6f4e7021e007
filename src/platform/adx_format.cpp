/*
 * Checks an ADX header and turns it into an AdxHeader with ready prediction coefficients.
 * ReadAdxHeader first proves that the bytes reach the samples, then reads the fixed fields, and
 * the loop fields only where there is room for them. The first check that fails ends the reading
 * with its reason in `error`.
 */
#include "platform/adx_format.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace kwal::platform {
namespace {

std::uint32_t ReadBe32(const std::uint8_t* p) {
  // The top byte is widened to unsigned before its shift, since 0x80 or more shifted by 24 does
  // not fit a signed int.
  return (static_cast<std::uint32_t>(p[0]) << 24) | static_cast<std::uint32_t>(p[1] << 16 | p[2] << 8 | p[3]);
}

std::uint16_t ReadBe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

}  // namespace

AdxCoefficients AdxPredictionCoefficients(std::uint32_t cutoff_hz, std::uint32_t sample_rate) {
  // A second-order predictor tuned so that the residual it leaves is what a
  // high-pass filter at the cutoff would pass.
  const double sqrt2 = std::numbers::sqrt2;
  const double a = sqrt2 - std::cos(2.0 * std::numbers::pi * cutoff_hz / sample_rate);
  const double b = sqrt2 - 1.0;
  const double c = (a - std::sqrt((a + b) * (a - b))) / b;
  // The weights are 2c and -c*c in 1/4096 units, hence the factors 8192 and -4096. A 500 Hz cutoff
  // at 44,100 Hz gives c of about 0.8953, so 7334 and, as floor rounds downward, -3284.
  return AdxCoefficients{static_cast<std::int32_t>(std::floor(c * 8192.0)),
                         static_cast<std::int32_t>(std::floor(c * c * -4096.0))};
}

std::optional<AdxHeader> ReadAdxHeader(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 4 || ReadBe16(bytes.data()) != 0x8000) {
    error = "not an ADX stream";
    return std::nullopt;
  }
  AdxHeader header;
  header.data_offset = ReadBe16(bytes.data() + 2) + 4u;
  if (header.data_offset > kAdxMaxHeaderBytes) {
    error = "the samples start at " + std::to_string(header.data_offset) + ", beyond the first sector";
    return std::nullopt;
  }
  // At least 26 bytes, so the fixed fields read below, up to p[18], lie inside the header once it
  // is known to fit in `bytes`.
  if (header.data_offset < 0x14 + kAdxSentinelBytes) {
    error = "the header is too short";
    return std::nullopt;
  }
  if (header.data_offset > bytes.size()) {
    error = "the stream ends inside its header";
    return std::nullopt;
  }
  const std::uint8_t* p = bytes.data();
  if (std::memcmp(p + header.data_offset - kAdxSentinelBytes, kAdxSentinel, kAdxSentinelBytes) != 0) {
    error = "the sentinel before the samples is missing";
    return std::nullopt;
  }
  if (p[4] != kAdxEncodingStandard || p[5] != kAdxFrameBytes || p[6] != 4) {
    error = "unsupported encoding " + std::to_string(p[4]) + " (frame " + std::to_string(p[5]) + " bytes, " +
            std::to_string(p[6]) + " bits)";
    return std::nullopt;
  }
  header.channels = p[7];
  header.sample_rate = ReadBe32(p + 8);
  header.total_samples = ReadBe32(p + 12);
  header.highpass_cutoff = ReadBe16(p + 16);
  header.version = p[18];
  if (header.channels == 0 || header.channels > kAdxMaxChannels) {
    error = std::to_string(header.channels) + " channels; 1 or 2 are played";
    return std::nullopt;
  }
  if (header.sample_rate == 0) {
    error = "sample rate 0";
    return std::nullopt;
  }
  // The loop fields must end before the sentinel, so data_offset has to be at least 50 (0x2C + 6).
  const bool has_loop_fields = header.data_offset - kAdxSentinelBytes >= kAdxLoopHeaderBytes;
  if (header.version == kAdxVersionWithLoop && has_loop_fields && ReadBe32(p + 0x18) != 0) {
    header.looping = true;
    header.loop_start_sample = ReadBe32(p + 0x1C);
    header.loop_end_sample = ReadBe32(p + 0x24);
    // The end is exclusive: it may equal total_samples, but an empty loop is refused.
    if (header.loop_start_sample >= header.loop_end_sample || header.loop_end_sample > header.total_samples) {
      error = "loop " + std::to_string(header.loop_start_sample) + ".." +
              std::to_string(header.loop_end_sample) + " lies outside the " +
              std::to_string(header.total_samples) + " samples";
      return std::nullopt;
    }
  }
  // Comes after the sample rate check, because the formula divides by the rate.
  header.coefficients = AdxPredictionCoefficients(header.highpass_cutoff, header.sample_rate);
  return header;
}

}  // namespace kwal::platform
