// Music and voices from the demo data's archives, through the archive setup
// and the partition steps as the boot runs them.
#include "app/sound/sound_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/loading/archive_files.h"
#include "app/sound/sound_manager.h"
#include "engine/load_queue.h"
#include "platform/adx_kit_calls.h"
#include "app/sound/sound_fixture.h"

namespace kwal::testing {
namespace {

using platform::ADXT_GetStat;

bool StateIs(platform::ADXT player, std::int32_t state) { return ADXT_GetStat(player) == state; }

// Each test calls InitSound itself, before BootArchives, because one test needs the SDL output and
// the others an offline device they can mix by hand.
class SoundStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope_ = std::make_unique<DataFolderScope>(KWAL_TEST_DATA_DIR);
    InitSoundManager();
    SetSoundVolumes(255, 255, 255);
  }
  void TearDown() override {
    // The kit lets go of the device before ShutdownSound ends it.
    EndArchiveSystem();
    ShutdownSound();
    InitSoundManager();
  }

  // The boot's archive steps over the demo data, and the voice archive the
  // demo data carries registered as the voice partition.
  void BootArchives() {
    ASSERT_TRUE(SetupArchiveSystem()) << GetArchiveFailureMessage();
    ASSERT_EQ(RunSteps(LoadAfsPartitionsStep), kArchiveStepDone) << GetArchiveFailureMessage();
    // Has to follow the setup: the players whose volumes it sets do not exist before then.
    ApplyStreamVolumes();
  }
  void RegisterVoices() { ASSERT_TRUE(LoadPartitionAndWait("VOICE.AFS", kVoicePartition, nullptr)); }

  std::unique_ptr<DataFolderScope> scope_;
};

TEST_F(SoundStreamsTest, MusicStartsFromBgmAfsAndReachesTheOutputUnderTheDummyDriver) {
  // The test runner must set this variable. If it is unset, getenv gives null, which this check
  // reports as a failure before a device is opened.
  ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
  ASSERT_TRUE(InitSound());
  ASSERT_FALSE(GetSoundDevice()->is_offline());
  BootArchives();

  StartBgm(1);
  EXPECT_EQ(GetBgmIndex(), 1);
  // A start only begins the reading; the player gets to playing through later server calls, so the
  // test polls. A stop is checked at once, with no poll.
  ASSERT_TRUE(PollUntil([] { return StateIs(GetBgmPlayer(), platform::ADXT_STAT_PLAYING); }))
      << ADXT_GetStat(GetBgmPlayer());
  StopBgm();
  EXPECT_EQ(GetBgmIndex(), 0);
  EXPECT_EQ(ADXT_GetStat(GetBgmPlayer()), platform::ADXT_STAT_STOP);
}

TEST_F(SoundStreamsTest, MusicIsMixedAtItsVolumeAndFadesToSilence) {
  InitSound(platform::SoundDevice::CreateOffline(22050));
  BootArchives();
  StartBgm(2);
  ASSERT_TRUE(PollUntil([] { return StateIs(GetBgmPlayer(), platform::ADXT_STAT_PLAYING); }));
  // A tenth of a second at 22,050 Hz.
  const std::vector<std::int16_t> playing = GetSoundDevice()->Mix(2205);
  EXPECT_TRUE(std::any_of(playing.begin(), playing.end(), [](std::int16_t s) { return s != 0; }));

  // Offsets are tenths of a decibel, so this is -96 dB, which brings a full-scale 16-bit sample
  // down to about half a step. The mix must then be exactly zero.
  SetBgmVolume(-960);
  const std::vector<std::int16_t> faded = GetSoundDevice()->Mix(2205);
  EXPECT_TRUE(std::all_of(faded.begin(), faded.end(), [](std::int16_t s) { return s == 0; }));
}

TEST_F(SoundStreamsTest, VoiceLineZeroStopsItsOwnChannelAndTheMusicPlaysOn) {
  InitSound(platform::SoundDevice::CreateOffline(22050));
  BootArchives();
  RegisterVoices();
  StartBgm(1);
  // The first argument is the voice line, the second the channel. Both channels play the same
  // line, so only the channel number can tell them apart below.
  PlayVoice(1, 0);
  PlayVoice(1, 1);
  ASSERT_TRUE(PollUntil([] {
    return StateIs(GetBgmPlayer(), platform::ADXT_STAT_PLAYING) &&
           StateIs(GetVoicePlayer(0), platform::ADXT_STAT_PLAYING) &&
           StateIs(GetVoicePlayer(1), platform::ADXT_STAT_PLAYING);
  }));
  EXPECT_TRUE(IsVoiceBusy());

  PlayVoice(0, 1);
  EXPECT_EQ(ADXT_GetStat(GetVoicePlayer(1)), platform::ADXT_STAT_STOP);
  EXPECT_EQ(ADXT_GetStat(GetVoicePlayer(0)), platform::ADXT_STAT_PLAYING);
  EXPECT_EQ(ADXT_GetStat(GetBgmPlayer()), platform::ADXT_STAT_PLAYING);
  EXPECT_EQ(GetBgmIndex(), 1);

  // Channel 1 has already stopped, so once channel 0 stops too no voice is left to be busy.
  StopVoice(0);
  EXPECT_FALSE(IsVoiceBusy());
  // Unlike StopBgm, which sets the index back to 0.
  StopAllStreams();
  EXPECT_EQ(ADXT_GetStat(GetBgmPlayer()), platform::ADXT_STAT_STOP);
  EXPECT_EQ(GetBgmIndex(), 1);  // the music index stays
}

