// What the offline mix of the sound device gives for buffers played at known
// volumes, pans and rates: the samples the output would carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio_device.h"

namespace kwal::platform {
namespace {

constexpr std::uint32_t kEffectFlags = kSoundBufferCtrlVolume | kSoundBufferCtrlPan | kSoundBufferLocSoftware;

// Lays samples out low byte first, the order of 16-bit PCM in the buffer: -2 is 0xFFFE and becomes
// FE, FF.
std::vector<std::uint8_t> Bytes16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(samples[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(samples[i]) >> 8);
  }
  return bytes;
}

// A buffer holding `samples` (16-bit, `channels` interleaved) at `rate`.
std::unique_ptr<SoundBuffer> MakeBuffer(SoundDevice& device, const std::vector<std::int16_t>& samples,
                                        std::uint16_t channels = 1, std::uint32_t rate = 22050,
                                        std::uint32_t flags = kEffectFlags) {
  SoundBufferDesc desc;
  desc.flags = flags;
  desc.format = MakePcmFormat(channels, rate, 16);
  desc.buffer_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::unique_ptr<SoundBuffer> buffer = device.CreateSoundBuffer(desc);
  if (!buffer) return nullptr;
  SoundBufferLock lock;
  // Offset and size are 0 because the flag asks for the whole buffer; the copy below then relies
  // on the first region covering all of it.
  if (!buffer->Lock(0, 0, lock, kSoundLockEntireBuffer)) return nullptr;
  const std::vector<std::uint8_t> bytes = Bytes16(samples);
  std::memcpy(lock.first, bytes.data(), lock.first_bytes);
  buffer->Unlock(lock);
  return buffer;
}

// Rounds to the nearest integer instead of truncating, because the mix is compared exactly: 10000
// * 0.501187 = 5011.87 must come out as 5012.
std::int16_t Scaled(std::int16_t sample, double gain) {
  return static_cast<std::int16_t>(std::lround(sample * gain));
}

TEST(AudioMix, EffectAtKnownVolumeAndPanGivesScaledSamples) {
  const std::vector<std::int16_t> effect = {10000, -10000, 20000, 0, 32767, -32768};
  const struct {
    std::int32_t volume;
    std::int32_t pan;
    double left;
    double right;
  } cases[] = {
      {0, 0, 1.0, 1.0},        {-600, 0, 0.501187, 0.501187}, {0, -600, 1.0, 0.501187},
      {0, 600, 0.501187, 1.0}, {-600, 10000, 0.0, 0.501187},  {-10000, 0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    // A new device for each case, so no voice or position carries over from the one before.
    auto device = SoundDevice::CreateOffline();
    auto buffer = MakeBuffer(*device, effect);
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(buffer->SetVolume(c.volume));
    ASSERT_TRUE(buffer->SetPan(c.pan));
    buffer->Play(0);
    // Mix counts output frames, and each frame is a left and a right sample, so frame i sits at
    // out[2 * i] and out[2 * i + 1]. The two extra frames show what follows the end of the effect.
    const std::vector<std::int16_t> out = device->Mix(effect.size() + 2);
    for (std::size_t i = 0; i < effect.size(); ++i) {
      EXPECT_EQ(out[2 * i], Scaled(effect[i], c.left))
          << "volume " << c.volume << " pan " << c.pan << " @" << i;
      EXPECT_EQ(out[2 * i + 1], Scaled(effect[i], c.right))
          << "volume " << c.volume << " pan " << c.pan << " @" << i;
    }
    // After the effect: silence.
    EXPECT_EQ(out[2 * effect.size()], 0);
  }
}

TEST(AudioMix, OneShotStopsAtItsEndAndRewinds) {
  auto device = SoundDevice::CreateOffline();
  auto buffer = MakeBuffer(*device, {1000, 2000, 3000, 4000});
  buffer->Play(0);
  EXPECT_EQ(buffer->GetStatus(), kSoundStatusPlaying);
  // Two output frames at the buffer's own rate use two 16-bit mono samples, which puts the cursors
  // at byte 4. Positions are in bytes, not samples, and the offline device reports the write
  // cursor level with the play cursor.
  device->Mix(2);
  std::uint32_t play = 0;
  std::uint32_t write = 0;
  buffer->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 4u);
  EXPECT_EQ(write, 4u);
  // Two samples are left and three frames are asked for, so the mix runs past the end, which
  // clears the status and takes the cursor back to 0.
  device->Mix(3);
  EXPECT_EQ(buffer->GetStatus(), 0u);
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 0u);
  // Play again starts from the beginning.
  buffer->Play(0);
  EXPECT_EQ(device->Mix(1)[0], 1000);
}

