// Decoding and converting one movie picture, as the game frame does for each
// picture a movie shows: the budget is one 60 Hz frame on a two-core machine.
// The title movie of the demo data plays round and round.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/game_path.h"
#include "platform/movie/movie_decoder.h"

namespace {

using kwal::platform::MovieDecoder;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::unique_ptr<MovieDecoder> OpenTitleMovie() {
  std::string error;
  return MovieDecoder::Open(*kwal::platform::ResolveGamePath(KWAL_TEST_DATA_DIR, "MVI\\TITLE_JP_CS.SFD"),
                            &error);
}

void BM_DecodeAndConvertOnePicture(benchmark::State& state) {
  std::unique_ptr<MovieDecoder> decoder = OpenTitleMovie();
  if (decoder == nullptr) {
    state.SkipWithError("no title movie in the demo data");
    return;
  }
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (auto _ : state) {
    if (!decoder->DecodeNextFrame()) {
      state.PauseTiming();
      decoder = OpenTitleMovie();
      state.ResumeTiming();
      decoder->DecodeNextFrame();
    }
    decoder->ConvertToArgb8888(texels.data(), kWidth * 4, kWidth, kHeight);
    benchmark::DoNotOptimize(texels.data());
    benchmark::DoNotOptimize(decoder->TakeAudio());
  }
}
BENCHMARK(BM_DecodeAndConvertOnePicture)->Unit(benchmark::kMillisecond);

void BM_ConvertOnePicture(benchmark::State& state) {
  const std::unique_ptr<MovieDecoder> decoder = OpenTitleMovie();
  if (decoder == nullptr || !decoder->DecodeNextFrame()) {
    state.SkipWithError("no title movie in the demo data");
    return;
  }
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (auto _ : state) {
    decoder->ConvertToArgb8888(texels.data(), kWidth * 4, kWidth, kHeight);
    benchmark::DoNotOptimize(texels.data());
  }
}
BENCHMARK(BM_ConvertOnePicture)->Unit(benchmark::kMillisecond);

}  // namespace
