// Stream players stepped by hand over an offline sound device: what they
// play is what the offline mix gives, compared with the decoder's output.
#include "platform/adx_stream_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "adx_fixture.h"
#include "platform/adx_kit.h"
#include "platform/adx_sample_stream.h"
#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

constexpr std::int32_t kPartition = 14;
constexpr std::int32_t kWorkBytes = 143844;

// The values index both files_ and the members of MUSIC.AFS, so their order must match the list in
// SetUp.
enum FileId { kShortMono, kLoopingStereo, kGarbage, kLongMono };

// Loads a four-file archive and joins the kit to an offline device. Nothing moves by itself:
// ServerStep does the reading and decoding, Mix uses up the sound, and the tests choose the order
// of the two.
class AdxStreamPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdxFixture looping = WobbleAdx(2, 40);
    // The file has 40 * 32 = 1280 samples and the loop covers 300 to 1000, so one pass is 700
    // samples and the part after the loop end is not reached.
    looping.loop = {{300, 1000}};
    files_ = {BuildAdx(WobbleAdx(1, 20)), BuildAdx(looping), std::vector<std::uint8_t>(100, 0x80),
              BuildAdx(WobbleAdx(1, 600))};
    std::vector<std::string> members;
    for (const auto& file : files_) members.push_back(AsString(file));
    ASSERT_TRUE(root_.Write("FS/MUSIC.AFS", BuildAfs(1, members)));
    kit_.SetDevice(device_.get());
    kit_.SetErrorCallback(
        [](void* self, const char* message) {
          static_cast<AdxStreamPlayerTest*>(self)->errors_.push_back(message);
        },
        this);
    ASSERT_EQ(kit_.file_system().LoadPartition(kPartition, "FS\\MUSIC.AFS"), kAdxfOk);
    kit_.ServerStep();
    ASSERT_EQ(kit_.file_system().GetPartitionState(kPartition), kAdxfStateReadEnd);
  }

  std::vector<std::int16_t> Decoded(FileId id, std::size_t frames) {
    std::string error;
    return DecodeAdxFile(files_[id], frames, error).value();
  }

  // Left channel of the next `frames` mixed frames.
  std::vector<std::int16_t> MixLeft(std::size_t frames) {
    // Mix gives two values per frame, left then right, so the left channel is every even index.
    const std::vector<std::int16_t> out = device_->Mix(frames);
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < frames; ++i) left.push_back(out[2 * i]);
    return left;
  }

  TempFolder root_;
  // The same rate as the fixture streams' default of 22050, which lets mixed samples be compared
  // with decoded ones one for one. Declared before kit_, so that the kit, which holds a plain
  // pointer to it, is destroyed first.
  std::unique_ptr<SoundDevice> device_ = SoundDevice::CreateOffline(22050);
  AdxKit kit_{root_.path()};
  std::vector<std::vector<std::uint8_t>> files_;
  std::vector<std::string> errors_;
};