TEST(AudioMix, LoopingWrapsAndReportsLooping) {
  auto device = SoundDevice::CreateOffline();
  auto buffer = MakeBuffer(*device, {100, 200, 300});
  buffer->Play(kSoundPlayLooping);
  EXPECT_EQ(buffer->GetStatus(), kSoundStatusPlaying | kSoundStatusLooping);
  // Seven frames over three samples wrap twice and end one sample into the third pass.
  const std::vector<std::int16_t> out = device->Mix(7);
  const std::int16_t expected[] = {100, 200, 300, 100, 200, 300, 100};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(out[2 * i], expected[i]) << i;
  EXPECT_EQ(buffer->GetStatus(), kSoundStatusPlaying | kSoundStatusLooping);
}

TEST(AudioMix, StopKeepsThePositionAndPlayResumesThere) {
  auto device = SoundDevice::CreateOffline();
  auto buffer = MakeBuffer(*device, {1, 2, 3, 4, 5, 6});
  buffer->Play(0);
  device->Mix(2);
  buffer->Stop();
  EXPECT_EQ(buffer->GetStatus(), 0u);
  // A stopped buffer adds silence and does not advance, so the next Play goes on with sample 3,
  // not 5.
  EXPECT_EQ(device->Mix(2)[0], 0);
  buffer->Play(0);
  EXPECT_EQ(device->Mix(1)[0], 3);
  // Byte 10 is the start of the sixth and last sample. Byte 12 equals the buffer's size and is
  // already out of range.
  EXPECT_TRUE(buffer->SetCurrentPosition(10));
  EXPECT_EQ(device->Mix(1)[0], 6);
  EXPECT_FALSE(buffer->SetCurrentPosition(12));
}

TEST(AudioMix, FrequencyResamplesToTheOutputRate) {
  auto device = SoundDevice::CreateOffline(22050);
  // A 44,100 Hz buffer advances two samples per output sample.
  auto fast = MakeBuffer(*device, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000}, 1, 44100,
                         kEffectFlags | kSoundBufferCtrlFrequency);
  fast->Play(0);
  // The step is 44100 / 22050 = 2 samples per frame, so four frames read samples 0, 2, 4 and 6.
  std::vector<std::int16_t> out = device->Mix(4);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 2000);
  EXPECT_EQ(out[4], 4000);
  EXPECT_EQ(out[6], 6000);
  // Halving the frequency interpolates between samples.
  fast->Stop();
  // Stop does not rewind, so the position is set back by hand to start the next check at sample 0.
  ASSERT_TRUE(fast->SetCurrentPosition(0));
  // 11025 / 22050 steps half a sample per frame: the second frame falls midway between 0 and 1000
  // and gives 500.
  ASSERT_TRUE(fast->SetFrequency(22050 / 2));
  EXPECT_EQ(fast->GetFrequency(), 11025u);
  fast->Play(0);
  out = device->Mix(3);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 500);
  EXPECT_EQ(out[4], 1000);
  // 0 restores the format's rate; outside 100..200,000 is refused.
  EXPECT_TRUE(fast->SetFrequency(0));
  EXPECT_EQ(fast->GetFrequency(), 44100u);
  EXPECT_FALSE(fast->SetFrequency(50));
  EXPECT_FALSE(fast->SetFrequency(200001));
}

