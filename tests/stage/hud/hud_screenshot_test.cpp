// The stage's head-up display on the real OpenGL device (headless), with the
// demo data's sprite banks and game sheet: both sides' frames and lives (side
// 0 with three icons and a life burst, side 1 with the counter of seven), the
// in-game display's panels of side 0, and a word's grade and speed popped up
// at its box, compared with a committed golden picture.
// KWAL_UPDATE_GOLDENS=1 rewrites the picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "app/loading/archive_files.h"
#include "engine/load_queue.h"
#include "engine/load_queue_categories.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "render2d/game_sheet.h"
#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_banks.h"
#include "render2d/system_mask.h"
#include "stage/display/game_spr_disp.h"
#include "stage/display/hud_requests.h"
#include "stage/hud/side_hud.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kBackground = 0xFF182838;
constexpr std::int32_t kGameSpriteBank = 11;
constexpr std::int32_t kLifeSpriteBank = 18;

class HudScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    previous_data_folder_ = GetDataFolder();
    SetDataFolder(KWAL_TEST_DATA_DIR);
    previous_language_ = GetUserData().texture_language;
    GetUserData().texture_language = 0;
    MallocInit();
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    GetSideGlobals() = SideGlobals{};
    GetStagePlayGlobals() = StagePlayGlobals{};
    for (int side = 0; side < kPlaySideCount; ++side) GetSideRecord(side) = PlayerSideRecord{};
    ClearSideTypingStats(0);
    SetStageNumber(0);
    MallocInit();
    UnloadGameSheet();
    UnloadSystemMask();
    ShutdownSpriteBank();
    ADXT_Finish();
    ResetArchiveGlobals();
    ClearArchiveReadError();
    GetUserData().texture_language = previous_language_;
    SetDataFolder(previous_data_folder_);
    screen_.Stop();
  }

  static void LoadSpriteBank(std::int32_t bank) {
    const LoadJob request{kLoadKindLoad, bank};
    std::int32_t answer = kLoadResultInProgress;
    for (int call = 0; call < 100000 && answer == kLoadResultInProgress; ++call) {
      ADXT_ExecServer();
      answer = StepSpriteGroupLoad(request);
      if (answer == kLoadResultInProgress) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ASSERT_EQ(answer, kLoadResultFinished) << bank;
    ASSERT_TRUE(IsSpriteBankLoaded(bank)) << bank;
  }
  void LoadSpriteBanks() {
    ADXPC_SetupFileSystem(kDataRoot);
    ASSERT_TRUE(LoadPartitionAndWait(kSpritePartition.archive, kSpritePartition.id, sprite_work_));
    ASSERT_TRUE(LoadPartitionAndWait(kSpriteTablePartition.archive, kSpriteTablePartition.id, table_work_));
    SetSpriteBankServices({});
    ResetSpriteBank();
    LoadSpriteBank(kGameSpriteBank);
    LoadSpriteBank(kLifeSpriteBank);
  }

  testing::Headless2DScreen screen_;
  std::filesystem::path previous_data_folder_;
  std::uint8_t previous_language_ = 0;
  SYSTEM_TASK* list_ = nullptr;
  alignas(8) std::uint8_t sprite_work_[kSpritePartition.work_bytes] = {};
  alignas(8) std::uint8_t table_work_[kSpriteTablePartition.work_bytes] = {};
};

TEST_F(HudScreenshotTest, BothSidesLivesThePanelsAndARankPopUp) {
  LoadSpriteBanks();
  SetStageNumber(1);
  GetStagePlayGlobals().screen_state = kScreenPlay;
  GetSideGlobals().play_style = kSide0Alone;
  PlayerSideRecord& left = GetSideRecord(0);
  left.lives = 3;
  left.life_notice_frames = 20;  // a life lost from 4 bursts at the fourth slot
  left.life_notice_lives_before = 4;
  left.stage_statuses[0] = kStageNotEntered;
  GetSideRecord(1).lives = 7;
  PlayerTypingStats& stats = GetPlayerTypingStats(0);
  stats.perfect_streak = 12;
  stats.score = 4321;
  stats.gauge = 40.0f;
  stats.gauge_limit = 100.0f;

  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  ASSERT_NE(list_, nullptr);
  TaskListHeadInit(list_, nullptr);
  CreateGameSprDispClass(list_);
  // A finished word's grade and speed where the word at (430, 260) asks
  // them: the grade 210 to the left and 60 up, the speed at the word.
  RequestHudRank(0, 1, 220, 200, 0.0001f);
  RequestHudSpeed(0, 256, 430, 260, 0.0001f);
  // Into the pop-ups' steady phase.
  for (int frame = 0; frame < 20; ++frame) {
    testing::Headless2DScreen::BeginPass(kBackground);
    RunTaskList(list_);
    ASSERT_TRUE(KzEndScene());
  }
  testing::Headless2DScreen::BeginPass(kBackground);
  RunTaskList(list_);
  DrawSideHud(0);
  DrawSideHud(1);
  ASSERT_TRUE(KzEndScene());
  RgbaImage image;
  ASSERT_TRUE(CaptureBackBuffer(screen_.device(), &image));
  testing::ExpectMatchesGolden(image, "stage", "hud_lives_panels_and_rank_pop_up", 8, 64);
}

}  // namespace
}  // namespace kwal