TEST_F(AdxStreamPlayerTest, PlaysAFileToItsEndThroughTheStates) {
  AdxStreamPlayer* player = kit_.CreatePlayer(2, kWorkBytes);
  EXPECT_EQ(player->GetState(), kAdxtStateStopped);
  player->StartAfs(kPartition, kShortMono);
  EXPECT_EQ(player->GetState(), kAdxtStateDecodingHeader);
  kit_.ServerStep();
  // The whole sound fits the output at once: decoding is already over.
  EXPECT_EQ(player->GetState(), kAdxtStateDecodeEnd);
  const std::vector<std::int16_t> expected = Decoded(kShortMono, 640);
  // The sound has 20 * 32 = 640 samples, so 60 of these frames lie past its end and must be
  // silent. A mono file is heard equally on both sides.
  const std::vector<std::int16_t> out = device_->Mix(700);
  for (std::size_t i = 0; i < 640; ++i) {
    ASSERT_EQ(out[2 * i], expected[i]) << i;
    ASSERT_EQ(out[2 * i + 1], expected[i]) << i;
  }
  EXPECT_EQ(out[2 * 650], 0);
  // The player learns that the device has played everything only in a server step, so the end
  // state needs one more after the mix.
  kit_.ServerStep();
  EXPECT_EQ(player->GetState(), kAdxtStatePlayEnd);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(AdxStreamPlayerTest, ALoopingFileKeepsPlayingItsLoop) {
  AdxStreamPlayer* player = kit_.CreatePlayer(2, kWorkBytes);
  player->StartAfs(kPartition, kLoopingStereo);
  std::vector<std::int16_t> heard;
  for (int step = 0; step < 12; ++step) {
    kit_.ServerStep();
    // Each step reads and decodes one pass of the 700-sample loop.
    if (step == 0) {
      EXPECT_EQ(player->GetState(), kAdxtStatePreparing) << "too little to start on";
    }
    // Nothing is mixed until playing starts; otherwise the silence before it would shift `heard`
    // against the decoder's output.
    if (player->GetState() != kAdxtStatePlaying) continue;
    const std::vector<std::int16_t> out = device_->Mix(500);
    heard.insert(heard.end(), out.begin(), out.end());
  }
  EXPECT_EQ(player->GetState(), kAdxtStatePlaying);
  // More than 3000 frames is far beyond the file's 1280, so the sound must have gone round the
  // loop several times. The decoder follows the loop as well, which gives the expected samples.
  ASSERT_GT(heard.size(), 2 * 3000u);
  const std::vector<std::int16_t> expected = Decoded(kLoopingStereo, heard.size() / 2);
  EXPECT_EQ(heard, expected);
}

TEST_F(AdxStreamPlayerTest, ALongFileStreamsThroughASmallInputBuffer) {
  // The input buffer is two sectors, while the file is 64 + 600 * 18 = 10864 bytes, or six
  // sectors. It can only play if the buffer is refilled along the way.
  AdxStreamPlayer* player = kit_.CreatePlayer(1, 2 * 2048);
  player->SetReloadSectors(1);
  player->StartAfs(kPartition, kLongMono);
  // The `<` relies on the states before playing having smaller numbers. The step limit stops a
  // player that never starts from hanging the test.
  for (int step = 0; step < 50 && player->GetState() < kAdxtStatePlaying; ++step) kit_.ServerStep();
  ASSERT_EQ(player->GetState(), kAdxtStatePlaying);
  std::vector<std::int16_t> heard;
  for (int step = 0; step < 200 && player->GetState() != kAdxtStatePlayEnd; ++step) {
    const std::vector<std::int16_t> left = MixLeft(512);
    heard.insert(heard.end(), left.begin(), left.end());
    kit_.ServerStep();
  }
  EXPECT_EQ(player->GetState(), kAdxtStatePlayEnd);
  const std::vector<std::int16_t> expected = Decoded(kLongMono, 600 * 32);
  // Mixing goes in blocks of 512, so 19200 samples need 38 blocks, or 19456 frames. The frames
  // left over are checked for silence below.
  ASSERT_GE(heard.size(), expected.size());
  EXPECT_EQ(std::vector<std::int16_t>(heard.begin(), heard.begin() + expected.size()), expected);
  for (std::size_t i = expected.size(); i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << i;
}

TEST_F(AdxStreamPlayerTest, OutputVolumeIsInTenthsOfADecibel) {
  // The device's scale is ten times finer: -28 becomes -280. From -960 down the result jumps to
  // -10000, and volumes above 0 are held at 0.
  const struct {
    std::int32_t player;
    std::int32_t sound;
  } cases[] = {{0, 0}, {-60, -600}, {-28, -280}, {-959, -9590}, {-960, -10000}, {-2000, -10000}, {30, 0}};
  for (const auto& c : cases) EXPECT_EQ(SoundVolumeFromAdxtVolume(c.player), c.sound) << c.player;

  AdxStreamPlayer* player = kit_.CreatePlayer(1, kWorkBytes);
  player->SetOutputVolume(-60);
  player->StartAfs(kPartition, kShortMono);
  kit_.ServerStep();
  const std::vector<std::int16_t> expected = Decoded(kShortMono, 640);
  const std::vector<std::int16_t> left = MixLeft(640);
  for (std::size_t i = 0; i < 640; ++i) {
    // -60 is -6 dB, a factor of 10^(-6/20) = 0.501187. A difference of 1 is allowed for rounding.
    ASSERT_NEAR(left[i], std::lround(expected[i] * 0.501187), 1) << i;
  }
}

TEST_F(AdxStreamPlayerTest, PauseHoldsTheSoundAndResumeGoesOn) {
  AdxStreamPlayer* player = kit_.CreatePlayer(1, kWorkBytes);
  player->StartAfs(kPartition, kShortMono);
  kit_.ServerStep();
  const std::vector<std::int16_t> expected = Decoded(kShortMono, 640);
  std::vector<std::int16_t> heard = MixLeft(100);
  player->Pause(true);
  EXPECT_EQ(MixLeft(300), std::vector<std::int16_t>(300, 0));
  // A step taken during the pause must not mistake the silence for the end of the sound.
  kit_.ServerStep();
  EXPECT_EQ(player->GetState(), kAdxtStateDecodeEnd);
  player->Pause(false);
  // 100 frames before the pause and 540 after make up all 640, so a sample lost or repeated by
  // pausing would show.
  const std::vector<std::int16_t> rest = MixLeft(540);
  heard.insert(heard.end(), rest.begin(), rest.end());
  EXPECT_EQ(heard, expected);
}

TEST_F(AdxStreamPlayerTest, StartedWhilePausedItPreparesAndWaitsSilently) {
  AdxStreamPlayer* player = kit_.CreatePlayer(1, kWorkBytes);
  // Pausing comes before the start, so StartAfs must keep the pause rather than clear it. Reading
  // and decoding go on regardless.
  player->Pause(true);
  player->StartAfs(kPartition, kShortMono);
  kit_.ServerStep();
  EXPECT_EQ(player->GetState(), kAdxtStateDecodeEnd);
  EXPECT_EQ(MixLeft(200), std::vector<std::int16_t>(200, 0));
  player->Pause(false);
  EXPECT_EQ(MixLeft(640), Decoded(kShortMono, 640));
}

TEST_F(AdxStreamPlayerTest, StopSilencesAndAnotherStartBeginsAfresh) {
  AdxStreamPlayer* player = kit_.CreatePlayer(2, kWorkBytes);
  player->StartAfs(kPartition, kLoopingStereo);
  for (int step = 0; step < 4; ++step) kit_.ServerStep();
  (void)device_->Mix(500);
  player->Stop();
  EXPECT_EQ(player->GetState(), kAdxtStateStopped);
  EXPECT_EQ(device_->Mix(100), std::vector<std::int16_t>(200, 0));
  // The same player goes from a looping stereo file to a short mono one. Any sound, loop or
  // channel setting kept from before would spoil the comparison.
  player->StartAfs(kPartition, kShortMono);
  kit_.ServerStep();
  const std::vector<std::int16_t> left = MixLeft(640);
  EXPECT_EQ(left, Decoded(kShortMono, 640));
}

TEST_F(AdxStreamPlayerTest, ErrorsEndInTheErrorState) {
  // One player takes all the cases in turn, so each start must also work from the error state the
  // last one left.
  AdxStreamPlayer* mono = kit_.CreatePlayer(1, kWorkBytes);
  const struct {
    const char* what;
    std::int32_t partition;
    std::int32_t file;
    bool at_once;
  } cases[] = {
      {"no such file", kPartition, 9, true},
      {"no such partition", 15, 0, true},
      {"not an ADX stream", kPartition, kGarbage, false},
      {"stereo on a mono player", kPartition, kLoopingStereo, false},
  };
  for (const auto& c : cases) {
    errors_.clear();
    mono->StartAfs(c.partition, c.file);
    // A missing file or partition is known when the start call is made. A bad stream or too many
    // channels is seen only once a server step has read the header.
    if (!c.at_once) {
      EXPECT_EQ(mono->GetState(), kAdxtStateDecodingHeader) << c.what;
      kit_.ServerStep();
    }
    EXPECT_EQ(mono->GetState(), kAdxtStateError) << c.what;
    EXPECT_EQ(errors_.size(), 1u) << c.what;
  }
}

TEST_F(AdxStreamPlayerTest, WithoutSoundAStreamEndsAsSoonAsItStarts) {
  for (const bool null_device : {false, true}) {
    std::unique_ptr<SoundDevice> device = null_device ? SoundDevice::CreateNull() : nullptr;
    kit_.SetDevice(device.get());
    AdxStreamPlayer* player = kit_.CreatePlayer(2, kWorkBytes);
    // A looping file on purpose: with sound it would never end, so reaching the end state shows
    // that the loop is not followed here.
    player->StartAfs(kPartition, kLoopingStereo);
    for (int step = 0; step < 20 && player->GetState() != kAdxtStatePlayEnd; ++step) kit_.ServerStep();
    EXPECT_EQ(player->GetState(), kAdxtStatePlayEnd) << (null_device ? "null device" : "no device");
    // The player must go before `device`, which is destroyed at the end of each round.
    kit_.DestroyPlayer(player);
  }
}

}  // namespace
}  // namespace kwal::platform
