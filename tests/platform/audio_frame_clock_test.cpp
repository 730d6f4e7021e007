// A frame-clocked sound device: play cursors, one-shot ends and a stream
// player's end follow the frames stepped, a sixtieth of a second of output
// each, and nothing else: the same steps give the same answers however busy
// the machine is.
#include <gtest/gtest.h>

#include <string>

#include "adx_fixture.h"
#include "platform/adx_kit.h"
#include "platform/audio_device.h"
#include "support/busy_machine.h"
#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

constexpr std::uint32_t kRate = 22050;
constexpr std::uint32_t kFramesPerSecond = 60;

// A one-second mono buffer of silence.
std::unique_ptr<SoundBuffer> SecondOfSound(SoundDevice& device) {
  SoundBufferDesc desc;
  desc.flags = kSoundBufferCtrlVolume | kSoundBufferLocSoftware;
  desc.format = MakePcmFormat(1, kRate, 16);
  desc.buffer_bytes = kRate * 2;
  return device.CreateSoundBuffer(desc);
}

std::uint32_t PlayCursor(const SoundBuffer& buffer) {
  std::uint32_t play = 0;
  buffer.GetCurrentPosition(&play, nullptr);
  return play;
}

TEST(AudioFrameClock, APlayCursorMovesByTheFramesSteppedOnly) {
  std::unique_ptr<SoundDevice> device = SoundDevice::CreateFrameClocked(kRate, kFramesPerSecond);
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->is_frame_clocked());
  EXPECT_FALSE(device->is_offline());
  std::unique_ptr<SoundBuffer> buffer = SecondOfSound(*device);
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0);
  EXPECT_EQ(PlayCursor(*buffer), 0u);
  EXPECT_EQ(PlayCursor(*buffer), 0u) << "the cursor moved without a frame";

  // 367.5 output frames a game frame: the half frames are carried.
  struct Case {
    int steps;
    std::uint32_t output_frames;
  };
  constexpr Case kCases[] = {{1, 367}, {2, 735}, {3, 1102}, {30, 11025}, {59, 21682}};
  int stepped = 0;
  for (const Case& c : kCases) {
    for (; stepped < c.steps; ++stepped) device->StepFrame();
    EXPECT_EQ(device->clocked_output_frames(), c.output_frames) << c.steps;
    EXPECT_EQ(PlayCursor(*buffer), c.output_frames * 2) << c.steps;
    EXPECT_EQ(buffer->GetStatus(), kSoundStatusPlaying) << c.steps;
  }
  // Sixty frames are the whole second: the one-shot ends on the sixtieth.
  device->StepFrame();
  EXPECT_EQ(device->clocked_output_frames(), kRate);
  EXPECT_EQ(buffer->GetStatus(), 0u);
  EXPECT_EQ(PlayCursor(*buffer), 0u);
}

// A replay in a window is heard: the output is fed each frame's mix, and the
// cursors still move with the frames alone (under SDL's dummy driver here).
TEST(AudioFrameClock, AnOpenedOutputIsFedTheFramesMixAndKeepsTheFrameClock) {
  std::unique_ptr<SoundDevice> device = SoundDevice::OpenFrameClocked(kFramesPerSecond);
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->is_frame_clocked());
  const std::uint32_t rate = device->output_rate();
  ASSERT_GT(rate, 0u);
  std::unique_ptr<SoundBuffer> buffer = SecondOfSound(*device);
  buffer->Play(kSoundPlayLooping);
  for (int step = 1; step <= 3; ++step) {
    device->StepFrame();
    const std::uint64_t due = std::uint64_t{rate} * step / kFramesPerSecond;
    EXPECT_EQ(device->clocked_output_frames(), due);
    // The buffer plays at 22,050 Hz, resampled to the output's own rate
    // (within a sample's rounding when that differs).
    const double expected = static_cast<double>(due * kRate / rate);
    EXPECT_NEAR(PlayCursor(*buffer) / 2, expected, rate == kRate ? 0.0 : 1.0) << step;
  }
}

TEST(AudioFrameClock, OnlyAFrameClockedDeviceIsMovedByAFrameStep) {
  std::unique_ptr<SoundDevice> offline = SoundDevice::CreateOffline(kRate);
  EXPECT_FALSE(offline->is_frame_clocked());
  std::unique_ptr<SoundBuffer> buffer = SecondOfSound(*offline);
  buffer->Play(0);
  offline->StepFrame();
  EXPECT_EQ(PlayCursor(*buffer), 0u);
  EXPECT_EQ(offline->clocked_output_frames(), 0u);
  EXPECT_EQ(SoundDevice::CreateFrameClocked(0, kFramesPerSecond), nullptr);
  EXPECT_EQ(SoundDevice::CreateFrameClocked(kRate, 0), nullptr);
}

constexpr std::int32_t kPartition = 14;
constexpr std::int32_t kWorkBytes = 143844;
// 600 ADX frames of 32 samples: longer than the player's half-second ring,
// so the end is reached through refills.
constexpr std::uint32_t kStreamSamples = 600 * 32;

// The game frame at which a stream of kStreamSamples, started on frame 0,
// is seen ended by the kit's server, with the server called once a frame and
// the frame's sound stepped after it, as the game frame does.
int FrameTheStreamEnds(const TempFolder& root) {
  std::unique_ptr<SoundDevice> device = SoundDevice::CreateFrameClocked(kRate, kFramesPerSecond);
  AdxKit kit(root.path());
  kit.SetDevice(device.get());
  EXPECT_EQ(kit.file_system().LoadPartition(kPartition, "FS\\VOICE.AFS"), kAdxfOk);
  kit.ExecServer();
  AdxStreamPlayer* player = kit.CreatePlayer(1, kWorkBytes);
  player->StartAfs(kPartition, 0);
  for (int frame = 0; frame < 600; ++frame) {
    kit.ExecServer();
    const std::int32_t state = player->GetState();
    if (state == kAdxtStatePlayEnd) {
      // Seen at the first serve after the mix has passed the last sample.
      EXPECT_GE(device->clocked_output_frames(), kStreamSamples);
      EXPECT_LT(device->clocked_output_frames() - 368, kStreamSamples);
      return frame;
    }
    EXPECT_NE(state, kAdxtStateError);
    device->StepFrame();
  }
  return -1;
}

TEST(AudioFrameClock, AStreamEndsAtTheSameFrameOnAnIdleAndABusyMachine) {
  TempFolder root;
  ASSERT_TRUE(root.Write("FS/VOICE.AFS", BuildAfs(1, {AsString(BuildAdx(WobbleAdx(1, 600)))})));
  const int idle = FrameTheStreamEnds(root);
  int busy = -1;
  {
    const testing::BusyMachine machine;
    busy = FrameTheStreamEnds(root);
  }
  // 19,200 samples at 367.5 a frame: the 53rd frame's mix passes the end.
  EXPECT_EQ(idle, 53);
  EXPECT_EQ(busy, idle);
}

}  // namespace
}  // namespace kwal::platform