TEST(AudioMix, EightBitStereoCentresOn0x80) {
  auto device = SoundDevice::CreateOffline();
  SoundBufferDesc desc;
  desc.flags = kEffectFlags;
  desc.format = MakePcmFormat(2, 22050, 8);
  desc.buffer_bytes = 4;
  auto buffer = device->CreateSoundBuffer(desc);
  ASSERT_TRUE(buffer);
  // Eight-bit samples are unsigned, and the expected value is (byte - 0x80) * 256: 0xC0 gives 64 *
  // 256 = 16384 and 0x00 gives -32768. The bytes are interleaved, so the first two are the left
  // and right of frame 0.
  const std::uint8_t bytes[] = {0x80, 0xC0, 0x40, 0x00};
  ASSERT_TRUE(buffer->Write(0, bytes));
  buffer->Play(0);
  const std::vector<std::int16_t> out = device->Mix(2);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 16384);
  EXPECT_EQ(out[2], -16384);
  EXPECT_EQ(out[3], -32768);
}

TEST(AudioMix, VoicesAddUpAndTheSumIsClipped) {
  auto device = SoundDevice::CreateOffline();
  auto first = MakeBuffer(*device, {20000, 1000, -20000});
  auto second = MakeBuffer(*device, {20000, 2000, -20000});
  first->Play(0);
  second->Play(0);
  const std::vector<std::int16_t> out = device->Mix(3);
  // The sum 40000 does not fit 16 bits and is held at the limit; wrapping would have given -25536,
  // a loud click. The middle frame, 1000 + 2000, stays in range and is untouched.
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[2], 3000);
  EXPECT_EQ(out[4], -32768);
}

TEST(AudioMix, LockPastTheEndWrapsIntoASecondRegion) {
  auto device = SoundDevice::CreateOffline();
  auto buffer = MakeBuffer(*device, {1, 2, 3, 4});
  SoundBufferLock lock;
  // The buffer has 8 bytes. Six bytes from offset 4 take the 4 up to the end and then 2 from the
  // start.
  ASSERT_TRUE(buffer->Lock(4, 6, lock));
  EXPECT_EQ(lock.first_bytes, 4u);
  EXPECT_EQ(lock.second_bytes, 2u);
  // The regions show the buffer's bytes: samples 3, 4 and then 1.
  EXPECT_EQ(static_cast<std::uint8_t*>(lock.first)[0], 3);
  EXPECT_EQ(static_cast<std::uint8_t*>(lock.second)[0], 1);
  SoundBufferLock second_lock;
  EXPECT_FALSE(buffer->Lock(0, 2, second_lock));  // one lock at a time
  const std::vector<std::uint8_t> tail = Bytes16({30, 40});
  const std::vector<std::uint8_t> head = Bytes16({10});
  std::memcpy(lock.first, tail.data(), 4);
  std::memcpy(lock.second, head.data(), 2);
  buffer->Unlock(lock);
  buffer->Play(0);
  const std::vector<std::int16_t> out = device->Mix(4);
  // The second sample lies in neither region and keeps its old value, 2.
  const std::int16_t expected[] = {10, 2, 30, 40};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[2 * i], expected[i]) << i;
  // The earlier lock has been released, so these two fail on their range: offset 8 is the end of
  // the buffer, and 10 bytes are more than it holds.
  EXPECT_FALSE(buffer->Lock(8, 2, lock));
  EXPECT_FALSE(buffer->Lock(0, 10, lock));
}

