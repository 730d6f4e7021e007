/*
 * Plays a movie through the game frame's movie step and checks picture order, pausing, sound level
 * and the end of a movie that cannot be opened. A test creates the player record, starts a file on
 * it and lets Frame() advance it, then reads the outcome from the record's state and last_frame.
 * Picture numbers are also decoded from the texels of the shown texture, so the record's own count
 * is checked against what is really on screen.
 */
#include "app/movie/movie_player.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/scenes/game_frame_fixture.h"
#include "app/sound/sound_manager.h"
#include "movie_data.h"

namespace kwal {
namespace {

using platform::D3DLOCKED_RECT;

constexpr const char kTitleMovie[] = "MVI\\TITLE_JP_CS.SFD";

// A movie played by the game frame's own movie step, with the game's device
// (the recording device, whose textures keep their texels).
class MoviePlayerTest : public testing::GameFrameTest {
 protected:
  // The movie goes before the base teardown, while the game frame and its device are still up. The
  // volume test has already destroyed its movie by this point, so destroying the same record twice
  // must do no harm.
  void TearDown() override {
    DestroyMoviePlayer(&movie_);
    GameFrameTest::TearDown();
  }

  // The number in the picture the quad shows now.
  int ShownPictureNumber() {
    platform::GfxTexture* texture = movie_.textures[movie_.shown_texture];
    D3DLOCKED_RECT locked{};
    EXPECT_TRUE(platform::Succeeded(texture->LockRect(0, &locked, nullptr, 0)));
    const auto* bytes = static_cast<const std::uint8_t*>(locked.pBits);
    // The decoder asks for texels by x and y. Rows are stepped by Pitch, because a locked row may
    // be longer than its visible texels: with a Pitch of 2560, texel (3, 2) lies at byte 2 * 2560
    // + 3 * 4 = 5132.
    const int number = datagen::ReadFrameCode([&](int x, int y) {
      std::uint32_t texel = 0;
      std::memcpy(&texel, bytes + static_cast<std::ptrdiff_t>(y) * locked.Pitch + x * 4, 4);
      return texel;
    });
    texture->UnlockRect(0);
    return number;
  }

  // Looks at all the movie's textures, not only the shown one, and wants zero in all four bytes of
  // a texel. The loops end at the first other byte without returning, so the texture is still
  // unlocked; padding beyond kMovieWidth * 4 is not looked at.
  bool TexturesAreBlack() {
    for (platform::GfxTexture* texture : movie_.textures) {
      D3DLOCKED_RECT locked{};
      if (!platform::Succeeded(texture->LockRect(0, &locked, nullptr, 0))) return false;
      const auto* bytes = static_cast<const std::uint8_t*>(locked.pBits);
      bool black = true;
      for (int y = 0; y < kMovieHeight && black; ++y) {
        for (int x = 0; x < kMovieWidth * 4 && black; ++x) black = bytes[y * locked.Pitch + x] == 0;
      }
      texture->UnlockRect(0);
      if (!black) return false;
    }
    return true;
  }

  MoviePlayerRecord movie_;
};

TEST_F(MoviePlayerTest, TheGameFrameShowsTheMoviesPicturesInOrder) {
  CreateMoviePlayer(&movie_);
  StartMovieFile(&movie_, kTitleMovie);
  EXPECT_TRUE(TexturesAreBlack()) << "before its first picture the movie shows black";
  std::vector<int> shown;
  int draws = 0;
  // The limit keeps a movie that never ends from hanging the test. A picture stays for about two
  // frames, so 150 pictures take about 300 and fit below 400.
  for (int frame = 0; frame < 400 && movie_.state != platform::kMovieStateEnded; ++frame) {
    // Without this the count below would add the draws of earlier frames again.
    device().ClearCalls();
    DrawMovie(&movie_);
    Frame();
    draws += static_cast<int>(device().CountCalls("DrawPrimitiveUP"));
    // A number is noted only when it changes, so frames showing 0, 0, 1, 1, 2 give 0, 1, 2. A
    // skipped or repeated picture then breaks the size or the order check after the loop.
    if (shown.empty() || movie_.last_frame.number != shown.back()) {
      shown.push_back(movie_.last_frame.number);
      EXPECT_EQ(ShownPictureNumber(), movie_.last_frame.number);
    }
  }
  ASSERT_EQ(shown.size(), 150u);
  for (int number = 0; number < 150; ++number) EXPECT_EQ(shown[number], number);
  EXPECT_EQ(movie_.state, platform::kMovieStateEnded);
  EXPECT_GT(draws, 290) << "the quad is drawn on every frame while the movie shows";
}

TEST_F(MoviePlayerTest, PausingKeepsTheLastPictureOnScreen) {
  CreateMoviePlayer(&movie_);
  StartMovieFile(&movie_, kTitleMovie);
  for (int frame = 0; frame < 20; ++frame) Frame();
  const int number = movie_.last_frame.number;
  PauseMovie(&movie_, 1);
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_EQ(movie_.last_frame.number, number);
  EXPECT_EQ(ShownPictureNumber(), number);
  PauseMovie(&movie_, 0);
  // Waits up to three frames but stops at the first new picture. Had the movie run on during the
  // pause, that picture would be further ahead than number + 1.
  for (int frame = 0; frame < 3 && movie_.last_frame.number == number; ++frame) Frame();
  EXPECT_EQ(movie_.last_frame.number, number + 1) << "it goes on where it stopped";
}

// The music setting governs the movie's sound: silent at 0, otherwise the
// music level in tenths of a decibel.
TEST_F(MoviePlayerTest, TheMusicSettingSetsTheMovieVolume) {
  struct Case {
    std::int32_t bgm;
    std::int32_t volume;
  };
  // A copy, so the levels found here can be put back at the end for later tests.
  const SoundManager kept = GetSoundManager();
  // From 255 to 128 the level falls from -2.8 to -8.8 dB; these 6 dB are a halving of the
  // amplitude. At 0, where a logarithm has no value, a fixed -96 dB is expected.
  for (const Case c : {Case{0, -960}, Case{255, -28}, Case{128, -88}}) {
    SetSoundVolumes(c.bgm, 255, 255);
    CreateMoviePlayer(&movie_);
    StartMovieFile(&movie_, kTitleMovie);
    EXPECT_EQ(movie_.player->output_volume(), c.volume) << c.bgm;
    DestroyMoviePlayer(&movie_);
  }
  SetSoundVolumes(kept.bgm_volume, kept.se_volume, kept.voice_volume);
}

TEST_F(MoviePlayerTest, AMissingMovieEndsAtOnceBlackAndTheCallerGoesOn) {
  CreateMoviePlayer(&movie_);
  StartMovieFile(&movie_, "MVI\\NOTHERE.SFD");
  // One frame is enough to reach the ended state, so a caller that waits for the end of a movie
  // needs no separate path for a file that did not open.
  Frame();
  EXPECT_EQ(movie_.state, platform::kMovieStateEnded);
  EXPECT_EQ(LogCount("NOTHERE.SFD"), 1);
  EXPECT_TRUE(TexturesAreBlack());
}

}  // namespace
}  // namespace kwal
