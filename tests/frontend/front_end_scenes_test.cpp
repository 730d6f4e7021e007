// The rules of the logo, the main menu and the backup check that the
// whole-program walk does not pin down frame by frame.
#include <gtest/gtest.h>

#include "engine/load_queue.h"
#include "engine/math_table.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "frontend/backup_check_scene.h"
#include "frontend/logo_scene.h"
#include "frontend/main_menu_scene.h"
#include "gamestate/game_vars.h"
#include "platform/input/sdl_dik_map.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/system_sheet.h"
#include "render2d/title_menu_sheet.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

// The counter runs in frames at the rate passed last, so half a second is 30 frames. At 15 the
// alpha is 15 / 30; at 165 the first screen has 15 frames left before its end at 180 and is back
// at 0.5. The second screen ends at 600 in the same way, and 10 frames into the phase between them
// give 10 / 30.
TEST(LogoSceneTest, EachScreenFadesInAndOutOverHalfASecond) {
  struct Case {
    std::int32_t phase;
    std::int32_t counter;
    float alpha;
  };
  const Case cases[] = {
      {kLogoFirstScreen, 0, 0.0f},    {kLogoFirstScreen, 15, 0.5f},
      {kLogoFirstScreen, 150, 1.0f},  {kLogoFirstScreen, 165, 0.5f},
      {kLogoFirstScreen, 180, 0.0f},  {kLogoSecondScreen, 180, 1.0f},
      {kLogoSecondScreen, 570, 1.0f}, {kLogoSecondScreen, 585, 0.5f},
      {kLogoSecondScreen, 600, 0.0f}, {kLogoBetweenScreens, 10, 1.0f / 3.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LogoScreenAlpha(c.phase, c.counter, 60), c.alpha) << c.phase << " " << c.counter;
  }
}

// One call gives only the next row, so a longer walk takes repeated calls: from 2 to 0 the first
// answers 1, and from 1 the next answers 0. A row already on its target stays put.
TEST(MainMenuTest, AShortcutWalksAlongTheStripOneEntryAStep) {
  struct Case {
    int row;
    int target;
    int next;
  };
  // Two to the left is walked leftwards; only the far end wraps, one step
  // the other way.
  const Case cases[] = {
      {0, 0, 0}, {0, 1, 1}, {0, 2, 1}, {1, 2, 2}, {1, 0, 0}, {2, 0, 1},
      {3, 1, 2}, {3, 2, 2}, {1, 3, 2}, {3, 0, 0}, {0, 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainMenuStepToward(c.row, c.target), c.next) << c.row << " -> " << c.target;
  }
}

TEST(MainMenuTest, EachFilmShowsTheKeyThatChoosesItsEntry) {
  struct Case {
    SDL_Scancode key;
    char letter;
  };
  const Case cases[] = {{SDL_SCANCODE_G, 'G'}, {SDL_SCANCODE_O, 'O'}, {SDL_SCANCODE_E, 'E'}};
  for (int entry = 0; entry < 3; ++entry) {
    // The table stores DIK codes while the cases name SDL scancodes, so the key goes through the
    // platform's own mapping before the comparison.
    EXPECT_EQ(kTitleMenuShortcuts[entry].key_code, platform::SdlScancodeToDik(cases[entry].key)) << entry;
    EXPECT_EQ(kTitleMenuShortcuts[entry].letter, cases[entry].letter) << entry;
  }
}

// The task heap and the game variables are global, so each test starts from a fresh heap and
// cleared variables. The fixture owns the list in list_; a test that kills it early must set list_
// to null, or TearDown would kill it a second time.
class MainMenuTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetTaskHeapContents();
    MallocInit();
    ClearGameVars();
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    ClearGameVars();
  }

  MenuMenuTask* Create() {
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    // Static because the callback is a lambda without captures, which can't reach an ordinary
    // local. It is cleared on each call so that a menu from an earlier call can't be returned by
    // mistake.
    static MenuMenuTask* created;
    created = nullptr;
    TaskListHeadInit(list_,
                     [](SYSTEM_TASK* head) { created = CreateTask<MenuMenuTask>(head, head->prev, head); });
    return created;
  }

  SYSTEM_TASK* list_ = nullptr;
};