TEST(AudioMix, RefusesBuffersItCannotPlay) {
  auto device = SoundDevice::CreateOffline();
  // The WaveFormat values are the format tag, channels, rate, bytes per second, block size and
  // bits per sample. In the block size case, two 16-bit channels need 4 bytes but the format says
  // 2.
  const struct {
    const char* why;
    WaveFormat format;
    std::uint32_t bytes;
  } cases[] = {
      {"not PCM", WaveFormat{3, 1, 22050, 88200, 4, 32}, 64},
      {"three channels", WaveFormat{1, 3, 22050, 132300, 6, 16}, 64},
      {"24 bits", WaveFormat{1, 1, 22050, 66150, 3, 24}, 64},
      {"block size disagrees", WaveFormat{1, 2, 22050, 88200, 2, 16}, 64},
      {"rate too low", MakePcmFormat(1, 99, 16), 64},
      {"rate too high", MakePcmFormat(1, 200001, 16), 64},
      {"too small", MakePcmFormat(1, 22050, 16), 3},
      {"less than a block", MakePcmFormat(2, 22050, 16), 2},
      {"too large", MakePcmFormat(1, 22050, 16), 0x10000000},
  };
  for (const auto& c : cases) {
    SoundBufferDesc desc;
    desc.flags = kEffectFlags;
    desc.format = c.format;
    desc.buffer_bytes = c.bytes;
    EXPECT_EQ(device->CreateSoundBuffer(desc), nullptr) << c.why;
  }
}

TEST(AudioMix, ControlsNeedTheirCreationFlags) {
  auto device = SoundDevice::CreateOffline();
  // The flags grant no control over volume, pan or frequency, so each setter must return false,
  // and the sample must still come out at full level.
  auto buffer = MakeBuffer(*device, {1000, 1000}, 1, 22050, kSoundBufferStatic);
  ASSERT_TRUE(buffer);
  EXPECT_FALSE(buffer->SetVolume(-600));
  EXPECT_FALSE(buffer->SetPan(-600));
  EXPECT_FALSE(buffer->SetFrequency(11025));
  buffer->Play(0);
  EXPECT_EQ(device->Mix(1)[0], 1000);
}

TEST(AudioMix, PrimaryBufferSetsThePrimaryFormatAndHasTheListener) {
  auto device = SoundDevice::CreateOffline();
  SoundBufferDesc desc;
  // The format and size are left at their defaults: a primary buffer gets its format later through
  // SetFormat, and its memory cannot be locked.
  desc.flags = kSoundBufferPrimary | kSoundBufferCtrl3D;
  auto primary = device->CreateSoundBuffer(desc);
  ASSERT_TRUE(primary);
  const std::unique_ptr<SoundListener> listener = primary->QueryListener();
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->GetAllParameters().distance_factor, 1.0f);
  EXPECT_TRUE(primary->SetFormat(MakePcmFormat(2, 22050, 16)));
  EXPECT_EQ(device->primary_format(), MakePcmFormat(2, 22050, 16));
  // A format that is not PCM is refused for the primary buffer too.
  EXPECT_FALSE(primary->SetFormat(WaveFormat{3, 2, 22050, 0, 8, 32}));
  SoundBufferLock lock;
  EXPECT_FALSE(primary->Lock(0, 4, lock));
  // The mix still runs at the device's rate.
  EXPECT_EQ(device->output_rate(), 22050u);
}

TEST(AudioMix, NullDeviceAcceptsEverythingAndPlaysNothing) {
  auto device = SoundDevice::CreateNull();
  ASSERT_TRUE(device->is_null());
  EXPECT_TRUE(device->SetCooperativeLevel(kSoundCooperativePriority));
  // This also shows that locking and filling work without an output, since MakeBuffer returns null
  // if the lock fails.
  auto buffer = MakeBuffer(*device, {1000, 2000, 3000, 4000});
  ASSERT_TRUE(buffer);
  EXPECT_TRUE(buffer->SetVolume(-600));
  EXPECT_TRUE(buffer->SetPan(600));
  EXPECT_TRUE(buffer->Play(kSoundPlayLooping));
  // Even a looping buffer reports that it is not playing, so code that waits for a sound to end
  // does not hang on this device.
  EXPECT_EQ(buffer->GetStatus(), 0u);
  EXPECT_TRUE(buffer->Stop());
  EXPECT_TRUE(buffer->SetCurrentPosition(2));
  // The result has no samples at all, not sixteen frames of silence.
  EXPECT_TRUE(device->Mix(16).empty());
}

}  // namespace
}  // namespace kwal::platform