TEST_F(SoundStreamsTest, VoicesNeedTheVoiceSetting) {
  InitSound(platform::SoundDevice::CreateOffline(22050));
  BootArchives();
  RegisterVoices();
  SetSoundVolumes(255, 255, 0);
  PlayVoice(1, 0);
  // One server step, so that a voice started despite the setting would have had a chance to leave
  // the stopped state.
  platform::ADXT_ExecServer();
  EXPECT_EQ(ADXT_GetStat(GetVoicePlayer(0)), platform::ADXT_STAT_STOP);
  EXPECT_FALSE(IsVoiceBusy());
}

TEST_F(SoundStreamsTest, ASceneChangeStopsTheStreamsAndLiftsTheirPause) {
  InitSound(platform::SoundDevice::CreateOffline(22050));
  BootArchives();
  InitLoadQueue();
  StartBgm(1);
  ASSERT_TRUE(PollUntil([] { return StateIs(GetBgmPlayer(), platform::ADXT_STAT_PLAYING); }));
  // The music is known to be playing by now, so the silence in the next mix comes from the pause
  // and not from a late start.
  PauseBgm(1);
  PauseVoice(1, 0);
  PauseVoice(1, 1);
  const std::vector<std::int16_t> paused = GetSoundDevice()->Mix(2205);
  EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](std::int16_t s) { return s == 0; }));

  ResetSoundForScene();
  EXPECT_EQ(ADXT_GetStat(GetBgmPlayer()), platform::ADXT_STAT_STOP);
  // A player still paused would prepare and then wait; this one plays.
  StartBgm(1);
  EXPECT_TRUE(PollUntil([] { return StateIs(GetBgmPlayer(), platform::ADXT_STAT_PLAYING); }));
}

TEST_F(SoundStreamsTest, AnUnknownMusicIndexStopsTheMusic) {
  InitSound(platform::SoundDevice::CreateOffline(22050));
  BootArchives();
  StartBgm(3);
  // Created after the valid start, so it collects only what the bad index logs. The number in the
  // expected text, 45, also ties kBgmTrackCount to 44.
  LogLines log;
  StartBgm(kBgmTrackCount + 1);
  EXPECT_EQ(GetBgmIndex(), 0);
  EXPECT_EQ(ADXT_GetStat(GetBgmPlayer()), platform::ADXT_STAT_STOP);
  EXPECT_EQ(log.Count("no music 45"), 1);
}

// Indexes count from 1 and file ids from 0, so an id is normally one less. The voices have
// exceptions: 6 and 7 share file 5, and 11 gives 9 where 10 would be expected. Zero and anything
// past the last index (44 for music, 1121 for voices) give no id.
TEST(SoundFileIds, MusicAndVoiceIndexesNameTheirFiles) {
  EXPECT_EQ(BgmFileId(1), 0);
  EXPECT_EQ(BgmFileId(44), 43);
  EXPECT_EQ(BgmFileId(0), std::nullopt);
  EXPECT_EQ(BgmFileId(45), std::nullopt);
  EXPECT_EQ(VoiceFileId(1), 0);
  EXPECT_EQ(VoiceFileId(6), 5);
  EXPECT_EQ(VoiceFileId(7), 5);
  EXPECT_EQ(VoiceFileId(8), 7);
  EXPECT_EQ(VoiceFileId(11), 9);
  EXPECT_EQ(VoiceFileId(1121), 1120);
  EXPECT_EQ(VoiceFileId(1122), std::nullopt);
  EXPECT_EQ(VoiceFileId(0), std::nullopt);
}

TEST(SoundStreamsWithoutPlayers, DoNothingBeforeTheArchiveSetup) {
  // Clears what an earlier test may have left, so the calls below run without players whatever the
  // test order.
  ResetArchiveGlobals();
  StartBgm(1);
  PlayVoice(1, 0);
  PauseBgm(1);
  SetBgmVolume(-10);
  StopAllStreams();
  EXPECT_FALSE(IsVoiceBusy());
  StopBgm();
  EXPECT_EQ(GetBgmIndex(), 0);
}

}  // namespace
}  // namespace kwal::testing
