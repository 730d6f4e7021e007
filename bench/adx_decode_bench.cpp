// Decoding whole ADX music files, 10 and 60 seconds of stereo at the music's
// sample rate: sample frames per second, and how many times faster than the
// sound plays ("x_real_time").

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "adx_encoder.h"
#include "music_synth.h"
#include "platform/adx_sample_stream.h"

namespace kwal {
namespace {

// Two tones a fifth apart, one per channel, with a slow swell: every frame
// gets a different scale.
std::vector<std::uint8_t> MusicFile(std::uint32_t seconds) {
  const std::uint32_t frames = seconds * datagen::kMusicSampleRate;
  std::vector<std::int16_t> samples(std::size_t{frames} * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / datagen::kMusicSampleRate;
    const double swell = 0.5 + 0.4 * std::sin(t * 0.7);
    samples[2 * i] = static_cast<std::int16_t>(12000 * swell * std::sin(t * 2 * std::numbers::pi * 220));
    samples[2 * i + 1] = static_cast<std::int16_t>(12000 * swell * std::sin(t * 2 * std::numbers::pi * 330));
  }
  datagen::AdxEncodeOptions options;
  options.channels = 2;
  options.sample_rate = datagen::kMusicSampleRate;
  return datagen::EncodeAdx(samples, options);
}

void BM_DecodeAdxFile(benchmark::State& state) {
  const auto seconds = static_cast<std::uint32_t>(state.range(0));
  const std::vector<std::uint8_t> file = MusicFile(seconds);
  const std::size_t frames = std::size_t{seconds} * datagen::kMusicSampleRate;
  std::string error;
  for (auto _ : state) {
    const auto samples = platform::DecodeAdxFile(file, frames, error);
    if (!samples || samples->size() != frames * 2) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(samples->data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * frames));
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeAdxFile)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kwal
