// The movies the generator writes, read back by the game's own decoder.
#include "movie_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/game_path.h"
#include "platform/movie/movie_decoder.h"

namespace kwal::datagen {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Each demo movie in the build's data folder shows its pictures in order,
// each carrying its number, one frame-time apart, with sound throughout.
TEST(MovieDataTest, TheDemoMoviesDecodeToTheirNumberedPicturesWithSound) {
  // One picture's texels in row order, overwritten by each decoded frame; the lambda below reads
  // whichever frame was converted last.
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(kWidth) * kHeight);
  const auto texel = [&texels](int x, int y) { return texels[static_cast<std::size_t>(y) * kWidth + x]; };
  for (const DemoMovie& movie : kDemoMovies) {
    const std::optional<std::filesystem::path> path =
        platform::ResolveGamePath(KWAL_TEST_DATA_DIR, movie.name);
    ASSERT_TRUE(path.has_value()) << movie.name;
    std::string error;
    const std::unique_ptr<platform::MovieDecoder> decoder = platform::MovieDecoder::Open(*path, &error);
    ASSERT_NE(decoder, nullptr) << movie.name << ": " << error;
    ASSERT_TRUE(decoder->has_audio()) << movie.name;
    int pictures = 0;
    // The count is raised only at the end of the loop, so inside it is the zero-based number of
    // the current picture, matching both its code and its time. At 20 frames a second, picture 30
    // would be due at 1.5 seconds.
    while (decoder->DecodeNextFrame()) {
      ASSERT_TRUE(decoder->ConvertToArgb8888(reinterpret_cast<std::uint8_t*>(texels.data()), kWidth * 4,
                                             kWidth, kHeight));
      ASSERT_EQ(ReadFrameCode(texel), pictures) << movie.name;
      EXPECT_NEAR(decoder->frame_time(), static_cast<double>(pictures) / movie.frame_rate, 1e-6) << movie.name;
      ++pictures;
    }
    // The loop ends when no further frame comes, so the error text is what tells a finished movie
    // from a failed decode.
    EXPECT_TRUE(decoder->error().empty()) << decoder->error();
    EXPECT_EQ(pictures, movie.frame_count) << movie.name;
    // The whole tune came out, and it is not silence.
    const std::vector<std::int16_t> sound = decoder->TakeAudio();
    const double seconds = static_cast<double>(movie.frame_count) / movie.frame_rate;
    // Samples of all channels share one list, so its size is divided by the channel count and then
    // by the rate to give seconds, which may differ from the pictures' length by a tenth.
    EXPECT_NEAR(static_cast<double>(sound.size()) / platform::kMovieAudioChannels / platform::kMovieAudioRate,
                seconds, 0.1)
        << movie.name;
    int loud = 0;
    for (const std::int16_t sample : sound) loud += sample > 1000 || sample < -1000 ? 1 : 0;
    // More than one sample in twenty must exceed 1000 either way, which leaves room for quiet
    // passages but not for a silent track.
    EXPECT_GT(loud, static_cast<int>(sound.size() / 20)) << movie.name;
  }
}

// Encoding must depend on the source alone, so a rebuild gives identical data. Four frames and a
// short piece of sound keep the two runs quick.
TEST(MovieDataTest, TheSameSourceEncodesToTheSameBytes) {
  MovieSource source = DemoMovieSource(0);
  source.frame_count = 4;
  source.sound.resize(static_cast<std::size_t>(kMovieSoundRate) / 5 * 2);
  std::vector<std::uint8_t> first;
  std::vector<std::uint8_t> second;
  std::string error;
  ASSERT_TRUE(EncodeMovie(source, &first, &error)) << error;
  ASSERT_TRUE(EncodeMovie(source, &second, &error)) << error;
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST(MovieDataTest, APictureOfTheWrongSizeIsAnError) {
  MovieSource source;
  source.frame_count = 1;
  // The 256 texels do match 16 x 16, so the picture is consistent in itself and only its size can
  // be refused; the error must name the size wanted.
  source.picture = [](int) { return Picture{16, 16, std::vector<std::uint32_t>(256)}; };
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(EncodeMovie(source, &bytes, &error));
  EXPECT_NE(error.find("640 x 480"), std::string::npos) << error;
}

}  // namespace
}  // namespace kwal::datagen
