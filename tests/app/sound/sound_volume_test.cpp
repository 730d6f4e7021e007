// The volume formulas: the effect volume from the SE setting, the stream
// players' volumes from the music and voice settings with fade offsets, and
// the settings taken from the game record at a scene change.
#include <gtest/gtest.h>

#include "app/loading/archive_files.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "engine/load_queue.h"
#include "gamestate/game_record.h"
#include "platform/adx_kit_calls.h"
#include "app/sound/sound_fixture.h"

namespace kwal::testing {
namespace {

struct SeVolumeCase {
  std::int32_t setting;
  std::int32_t volume;
};

void PrintTo(const SeVolumeCase& c, std::ostream* out) { *out << "SE " << c.setting; }

class SeVolumeTest : public ::testing::TestWithParam<SeVolumeCase> {};

TEST_P(SeVolumeTest, FollowsTheSeSetting) {
  // Only the middle argument is the effect setting; the music and voice settings stay at full.
  SetSoundVolumes(255, GetParam().setting, 255);
  EXPECT_EQ(GetSeVolume(), GetParam().volume);
}

// The cases lie on a straight line from -6000 at 0 to -1200 at 255, with the fraction dropped
// toward zero: 128 gives -6000 + 128 * 4800 / 255 = -3590.59, so -3590.
INSTANTIATE_TEST_SUITE_P(Settings, SeVolumeTest,
                         ::testing::Values(SeVolumeCase{0, -6000}, SeVolumeCase{1, -5981},
                                           SeVolumeCase{128, -3590}, SeVolumeCase{255, -1200}));

// The three stream players exist once the archive setup ran.
class StreamVolumeTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    WriteBootFiles(folder_);
    ASSERT_TRUE(SetupArchiveSystem()) << GetArchiveFailureMessage();
  }
};

// The values index both the name list in PrintTo and the player array in the formula test, so all
// three must keep the same order.
enum class Player { kBgm, kVoice0, kVoice1, kOther };

struct StreamVolumeCase {
  std::int32_t bgm_setting;
  std::int32_t voice_setting;
  std::int32_t offset;
  Player player;
  std::int32_t volume;  // tenths of a decibel
};

void PrintTo(const StreamVolumeCase& c, std::ostream* out) {
  static const char* const kPlayers[] = {"music", "voice 0", "voice 1", "other"};
  *out << kPlayers[static_cast<int>(c.player)] << ", BGM " << c.bgm_setting << ", voice " << c.voice_setting
       << ", offset " << c.offset;
}

class StreamVolumeFormulaTest : public StreamVolumeTest,
                                public ::testing::WithParamInterface<StreamVolumeCase> {};

TEST_P(StreamVolumeFormulaTest, IsTheOffsetPlus200Log10OfTheLevel) {
  const StreamVolumeCase& c = GetParam();
  SetSoundVolumes(c.bgm_setting, 255, c.voice_setting);
  // Static because the player works in this memory for as long as it lives, which is past the end
  // of the test body, until TearDown ends the kit.
  static std::uint8_t work[2048 * 4];
  const platform::ADXT other = platform::ADXT_Create(1, work, sizeof work);
  const platform::ADXT players[] = {GetBgmPlayer(), GetVoicePlayer(0), GetVoicePlayer(1), other};
  const platform::ADXT player = players[static_cast<int>(c.player)];
  SetStreamVolume(c.offset, player);
  EXPECT_EQ(platform::ADXT_GetOutVol(player), c.volume);
}

// At full setting music sits at -28 and voices at -101. Music at 128 loses 200 * log10(128 / 255),
// about 60 more, giving -88, and the offset of -10 makes it -98. A setting of 0, where the
// logarithm has no value, gives -960 whatever the offset. A player that is neither music nor voice
// takes the offset alone.
INSTANTIATE_TEST_SUITE_P(Settings, StreamVolumeFormulaTest,
                         ::testing::Values(StreamVolumeCase{255, 255, 0, Player::kBgm, -28},
                                           StreamVolumeCase{255, 255, -100, Player::kBgm, -128},
                                           StreamVolumeCase{128, 255, -10, Player::kBgm, -98},
                                           StreamVolumeCase{0, 255, -100, Player::kBgm, -960},
                                           StreamVolumeCase{255, 255, 0, Player::kVoice0, -101},
                                           StreamVolumeCase{255, 0, 0, Player::kVoice0, -960},
                                           StreamVolumeCase{255, 0, -500, Player::kVoice1, -960},
                                           StreamVolumeCase{0, 0, -50, Player::kOther, -50}));

// The base SetUp left every setting at 255, so the starting volumes are -28 and -101. A positive
// offset leaves them there; a negative one is added: -28 - 300 = -328. For voices the second
// argument is the channel, and channel 0 must not move with channel 1.
TEST_F(StreamVolumeTest, FadesTakeOnlyNonPositiveOffsets) {
  ApplyStreamVolumes();
  SetBgmVolume(5);
  EXPECT_EQ(platform::ADXT_GetOutVol(GetBgmPlayer()), -28);
  SetBgmVolume(-300);
  EXPECT_EQ(platform::ADXT_GetOutVol(GetBgmPlayer()), -328);
  SetVoiceVolume(1, 1);
  EXPECT_EQ(platform::ADXT_GetOutVol(GetVoicePlayer(1)), -101);
  SetVoiceVolume(-20, 1);
  EXPECT_EQ(platform::ADXT_GetOutVol(GetVoicePlayer(1)), -121);
  EXPECT_EQ(platform::ADXT_GetOutVol(GetVoicePlayer(0)), -101);
}

TEST_F(StreamVolumeTest, ASceneChangeTakesTheVolumesFromTheGameRecord) {
  InitLoadQueue();
  UserData& record = GetUserData();
  // The record is shared with other tests, so its volumes are kept and put back at the end. The
  // checks between are EXPECTs, which carry on after a failure; an ASSERT would return early and
  // skip the restore.
  const std::uint8_t saved[3] = {record.volumes[0], record.volumes[1], record.volumes[2]};
  record.volumes[0] = 128;
  record.volumes[1] = 200;
  record.volumes[2] = 0;

  ResetSoundForScene();
  EXPECT_EQ(GetSoundManager().bgm_volume, 128);
  EXPECT_EQ(GetSoundManager().se_volume, 200);
  EXPECT_EQ(GetSoundManager().voice_volume, 0);
  // From the effect line: -6000 + 200 * 4800 / 255 = -2235.29, fraction dropped.
  EXPECT_EQ(GetSeVolume(), -2235);
  // Setting 128 with no fade offset.
  EXPECT_EQ(platform::ADXT_GetOutVol(GetBgmPlayer()), -88);
  EXPECT_EQ(platform::ADXT_GetOutVol(GetVoicePlayer(0)), -960);
  EXPECT_EQ(platform::ADXT_GetOutVol(GetVoicePlayer(1)), -960);

  std::copy(std::begin(saved), std::end(saved), record.volumes);
}

}  // namespace
}  // namespace kwal::testing