// A stored 5 opens entry 1, the remainder after dividing by the four entries, and stays stored as
// 5. A negative value opens entry 0 and is written back as 0. The open entry's panel starts 288
// wide, its neighbour's 96.
TEST_F(MainMenuTaskTest, TheMenuOpensOnTheRememberedEntry) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{5, 1}, {-1, 0}, {3, 3}};
  for (const auto& [stored, entry] : cases) {
    SetGameVar(kMainMenuEntryVar, stored);
    MenuMenuTask* menu = Create();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->cursor.row, entry) << stored;
    EXPECT_EQ(menu->shown_entry, entry) << stored;
    EXPECT_EQ(menu->panel_widths[entry], 288) << stored;
    EXPECT_EQ(menu->panel_widths[(entry + 1) % 4], 96) << stored;
    EXPECT_EQ(GetGameVar(kMainMenuEntryVar), stored < 0 ? 0 : stored);
    KillTaskList(list_);
    list_ = nullptr;
  }
}

TEST_F(MainMenuTaskTest, TheMenuBackdropHasTheStagesCamera) {
  InitMathTable();
  InitLoadQueue();
  // No camera may exist yet, otherwise finding one below would not show that the menu task made
  // it.
  ASSERT_EQ(GetCameraTask(), nullptr);
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, [](SYSTEM_TASK* head) { CreateTask<MenuTask>(head, head->prev, nullptr); });
  CameraTask* camera = GetCameraTask();
  ASSERT_NE(camera, nullptr) << "the menu's backdrop makes the stage's plain camera";
  const float position[3] = {1, 2, 3};
  const float target[3] = {1, 2, -7};
  AimCamera(position, target, 0, 30.0f);
  EXPECT_EQ(camera->slots[camera->current_slot].field_of_view, 30.0f);
  // The target lies 10 units from the camera along negative z. In view coordinates that is x = 0
  // and z = -10, so the camera looks down its own negative z axis.
  const Vec3 ahead = CameraViewPoint({1, 2, -7});
  EXPECT_NEAR(ahead.x, 0.0f, 0.01f);
  EXPECT_NEAR(ahead.z, -10.0f, 0.01f);
  KillTaskList(list_);
  list_ = nullptr;
  EXPECT_EQ(GetCameraTask(), nullptr);
}

TEST_F(MainMenuTaskTest, TheMenuHoldsItsFourSheetsForAsLongAsItLives) {
  // The sheets outlive the menu, so their counts are compared with those taken beforehand instead
  // of with fixed numbers: one more while the menu lives, the old count after its list is killed.
  ScreenSheet* const sheets[] = {&MenuSheet(), &KeyInfoSheet(), &TitleMenuSheet(), &SystemSheet()};
  std::int32_t before[4];
  for (int i = 0; i < 4; ++i) before[i] = sheets[i]->reference_count();
  ASSERT_NE(Create(), nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sheets[i]->reference_count(), before[i] + 1) << i;
  KillTaskList(list_);
  list_ = nullptr;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sheets[i]->reference_count(), before[i]) << i;
}

// A block is 16384 bytes and a partial one doesn't count: 1048576 / 16384 = 64, while 16383 bytes
// give 0.
TEST(BackupCheckTest, FreeSpaceCountsWholeBlocks) {
  EXPECT_EQ(FreeStorageBlocks(1048576), 64u);
  EXPECT_EQ(FreeStorageBlocks(16383), 0u);
  EXPECT_EQ(FreeStorageBlocks(16384), 1u);
}

}  // namespace
}  // namespace kwal
