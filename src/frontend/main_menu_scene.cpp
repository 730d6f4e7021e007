/*
 * Runs the main menu: MenuTask, the scene root, loads the sprite banks and steps a child list in
 * which MenuMenuTask does the menu work. Each frame ctrl first makes sure the network job has
 * settled, then reads input and then draws, so a move starts its animation in the same frame.
 * InputStep starts an animation when cursor.row differs from shown_entry; DrawStep counts it down
 * and runs the fade, and the cursor is held until both rest. A decision only sets flags; the next
 * scene is requested once the fade has covered the screen.
 */
#include "frontend/main_menu_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/input/keyboard_channels.h"
#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/xb_application.h"
#include "app/sound/sound_effects.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_kind.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_flow.h"
#include "modes/net/net_jobs.h"
#include "platform/log.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/sprite_put.h"
#include "render2d/system_sheet.h"
#include "render2d/title_menu_sheet.h"
#include "stage/camera/camera_task.h"
#include "stage/player/player_task.h"

namespace kwal {
namespace {

constexpr int kTitleMenuBank = 39;
constexpr int kTitleLogoBank = 38;
constexpr int kProfileBackdropBank = 20;
constexpr int kSceneQuickGame = 28;
// Indexed by the menu row. The quit row, 3, has no place here, which is why InputStep tests for a
// row below 3 first.
constexpr int kScenesOfEntries[3] = {kSceneQuickGame, kScenePlayerSelect, kSceneOptions};

constexpr int kTitleLogoSprite = 1512;
constexpr int kCornerSprite = 1514;
constexpr std::uint16_t kAnchorTopCentre = 6;

constexpr float kElementDepth = 0.0001f;
constexpr float kFrontDepth = 0.00002f;
constexpr float kBackgroundDepth = 0.0004f;
constexpr float kFadeStep = 0.05f;
constexpr float kQuitShade = 0.4f;

constexpr float kClosedWidth = 96;
constexpr float kOpenWidth = 288;
constexpr float kPanelTop = 345;
constexpr float kPanelHeight = 96;
constexpr float kFirstPanelX = 20;
constexpr float kPanelGap = 8;
// The nine steps below add up to 192, which is kOpenWidth - kClosedWidth. A count can last two
// frames, though, so DrawStep has to clamp the widths as well.
constexpr int kAnimationStart = 9;
// How far the panels grow and shrink at each count of the animation (9 to 1).
constexpr float kPanelSteps[kAnimationStart + 1] = {0, 48, 32, 28, 24, 20, 16, 12, 8, 4};
constexpr int kBlinkWrap = 20;

constexpr int kMoveSound = 72;
constexpr int kDecideSound = 4;
constexpr int kCancelSound = 30;

char g_sequence[kHiddenSequenceCapacity + 1] = {};
int g_sequence_count = 0;

MenuTask* g_menu_root = nullptr;

void CreateMenuRoot(SYSTEM_TASK* head) {
  // The main menu plays as the guest.
  SelectGuestDefaults();
  CreateTask<MenuTask>(head, head->prev, nullptr);
}

void CreateMenuChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateNetJobManager();
  CreateTask<MenuMenuTask>(list, list->prev, list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
}

// The cursor's decide handler, with the menu as `data`. Entries other than quit restart the fade
// at 0 and let it rise; `decided` then stops the cursor, and InputStep requests the scene at level
// 1.
bool OnDecide(MenuCursor& cursor, std::int32_t, void* data) {
  auto* menu = static_cast<MenuMenuTask*>(data);
  SetGameVar(kMainMenuEntryVar, cursor.row);
  if (cursor.row == kMainMenuQuitEntry) {
    menu->quit_chosen = 1;
  } else {
    menu->fade_level = 0.0f;
    menu->fade_direction = 0;
    menu->decided = 1;
  }
  return false;
}

bool OnCancel(MenuCursor&, std::int32_t, void*) {
  RequestScene(kSceneTitle);
  // The next MenuMenuTask turns this -1 back into entry 0.
  SetGameVar(kMainMenuEntryVar, -1);
  return true;
}

}  // namespace

const char* GetHiddenSequence() { return g_sequence; }

void ClearHiddenSequence() {
  std::memset(g_sequence, 0, sizeof g_sequence);
  g_sequence_count = 0;
}

SceneFrameFunction InitMenuScene() { return StartSceneRootList(&CreateMenuRoot); }

MenuTask::MenuTask() {
  g_menu_root = this;
  for (int bank : {kTitleMenuBank, kTitleLogoBank, kProfileBackdropBank}) RequestSprBankLoad(bank);
  DrainLoadQueue();
  children = MakeChildList(&CreateMenuChildren);
  SetPlayKind(-1);
  ClearHiddenSequence();
  // The readout is dropped on every entry to the menu, so the sequence has to be put in again each
  // time.
  DisplayFlags &= static_cast<std::uint16_t>(~kDisplayFlagExtraReadout);
  ++ScenePhase;
  AddState(this, &MenuTask::loop, 0, "&MenuTask::loop", this);
}

MenuTask::~MenuTask() {
  for (int bank : {kTitleMenuBank, kTitleLogoBank, kProfileBackdropBank}) RequestSprBankRelease(bank);
  DrainLoadQueue();
  KillChildList(children);
  if (g_menu_root == this) g_menu_root = nullptr;
}

void MenuTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

MenuMenuTask::MenuMenuTask() {
  cursor.Init();
  AcquireMenuSheet();
  AcquireKeyInfoSheet();
  AcquireTitleMenuSheet();
  AcquireSystemSheet();
  // No stage is chosen while the menu shows: a start press here pays for
  // nothing, whatever mode was played before.
  GetModeStageValues().stage_select = 0;
  if (GetGameVar(kMainMenuEntryVar) < 0) SetGameVar(kMainMenuEntryVar, 0);
  // The remainder keeps the entry inside panel_widths. It needs the test above, because -1 % 4 is
  // -1 in C++.
  const std::int32_t entry = GetGameVar(kMainMenuEntryVar) % kMainMenuEntries;
  cursor.row = entry;
  shown_entry = entry;
  previous_entry = entry;
  cursor.rowCount = kMainMenuEntries;
  cursor.typingKeysMove = 1;
  cursor.typingKeysOff = 0;
  cursor.rowSound = kMoveSound;
  cursor.columnSound = kMoveSound;
  cursor.decideSound = kDecideSound;
  cursor.cancelSound = kCancelSound;
  cursor.cancel = &OnCancel;
  cursor.cancelData = this;
  for (int i = 0; i < kMainMenuEntries; ++i)
    panel_widths[i] = static_cast<std::int32_t>(i == entry ? kOpenWidth : kClosedWidth);
  AddState(this, &MenuMenuTask::ctrl, 0, "&MenuMenuTask::ctrl", this);
}

MenuMenuTask::~MenuMenuTask() {
  ReleaseSystemSheet();
  ReleaseTitleMenuSheet();
  ReleaseKeyInfoSheet();
  ReleaseMenuSheet();
}

void MenuMenuTask::ctrl() {
  // Until the job is offline, idle or finished, nothing is drawn and no key is read. Leaving state
  // 0 makes this a one-time wait: a job that starts later does not blank the menu.
  if (network_wait_state == 0) {
    const std::int32_t state = GetNetJobState();
    if (!IsNetJobOffline() && state != kNetJobIdle && state != kNetJobFinished) return;
    SetNetJobPanel(1);
    network_wait_state = 3;
  }
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  // From here on the shaded background replaces the normal frame. The branch runs every frame, so
  // close_posted_ keeps the close message to a single one; without an application the attempt is
  // repeated next frame.
  if (quit_chosen != 0) {
    DrawBackground();
    DrawSystemShadeRect(0, 0, kElementDepth, 640, 480, kQuitShade);
    CXBApplication* app = GetApplication();
    if (app != nullptr && !close_posted_) {
      // The player chose to quit here: no question follows.
      app->close_confirmed = true;
      if (app->window != nullptr) app->window->PostClose();
      close_posted_ = true;
    }
    return;
  }
  if (IsTopStateBelow(1)) InputStep();
  DrawBackground();
  DrawStep();
}

void MenuMenuTask::WatchHiddenSequence() {
  if (g_sequence_count < kHiddenSequenceCapacity) {
    if (IsAnyPlayerButtonPressed(kPadLeft)) {
      g_sequence[g_sequence_count++] = 'L';
    } else if (IsAnyPlayerButtonPressed(kPadRight)) {
      g_sequence[g_sequence_count++] = 'R';
    }
  }
  // Compares from the start of the buffer, so a wrong early press spoils the attempt until the
  // buffer is cleared: LLLRLLRL does not match, although its last seven presses are right. Presses
  // count during fades and animations too, since InputStep calls this before its early returns.
  if (std::strncmp(g_sequence, kHiddenSequence, std::strlen(kHiddenSequence)) == 0) {
    if ((DisplayFlags & kDisplayFlagExtraReadout) == 0) {
      PlaySe(kHiddenSequenceSound);
      platform::LogInfo("main menu: the hidden sequence turns the extra readout on");
    }
    DisplayFlags |= kDisplayFlagExtraReadout;
    ClearHiddenSequence();
  }
}

void MenuMenuTask::TestShortcutKeys() {
  // If several shortcut keys come down in one frame, the last one that is not already shown
  // becomes the target.
  for (int entry = 0; entry < 3; ++entry) {
    if (GetKeyPressed(0, kTitleMenuShortcuts[entry].key_code) == 0) continue;
    if (entry == shown_entry) {
      blink_step = 3;
    } else {
      shortcut_target = entry;
      blink_step = 4;
    }
  }
}

int MainMenuStepToward(int row, int target) {
  // Measured along the strip, not round it: an entry two places to the left
  // is walked to leftwards, and only the far end (three away) is reached by
  // one wrapping step the other way.
  const int offset = target - row;
  if (offset == 0) return row;
  int step = offset > 0 ? 1 : -1;
  if (offset == kMainMenuEntries - 1 || offset == 1 - kMainMenuEntries) step = -step;
  // Adding the entry count keeps the remainder from going negative: from row 0 to target 3 the
  // step is -1, and (0 - 1 + 4) % 4 = 3. From row 0 to target 2, repeated calls give 1, then 2.
  return (row + step + kMainMenuEntries) % kMainMenuEntries;
}

// Moves one entry per call, and InputStep does not come here again until the animation ends, so
// each entry on the way opens in turn. A negative target means that no walk is under way.
void MenuMenuTask::StepTowardShortcut() {
  cursor.row = MainMenuStepToward(cursor.row, shortcut_target);
  if (cursor.row == shortcut_target) shortcut_target = -1;
}

void MenuMenuTask::InputStep() {
  WatchHiddenSequence();
  if (decided != 0) {
    // The exact comparison works because DrawStep limits the level to 1.0f itself with std::min.
    if (fade_level == 1.0f && cursor.row >= 0 && cursor.row < 3) RequestScene(kScenesOfEntries[cursor.row]);
    return;
  }
  const bool fading =
      (fade_direction == 1 && fade_level != 0.0f) || (fade_direction == 0 && fade_level != 1.0f);
  if (fading || animation_frames != 0) return;
  if (shortcut_target < 0) {
    blink_step = 3;
    cursor.Update();
    TestShortcutKeys();
  }
  if (shortcut_target >= 0) StepTowardShortcut();
  if (cursor.row != shown_entry) {
    previous_entry = shown_entry;
    shown_entry = cursor.row;
    animation_frames = kAnimationStart;
  }
}

void MenuMenuTask::DrawBackground() {
  DrawTitleMenuBackground(0, 0, kBackgroundDepth, 1.0f, 1.0f, 1.0f);
  PutSprite(0, kAnchorTopCentre, kTitleLogoSprite, 370, 0, kElementDepth, 1.0f, 1.0f, 1.0f);
  PutSprite(0, kAnchorTopCentre, kCornerSprite, 582, 442, kFrontDepth, 1.0f, 1.0f, 1.0f);
}

void MenuMenuTask::DrawEntries() {
  float x = kFirstPanelX;
  // Caption alphas of the shown entry (counts 3 to 0) and of the previous one
  // (counts 9 to 6) during an animation.
  const int count = animation_frames;
  // The previous caption goes from 1.0 at count 9 to 0.25 at count 6, the new one from 0.25 at
  // count 3 to 1.0 at 0. At 5 and 4 neither shows, so the two never overlap.
  const float shown_alpha = count == 0 ? 1.0f : count <= 3 ? 0.25f * static_cast<float>(4 - count) : 0.0f;
  const float previous_alpha = count >= 6 ? 0.25f * static_cast<float>(count - 5) : 0.0f;
  for (int entry = 0; entry < kMainMenuEntries; ++entry) {
    const float width = static_cast<float>(panel_widths[entry]);
    DrawMenuMesG(x, kPanelTop, width, kPanelHeight, kElementDepth, 1.0f);
    DrawTitleMenuFilm(entry, x + 16, 361, entry == shown_entry ? 1.0f : 0.6f);
    // The captions show as far as the panel reaches.
    auto fraction = [width](float offset) {
      return std::clamp((width - offset - 8.0f) / 256.0f, 0.0f, 1.0f);
    };
    if (entry == shown_entry && shown_alpha > 0.0f) {
      DrawTitleMenuModeName(entry, x + 41, 329, shown_alpha, fraction(41), 1.0f);
      DrawTitleMenuMessage(entry, x + 76, 361, shown_alpha, fraction(76), 1.0f);
    } else if (entry == previous_entry && count > 0 && previous_alpha > 0.0f) {
      DrawTitleMenuModeName(entry, x + 72, 329, previous_alpha, fraction(72), 1.0f);
      DrawTitleMenuMessage(entry, x + 76, 361, previous_alpha, fraction(76), 1.0f);
    }
    x += width + kPanelGap;
  }
}

void MenuMenuTask::DrawStep() {
  if (animation_frames > 0) {
    const float step = kPanelSteps[animation_frames];
    auto& grow = panel_widths[shown_entry];
    auto& shrink = panel_widths[previous_entry];
    grow = static_cast<std::int32_t>(std::clamp(static_cast<float>(grow) + step, kClosedWidth, kOpenWidth));
    shrink =
        static_cast<std::int32_t>(std::clamp(static_cast<float>(shrink) - step, kClosedWidth, kOpenWidth));
    // The count drops only on an even blink_counter. A blink step of 3 flips the parity, so a
    // count can last two frames and apply its width step twice: from counter 0 the opening panel
    // goes 96, 100, 108, 116. The shortcut's step of 4 keeps an even counter even, so the count
    // drops every frame and the walk is quicker.
    if (blink_counter % 2 == 0) --animation_frames;
  }
  blink_counter += blink_step;
  if (blink_counter >= kBlinkWrap) blink_counter = 0;
  DrawEntries();
  if (animation_frames == 0) {
    // 1/64 of a turn a frame.
    const float alpha = 0.5f + 0.5f * std::sin(static_cast<float>(arrow_phase_) * 2.0f * 3.14159265f / 64.0f);
    ++arrow_phase_;
    // 104 is a closed panel plus its gap, so the positions fit only at rest, when the panels left
    // of the shown one are closed. Entry 1 gives 104 and 400.
    const float arrow_x = 104.0f * static_cast<float>(shown_entry);
    DrawMenuCursorArrow(0, arrow_x, 377, alpha, kElementDepth, 5);
    DrawMenuCursorArrow(2, arrow_x + 296, 377, alpha, kElementDepth, 5);
  }
  if (fade_direction == 1) {
    fade_level = std::max(0.0f, fade_level - kFadeStep);
  } else {
    fade_level = std::min(1.0f, fade_level + kFadeStep);
  }
  DrawSystemShadeRect(0, 0, kFrontDepth, 640, 480, fade_level);
}

}  // namespace kwal
