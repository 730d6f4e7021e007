// The music of a stage, heard: the started game (boot, archives, stage play
// on the demo data) over an offline sound device, whose mix the test pulls
// frame by frame as an output would. The stage's script asks for its music,
// and the music reaches the mix at the music volume of the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "game/scenes/game_frame_fixture.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "platform/adx_kit_calls.h"
#include "platform/audio_device.h"

namespace kwal {
namespace {

// 22,050 Hz at 60 frames a second.
constexpr std::size_t kMixFramesPerGameFrame = 368;

class StageMusicTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    // The game opens an output that plays nowhere but into this test's ears.
    SetSoundOutputOpener([] { return platform::SoundDevice::CreateOffline(22050); });
    GameFrameTest::SetUp();
    ASSERT_TRUE(GetSoundDevice()->is_offline());
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
    // From here the game frame's kit call serves the players, one step a
    // frame: the mix is the same at every run.
    platform::GetAdxKit()->StopServerThread();
  }
  void TearDown() override {
    SetStageNumber(0);
    GameFrameTest::TearDown();
    SetSoundOutputOpener(nullptr);
  }

  // The RMS of the left channel over `frames` game frames of stage 1, played
  // with these volume settings (music, effects off, voices off).
  double StageOneLoudness(std::uint8_t music, int frames) {
    UserData& record = GetUserData();
    record.volumes[0] = music;
    record.volumes[1] = 0;
    record.volumes[2] = 0;
    SetStageNumber(1);
    EnterSceneNow(kSceneStagePlay);
    double sum = 0.0;
    std::size_t count = 0;
    for (int frame = 0; frame < frames; ++frame) {
      Frame();
      const std::vector<std::int16_t> mix = GetSoundDevice()->Mix(kMixFramesPerGameFrame);
      for (std::size_t i = 0; i < mix.size(); i += 2) {
        sum += static_cast<double>(mix[i]) * mix[i];
        ++count;
      }
    }
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
  }
};

TEST_F(StageMusicTest, TheStagesMusicIsHeardAtTheMusicVolume) {
  const double full = StageOneLoudness(255, 120);
  EXPECT_NE(GetBgmIndex(), 0) << "the script asked for no music";
  // Well above silence (-60 dBFS is about 33).
  EXPECT_GT(full, 1000.0);
  const double half = StageOneLoudness(128, 120);
  // 128 of 255 is 6 dB down.
  EXPECT_NEAR(half / full, 0.5, 0.1) << half << " against " << full;
  // Music off: nothing of it (an effect with a handle may still whisper at
  // -60 dB).
  EXPECT_LT(StageOneLoudness(0, 120), full / 100);
}

}  // namespace
}  // namespace kwal
