// The real output under SDL's dummy driver (the tests run with
// SDL_AUDIODRIVER=dummy): an effect and a music stream from the demo data
// play through without an error.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/adx_kit_calls.h"
#include "platform/audio_device.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "platform/riff_wave.h"

namespace kwal::platform {
namespace {

TEST(AudioOutput, DummyDriverPlaysAnEffectAndMusic) {
  ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
  std::vector<std::string> problems;
  // The sink holds a reference to the local list, so it has to be replaced before the list goes
  // out of scope.
  SetLogSink([&](LogLevel level, std::string_view message) {
    if (level >= LogLevel::kWarning) problems.emplace_back(message);
  });
  const std::filesystem::path previous = GetDataFolder();
  SetDataFolder(KWAL_TEST_DATA_DIR);

  std::unique_ptr<SoundDevice> device = SoundDevice::Open();
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->is_offline());
  EXPECT_GT(device->output_rate(), 0u);

  std::string error;
  const std::optional<RiffWave> wave = LoadRiffWaveFile("media\\se_word.aif", error);
  ASSERT_TRUE(wave) << error;
  SoundBufferDesc desc;
  desc.flags = kSoundBufferCtrlVolume | kSoundBufferCtrlPan | kSoundBufferLocSoftware;
  desc.buffer_bytes = static_cast<std::uint32_t>(wave->samples.size());
  desc.format = wave->format;
  std::unique_ptr<SoundBuffer> effect = device->CreateSoundBuffer(desc);
  ASSERT_NE(effect, nullptr);
  ASSERT_TRUE(effect->Write(0, wave->samples));
  effect->SetVolume(-1200);
  effect->Play(0);

  ADXPC_SetupFileSystem(".\\");
  ADXPC_SetDsound(device.get());
  ADXT_Init();
  // Static storage keeps this large work area off the stack.
  static std::uint8_t work[143844];
  ADXT bgm = ADXT_Create(2, work, sizeof work);
  ADXT_SetReloadSct(bgm, 25);
  ASSERT_EQ(ADXF_LoadPartitionNw(14, "FS\\BGM.AFS", nullptr, nullptr), 0);
  // One deadline covers both polling loops, so loading and playback together get ten seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ADXF_GetPtStat(14) == ADXF_STAT_READING && std::chrono::steady_clock::now() < deadline) {
    // The kit is driven by polling: the server is called on each pass while the partition's state
    // is watched.
    ADXT_ExecServer();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(ADXF_GetPtStat(14), ADXF_STAT_READEND);
  ADXT_StartAfs(bgm, 14, 0);

  // The effect lasts 160 ms; the output plays it out in real time.
  while ((effect->GetStatus() != 0 || ADXT_GetStat(bgm) != ADXT_STAT_PLAYING) &&
         std::chrono::steady_clock::now() < deadline) {
    ADXT_ExecServer();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  EXPECT_EQ(effect->GetStatus(), 0u);
  EXPECT_EQ(ADXT_GetStat(bgm), ADXT_STAT_PLAYING);
  std::uint32_t before = 0;
  std::uint32_t after = 0;
  // Looping keeps the 160 ms effect from ending, so the cursor is still moving when it is read
  // again after 50 ms.
  effect->Play(kSoundPlayLooping);
  effect->GetCurrentPosition(&before, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  effect->GetCurrentPosition(&after, nullptr);
  EXPECT_NE(before, after);

  // Teardown runs from user to owner: the players finish, the kit lets go of the device, the
  // effect is released, and the device goes last.
  ADXT_Finish();
  ADXPC_SetDsound(nullptr);
  effect.reset();
  device.reset();
  SetDataFolder(previous);
  SetLogSink({});
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace kwal::platform
