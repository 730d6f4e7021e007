#pragma once
// The mode selection screens (boss battle, mission, drill...) under test as
// their opener has them: the screen made as a child, faded in, and closed
// once it reports a result; over the game's record services, with the
// first profile slot current and no game variables or scene request left.

#include <cstdint>

#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_state.h"
#include "frontend/mode_select/game_mode_task.h"
#include "frontend/popup_fixture.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/sound_ids.h"

namespace kwal::testing {

inline constexpr int kSelectionFadeFrames = 21;

template <typename Screen>
class SelectionScreenOpener : public virtual SystemTask2 {
 public:
  SelectionScreenOpener() {
    AddState(this, &SelectionScreenOpener::Ctrl, 0, "&SelectionScreenOpener::Ctrl", this);
  }
  void Ctrl() {
    if (screen == nullptr && !closed) {
      screen = SpawnTask<Screen>();
      if (screen != nullptr) screen->FadeIn();
      return;
    }
    if (screen == nullptr || screen->GetResult() == kModeNoResult) return;
    result = screen->GetResult();
    StopBgmTrack();
    screen->FadeOut();
    screen->StartDelete();
    screen = nullptr;
    closed = true;
  }
  Screen* screen = nullptr;
  bool closed = false;
  std::int16_t result = kModeNoResult;
};

class SelectionScreenTest : public ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InstallRecordServices();
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    ClearGameVars();
    RequestScene(-1);
  }
  void TearDown() override {
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    RequestScene(-1);
    ClearStartPress();
    ClearGameVars();
    SetCloneEnabled(false);
    SetCloneActive(false);
    RemoveRecordServices();
    SelectGuestDefaults();
  }
  // The screen opened and faded in.
  template <typename Screen>
  SelectionScreenOpener<Screen>* OpenScreen() {
    auto* opener = Create<SelectionScreenOpener<Screen>>();
    Frames(kSelectionFadeFrames + 1);
    return opener;
  }
};

}  // namespace kwal::testing
