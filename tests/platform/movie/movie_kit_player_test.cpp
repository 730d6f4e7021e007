#include "platform/movie/movie_kit_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/game_path.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

constexpr double kDisplayRate = 59.94;
constexpr int kTitlePictures = 150;  // five seconds at 30 pictures a second

std::filesystem::path TitleMovie() { return *ResolveGamePath(KWAL_TEST_DATA_DIR, "MVI\\TITLE_JP_CS.SFD"); }

// Steps the player `steps` times (or until it ends); the pictures handed
// out, each as (step, number), released at once as the game does.
std::vector<std::pair<int, int>> Play(MovieKitPlayer& player, int steps) {
  std::vector<std::pair<int, int>> shown;
  for (int step = 0; step < steps && player.GetState() != kMovieStateEnded; ++step) {
    player.Step();
    if (const MovieFrameInfo* frame = player.GetCurrentFrame(); frame != nullptr) {
      shown.emplace_back(step, frame->number);
      player.ReleaseCurrentFrame();
    }
  }
  return shown;
}

TEST(MovieKitPlayerTest, PicturesComeInOrderByTheDisplayClockAndTheMovieEnds) {
  MovieKitPlayer player(nullptr, kDisplayRate);
  EXPECT_EQ(player.GetState(), kMovieStateStopped);
  player.StartFile(TitleMovie());
  EXPECT_EQ(player.GetState(), kMovieStatePreparing);
  const std::vector<std::pair<int, int>> shown = Play(player, 1000);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kTitlePictures));
  for (int number = 0; number < kTitlePictures; ++number) {
    // Picture n is due at n / 30 seconds: the first refresh at or after it.
    const int due_step = static_cast<int>(std::ceil(number * kDisplayRate / 30.0 - 1e-4));
    EXPECT_EQ(shown[number], std::make_pair(due_step, number));
  }
  // The last picture stays for its thirtieth of a second, then the movie ends.
  EXPECT_EQ(player.GetState(), kMovieStateEnded);
  std::int64_t count = 0;
  std::int64_t unit = 0;
  player.GetTime(&count, &unit);
  EXPECT_NEAR(static_cast<double>(count) / unit, 5.0, 1.0 / kDisplayRate);
}

TEST(MovieKitPlayerTest, APausedMovieHoldsItsPictureAndTimeAndGoesOnWhereItStopped) {
  MovieKitPlayer player(nullptr, kDisplayRate);
  player.StartFile(TitleMovie());
  const std::vector<std::pair<int, int>> before = Play(player, 20);
  ASSERT_FALSE(before.empty());
  std::int64_t paused_at = 0;
  player.Pause(true);
  player.GetTime(&paused_at, nullptr);
  EXPECT_TRUE(Play(player, 30).empty());
  std::int64_t still = 0;
  player.GetTime(&still, nullptr);
  EXPECT_EQ(still, paused_at);
  EXPECT_EQ(player.GetState(), kMovieStatePlaying);
  player.Pause(false);
  const std::vector<std::pair<int, int>> after = Play(player, 4);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front().second, before.back().second + 1);
}

// A movie that cannot be played ends at once, black (no picture) and with
// a warning naming it; the caller goes on.
TEST(MovieKitPlayerTest, AMissingOrDamagedMovieEndsAtOnce) {
  TempFolder folder;
  ASSERT_TRUE(folder.Write("damaged.sfd", std::string(4096, '\x5a')));
  ASSERT_TRUE(folder.Write("empty.sfd", ""));
  std::vector<std::string> warnings;
  SetLogSink([&warnings](LogLevel level, std::string_view message) {
    if (level >= LogLevel::kWarning) warnings.emplace_back(message);
  });
  for (const char* name : {"missing.sfd", "damaged.sfd", "empty.sfd"}) {
    warnings.clear();
    MovieKitPlayer player(nullptr, kDisplayRate);
    player.StartFile(folder.path() / name);
    EXPECT_EQ(player.GetState(), kMovieStateEnded) << name;
    player.Step();
    EXPECT_EQ(player.GetCurrentFrame(), nullptr) << name;
    ASSERT_EQ(warnings.size(), 1u) << name;
    EXPECT_NE(warnings[0].find(name), std::string::npos) << warnings[0];
  }
  SetLogSink({});
}

// A movie cut short plays the pictures before the cut and ends; as it ends
// it is named in one warning, whether the cut falls inside a packet or
// between two (the last picture then lacks its end). The whole movie plays
// without a word.
TEST(MovieKitPlayerTest, AMovieCutShortPlaysUpToTheCutAndIsNamedInOneWarning) {
  std::ifstream in(TitleMovie(), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kPack = 2048;
  ASSERT_GT(whole.size(), 100 * kPack);
  TempFolder folder;
  ASSERT_TRUE(folder.Write("whole.sfd", whole));
  ASSERT_TRUE(folder.Write("cut_in_a_packet.sfd", whole.substr(0, 70 * kPack + 1000)));
  ASSERT_TRUE(folder.Write("cut_between_packets.sfd", whole.substr(0, 70 * kPack)));
  std::vector<std::string> warnings;
  SetLogSink([&warnings](LogLevel level, std::string_view message) {
    if (level >= LogLevel::kWarning) warnings.emplace_back(message);
  });
  for (const char* name : {"whole.sfd", "cut_in_a_packet.sfd", "cut_between_packets.sfd"}) {
    SCOPED_TRACE(name);
    warnings.clear();
    MovieKitPlayer player(nullptr, kDisplayRate);
    player.StartFile(folder.path() / name);
    const std::size_t shown = Play(player, 1000).size();
    EXPECT_EQ(player.GetState(), kMovieStateEnded);
    if (std::string_view(name) == "whole.sfd") {
      EXPECT_EQ(shown, static_cast<std::size_t>(kTitlePictures));
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      continue;
    }
    EXPECT_GT(shown, 10u);
    EXPECT_LT(shown, static_cast<std::size_t>(kTitlePictures));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(name), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("is damaged"), std::string::npos) << warnings[0];
  }
  SetLogSink({});
}

// The sound goes through the mixer at the output volume: -960 is silence.
TEST(MovieKitPlayerTest, TheSoundPlaysThroughTheMixerAtItsVolume) {
  struct Case {
    std::int32_t volume;
    bool audible;
  };
  for (const Case c : {Case{0, true}, Case{kMovieVolumeMin, false}}) {
    const std::unique_ptr<SoundDevice> device = SoundDevice::CreateOffline(22050);
    MovieKitPlayer player(device.get(), kDisplayRate);
    player.StartFile(TitleMovie());
    player.SetOutputVolume(c.volume);
    EXPECT_EQ(player.output_volume(), c.volume);
    int loud = 0;
    for (int step = 0; step < 60; ++step) {
      player.Step();
      player.ReleaseCurrentFrame();
      for (const std::int16_t sample : device->Mix(22050 / 60)) loud += std::abs(sample) > 500 ? 1 : 0;
    }
    EXPECT_EQ(loud > 1000, c.audible) << c.volume << ": " << loud;
  }
}

}  // namespace
}  // namespace kwal::platform
