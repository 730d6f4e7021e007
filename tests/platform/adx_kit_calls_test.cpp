// The kit-named calls over the program's one kit, with its reading thread
// running as in the game: the caller only polls.
#include "platform/adx_kit_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adx_fixture.h"
#include "platform/game_path.h"
#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

// Polls like the game's loaders: one server call per poll, until `done`.
bool PollUntil(const std::function<bool()>& done) {
  // Ten seconds is the limit for one wait. The condition is tested before the clock, so one that
  // already holds returns true with no server call.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ADXT_ExecServer();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// These calls share one kit and one data folder for the whole program, so every test has to put
// both back: TearDown ends the kit and restores the folder saved in SetUp.
class AdxKitCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // File 0 is a real stereo stream of 30 * 32 = 960 samples; file 1 is plain text, for the
    // player's error case.
    ASSERT_TRUE(
        root_.Write("FS/BGM.AFS", BuildAfs(1, {AsString(BuildAdx(WobbleAdx(2, 30))), "not a stream"})));
    ASSERT_TRUE(root_.Write("FS/EVTBL.BIN", std::string(5000, 'v')));
    previous_data_folder_ = GetDataFolder();
    SetDataFolder(root_.path());
  }
  void TearDown() override {
    // Also runs after a test that has already called ADXT_Finish, so a second call must be
    // harmless.
    ADXT_Finish();
    ADXPC_SetDsound(nullptr);
    SetDataFolder(previous_data_folder_);
  }

  TempFolder root_;
  std::filesystem::path previous_data_folder_;
};

TEST_F(AdxKitCallsTest, BootSequenceLoadsPartitionsAndReadsTheEventTable) {
  EXPECT_EQ(ADXF_GetPtStat(14), ADXF_STAT_ERROR);  // no kit yet
  ADXPC_SetupFileSystem(".\\");
  EXPECT_NE(wxFicCreate(".\\FS\\"), nullptr);
  EXPECT_EQ(wxFicCreate(".\\NONE\\"), nullptr);
  ADXPC_SetDsound(nullptr);
  ADXT_Init();
  std::vector<std::string> errors;
  SVM_SetCbErr(
      [](void* object, const char* message) {
        static_cast<std::vector<std::string>*>(object)->push_back(message);
      },
      &errors);

  // Static, because the kit is ended in TearDown, after the locals of the test body are gone.
  static std::uint8_t work[376];
  ASSERT_EQ(ADXF_LoadPartitionNw(14, "FS\\BGM.AFS", nullptr, work), 0);
  // Waits for "no longer reading" rather than for success, so a failed load ends the wait too; the
  // next line tells which it was.
  ASSERT_TRUE(PollUntil([] { return ADXF_GetPtStat(14) != ADXF_STAT_READING; }));
  EXPECT_EQ(ADXF_GetPtStat(14), ADXF_STAT_READEND);
  // Never registered: answered at once, so a loader's wait can end.
  EXPECT_EQ(ADXF_GetPtStat(13), ADXF_STAT_ERROR);
  ASSERT_EQ(ADXF_LoadPartitionNw(15, "FS\\VOICE.AFS", nullptr, work), 0);
  ASSERT_TRUE(PollUntil([] { return ADXF_GetPtStat(15) != ADXF_STAT_READING; }));
  EXPECT_EQ(ADXF_GetPtStat(15), ADXF_STAT_ERROR);
  // Just the missing VOICE.AFS was reported. Asking about partition 13, which was never loaded, is
  // no error message.
  EXPECT_EQ(errors.size(), 1u);

  ADXF event_table = ADXF_Open(".\\FS\\EVTBL.BIN", nullptr);
  ASSERT_NE(event_table, nullptr);
  // 5000 bytes round up to three sectors, 6144 bytes.
  ASSERT_EQ(ADXF_GetFsizeSct(event_table), 3);
  std::vector<char> buffer(3 * 2048);
  EXPECT_EQ(ADXF_ReadNw(event_table, 3, buffer.data()), 3);
  ASSERT_TRUE(PollUntil([&] { return ADXF_GetStat(event_table) != ADXF_STAT_READING; }));
  EXPECT_EQ(ADXF_GetStat(event_table), ADXF_STAT_READEND);
  EXPECT_EQ(std::string(buffer.data(), 5000), std::string(5000, 'v'));
  ADXF_Close(event_table);
  EXPECT_EQ(ADXF_GetStat(event_table), ADXF_STAT_ERROR);  // a closed handle is not followed

  ADXF music = ADXF_OpenAfs(14, 1);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(ADXF_GetFsizeSct(music), 1);
  ADXF_Close(music);
  EXPECT_EQ(ADXF_OpenAfs(14, 2), nullptr);
}

TEST_F(AdxKitCallsTest, StreamPlayersRunOnTheKitsThread) {
  ADXPC_SetupFileSystem(".\\");
  std::unique_ptr<SoundDevice> device = SoundDevice::CreateOffline();
  ADXPC_SetDsound(device.get());
  ADXT_Init();
  static std::uint8_t work[143844];
  ADXT bgm = ADXT_Create(2, work, sizeof work);
  ASSERT_NE(bgm, nullptr);
  ADXT_SetReloadSct(bgm, 25);
  ADXT_SetOutVol(bgm, -28);
  EXPECT_EQ(ADXT_GetOutVol(bgm), -28);
  EXPECT_EQ(ADXT_GetStat(bgm), ADXT_STAT_STOP);
  ASSERT_EQ(ADXF_LoadPartitionNw(14, "FS\\BGM.AFS", nullptr, nullptr), 0);
  ASSERT_TRUE(PollUntil([] { return ADXF_GetPtStat(14) == ADXF_STAT_READEND; }));

  ADXT_StartAfs(bgm, 14, 0);
  // No sound has been mixed yet: the stream is short enough to be decoded in full ahead of
  // playing. The end of play comes only after the Mix below has taken all 960 frames.
  ASSERT_TRUE(PollUntil([&] { return ADXT_GetStat(bgm) == ADXT_STAT_DECEND; }));
  (void)device->Mix(30 * 32);
  ASSERT_TRUE(PollUntil([&] { return ADXT_GetStat(bgm) == ADXT_STAT_PLAYEND; }));

  ADXT_StartAfs(bgm, 14, 1);
  // The text in file 1 is rejected when it is read as a stream, not by the start call, so the
  // error has to be polled for.
  ASSERT_TRUE(PollUntil([&] { return ADXT_GetStat(bgm) == ADXT_STAT_ERROR; }));
  ADXT_Pause(bgm, 1);
  ADXT_Stop(bgm);
  EXPECT_EQ(ADXT_GetStat(bgm), ADXT_STAT_STOP);
  ADXT_Destroy(bgm);
  EXPECT_EQ(ADXT_GetStat(bgm), ADXT_STAT_ERROR);  // nor is a destroyed player
  // Ends the kit while `device` still exists; the device is destroyed when this body returns,
  // before TearDown runs.
  ADXT_Finish();
  EXPECT_EQ(ADXF_GetPtStat(14), ADXF_STAT_ERROR);
}

}  // namespace
}  // namespace kwal::platform
