// The new-profile name window that the profile selection opens for an empty
// slot, over the running game, fed by a replay's text events as the
// desktop's input method would feed it: the conversion in progress shows
// inline in the box, and the committed name, decided and confirmed with the
// replay's keys, is stored in the profile, and the creation follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input/pads.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_system.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/text_entry/kwal_edit_window.h"
#include "gamestate/player_slot.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "profile/player_select/player_select_scene.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kSelectionScene = 22;
constexpr int kCreationScene = 24;

// The window the profile selection has open, found through the scene's
// tasks; null while there is none.
YnUserSelectNewWindowClass* OpenNameWindow() {
  SYSTEM_TASK* root = GetSceneRootList();
  if (root == nullptr) return nullptr;
  for (SYSTEM_TASK* node = root->next; node != root; node = node->next) {
    auto* scene = dynamic_cast<PlayerSelectTask*>(ClassTaskOf(node));
    if (scene == nullptr || scene->children == nullptr) continue;
    for (SYSTEM_TASK* child = scene->children->next; child != scene->children; child = child->next) {
      if (auto* screen = dynamic_cast<PlayerSelectCtrlTask*>(ClassTaskOf(child))) return screen->new_window;
    }
  }
  return nullptr;
}

// "猫だ" in the game's bytes.
const std::string kName = "\x94\x4c\x82\xbe";
constexpr std::uint64_t kShownStep = 93;
constexpr std::uint64_t kCommittedStep = 96;

TEST(NewNameWindowGameTest, TakesANameThatAReplayTypes) {
  testing::WholeProgramRun program;
  YnUserSelectNewWindowClass* window = nullptr;
  std::string composition_shown;
  std::string text_committed;
  std::string stored_name;
  std::int16_t result = -1;
  bool created = false;
  const auto observer = [&](std::uint64_t step) {
    if (GetCurrentScene() == kCreationScene) created = true;
    if (GetCurrentScene() != kSelectionScene) return;
    // The player joined at the title with the local keyboard's pad.
    SetPlayerPad(0, 0);
    window = OpenNameWindow();
    if (window == nullptr) return;
    if (step == kShownStep && window->box != nullptr) composition_shown = window->box->composition();
    if (step == kCommittedStep && window->box != nullptr) text_committed = window->box->GetText();
    if (window->GetResult() >= 0 && result < 0) {
      result = window->GetResult();
      stored_name = reinterpret_cast<const char*>(GetPlayerData(0).name);
    }
  };
  const std::string shot = "new_profile_name_converting";
  const int status = program.Run({"--scene", "22", "--frames", "140", "--replay",
                                  testing::TestFixture("game/fixtures/new_profile_name.replay"),
                                  "--screenshot", program.Shot(kShownStep, shot)},
                                 observer);
  // What the run set beyond its own start-up goes back for the tests after it.
  SetPlayerPad(0, -1);
  SelectGuestDefaults();
  SetSceneAfterBoot(-1);
  ASSERT_EQ(status, 0);

  EXPECT_EQ(composition_shown, kName) << "the conversion in progress shows in the box";
  EXPECT_EQ(text_committed, kName);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(stored_name, kName);
  EXPECT_TRUE(created) << "the profile creation follows the name";
  program.ExpectShot(shot);
}

}  // namespace
}  // namespace kwal
