/*
 * Runs the options screen: one task holds the working copies of all settings, five cursors and the
 * page being shown. Ctrl steps the current page each frame; a cursor's Update calls back into the
 * OnTop and OnPage handlers, which may change the page, while Put moves the fade that StepTopPage
 * waits for. General, sound and rule values are written back when the task is destroyed. Graphics
 * values reach the option block only through the apply sequence, which asks first when the
 * resolution or screen mode changes and can restore the old display.
 */
#include "frontend/options/option_task.h"

#include "app/display/display_changes.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/options/option_texts.h"
#include "frontend/popups/yes_no_windows.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/option_settings.h"
#include "gamestate/player_slot.h"
#include "gamestate/user_data.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/option_sheet.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr int kOptionSpriteBank = 20;
constexpr int kMainMenuScene = 2;
constexpr int kPlayerModeSelectScene = 26;
constexpr std::int32_t kModeSelectEntryVar = 4;
constexpr int kPageSound = 27;
constexpr int kRefusalSound = 6;
constexpr int kCancelSound = 3;
constexpr float kQuestionX = 168.0f;
constexpr float kQuestionY = 180.0f;
constexpr int kMaxVolume = 255;

// Cursor slots, in the order the screen keeps them.
constexpr int kTopCursor = 0;
constexpr int kGeneralCursor = 1;
constexpr int kSoundCursor = 2;
constexpr int kGraphicsCursor = 3;
constexpr int kRulesCursor = 4;
// Entries of each cursor (columns), and the fixed row count of the first
// entry until the highlight first moves.
constexpr int kColumns[5] = {5, 5, 5, 6, 6};
constexpr int kFirstEntryRows[5] = {0, 2, 255, 5, 5};

// These four functions adapt the cursor's plain callbacks to methods; `data` is the task pointer
// that SetUp stores in decideData and cancelData.
bool TopDecide(MenuCursor& cursor, std::int32_t, void* data) {
  return static_cast<OptionCtrlTask*>(data)->OnTopDecide(cursor.column);
}
bool TopCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<OptionCtrlTask*>(data)->OnTopCancel();
}
bool PageDecide(MenuCursor& cursor, std::int32_t, void* data) {
  return static_cast<OptionCtrlTask*>(data)->OnPageDecide(cursor.column);
}
bool PageCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<OptionCtrlTask*>(data)->OnPageCancel();
}

void PlaySound(int id) { GetMenuCursorContext().play_sound_id(id); }

// 0x80 is the bit DirectInput sets in a key's state while it is down.
bool KeyHeld(int key) { return (GetMenuCursorContext().get_key_held(0, key) & 0x80) != 0; }
bool KeyPressed(int key) { return GetMenuCursorContext().get_key_pressed(0, key) != 0; }

void CreateOptionRoot(SYSTEM_TASK* head) { CreateTask<OptionTask>(head, head->prev, nullptr); }
void CreateOptionChildren(SYSTEM_TASK* list) { CreateTask<OptionCtrlTask>(list, list->prev, list); }

// Every text the screen may draw.
template <typename Visit>
void ForEachText(Visit visit) {
  // SetUp caches and the destructor releases through this one list, so the two stay matched. A new
  // text the screen draws has to be added here as well.
  for (const char* text : kInputMethodTexts) visit(text);
  for (const char* text : kLevelTexts) visit(text);
  for (const char* text : kLayoutTexts) visit(text);
  for (const char* text : kDifficultyTexts) visit(text);
  for (const char* text : kLivesTexts) visit(text);
  for (const char* text : kCreditsTexts) visit(text);
  for (const char* text : kOnOffTexts) visit(text);
  for (const char* text : kResolutionTexts) visit(text);
  for (const char* text : kScreenModeTexts) visit(text);
  for (const char* text : kTextureTexts) visit(text);
  for (const char* text : kAntialiasingTexts) visit(text);
  for (const char* text : kTopDescriptions) visit(text);
  for (const char* text : kGeneralDescriptions) visit(text);
  for (const char* text : kRuleDescriptions) visit(text);
  for (const char* text : kSoundDescriptions) visit(text);
  for (const char* text : kGraphicsDescriptions) visit(text);
  visit(kRestartNote);
  visit(kResetDescription);
  visit(kBackDescription);
}

template <typename Window>
void CloseWindow(Window*& window) {
  // The pointer is cleared because the window is on its way to deletion, and for the graphics
  // question a null pointer is also what makes the next visit spawn a new window.
  window->Close();
  window->StartDelete();
  window = nullptr;
}

}  // namespace

SceneFrameFunction InitOptionScene() { return StartSceneRootList(&CreateOptionRoot); }

OptionTask::OptionTask() {
  children = MakeChildList(&CreateOptionChildren);
  AddState(this, &OptionTask::loop, 0, "&OptionTask::loop", this);
}

// The child list belongs to this task, so killing it here also ends the OptionCtrlTask, whose
// destructor saves the settings.
OptionTask::~OptionTask() { KillChildList(children); }

void OptionTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

OptionCtrlTask::OptionCtrlTask() {
  AcquireOptionSheet();
  AcquireMenuSheet();
  AcquireSystemSheet();
  // Init comes before SetUp, which then sets the counts, sounds, callbacks and starting rows on
  // top of it.
  for (MenuCursor& cursor : cursors) cursor.Init();
  SetUp();
  AddState(this, &OptionCtrlTask::Ctrl, 1, "&OptionCtrlTask::Ctrl", this);
  AddState(this, &OptionCtrlTask::Put, 65540, "&OptionCtrlTask::Put", this);
}

OptionCtrlTask::~OptionCtrlTask() {
  // Saves the settings on every way out that destroys the task, the Alt+F2 shortcut included.
  WriteBack();
  RequestSprBankRelease(kOptionSpriteBank);
  DrainLoadQueue();
  ForEachText([](const char* text) { FontReleaseString(0, text); });
  ReleaseSystemSheet();
  ReleaseMenuSheet();
  ReleaseOptionSheet();
}

// Cursor slots have an order of their own, so reach a page's cursor through this function and not
// by using the page number as an index. `highlighted`, in contrast, is indexed by page.
MenuCursor& OptionCtrlTask::PageCursor(std::int32_t of_page) {
  switch (of_page) {
    case kOptionGeneralPage:
      return cursors[kGeneralCursor];
    case kOptionRulesPage:
      return cursors[kRulesCursor];
    case kOptionSoundPage:
      return cursors[kSoundCursor];
    case kOptionGraphicsPage:
      return cursors[kGraphicsCursor];
    default:
      return cursors[kTopCursor];
  }
}

void OptionCtrlTask::SetUp() {
  RequestSprBankLoad(kOptionSpriteBank);
  ForEachText([](const char* text) { FontCacheString(0, text, false); });
  FontUpdateTexture(0);

  OptionBlock& block = GetOptionSettingsBlock();
  offers = ComputeOfferedChoices(CurrentOfferFacts(), block);
  general = ReadGeneralValues(block);
  rules = ReadRuleValues(block);
  sound = ReadSoundValues(block);
  graphics = ReadGraphicsValues(block);

  for (int slot = 0; slot < 5; ++slot) {
    MenuCursor& cursor = cursors[slot];
    cursor.columnCount = kColumns[slot];
    cursor.rowSound = 0;
    cursor.columnSound = 0;
    // The decide handlers play their own sounds, whereas the cancel handlers play none and leave
    // that to cancelSound.
    cursor.decideSound = -1;
    cursor.cancelSound = kCancelSound;
    cursor.decide = slot == kTopCursor ? &TopDecide : &PageDecide;
    cursor.cancel = slot == kTopCursor ? &TopCancel : &PageCancel;
    cursor.decideData = this;
    cursor.cancelData = this;
    cursor.rowCount = kFirstEntryRows[slot];
  }
  // Each page starts on entry 0, and StepSettingPage copies the cursor's row into the value while
  // the entry stays the same. Without these starting rows the first frame on a page would
  // overwrite its first setting. The sound page does not copy rows back.
  cursors[kGeneralCursor].row = general.input_method;
  cursors[kRulesCursor].row = rules.difficulty;
  cursors[kSoundCursor].row = sound.bgm;
  cursors[kGraphicsCursor].row = graphics.resolution;

  page = kOptionTopPage;
  highlighted = {};
  // The screen starts fully shaded; Put lowers the level by 0.05 a frame, so the top cursor is
  // held for about 20 drawn frames.
  fade_level = 1.0f;
  fade_in = 1;
  leaving = 0;
  graphics_question = 0;
  apply_step = kApplyIdle;
  question_window = nullptr;
  apply_window = nullptr;
  keep_window = nullptr;
}

// Graphics values are left out on purpose of the apply sequence: edits that were not applied are
// dropped with the task.
void OptionCtrlTask::WriteBack() {
  WriteGeneralValues(general);
  WriteSoundValues(sound);
  WriteRuleValues(rules);
}

bool OptionCtrlTask::OnTopDecide(std::int32_t column) {
  // Column 4 is the exit button. Setting the level to 0 with fade_in off makes Put darken the
  // screen again, and StepTopPage changes scene once it is full.
  if (column == 4) {
    fade_level = 0.0f;
    fade_in = 0;
    leaving = 1;
    PlaySound(kPageSound);
    return true;
  }
  // Columns 0 to 3 open pages 1 to 4, so the page constants have to follow the order of the top
  // page's entries.
  page = column + 1;
  PlaySound(kPageSound);
  if (page == kOptionGraphicsPage) graphics_question = 1;
  return true;
}

bool OptionCtrlTask::OnTopCancel() {
  fade_level = 0.0f;
  fade_in = 0;
  leaving = 1;
  return true;
}

// Columns below the page's setting count are settings, for which deciding does nothing. The two
// after them are the buttons: 3 and 4 on the general and sound pages, 4 and 5 on the rules and
// graphics pages.
bool OptionCtrlTask::OnPageDecide(std::int32_t column) {
  switch (page) {
    case kOptionGeneralPage:
      if (column == 3) {
        general = ResetGeneralPage();
        PlaySound(kPageSound);
      } else if (column == 4) {
        page = kOptionTopPage;
        PlaySound(kPageSound);
      }
      break;
    case kOptionSoundPage:
      if (column == 3) {
        sound = ResetSoundPage();
        PlaySound(kPageSound);
      } else if (column == 4) {
        page = kOptionTopPage;
        PlaySound(kPageSound);
      }
      break;
    case kOptionRulesPage:
      if (column == 4) {
        rules = ResetRulesPage();
        OptionBlock& block = GetOptionSettingsBlock();
        // The offered lives and credits are computed from the option block, so they are counted
        // again after the reset, and the rule values are then read back from the block. The input
        // method count is left as it was.
        const OfferedChoices counted = ComputeOfferedChoices(CurrentOfferFacts(), block);
        offers.lives = counted.lives;
        offers.credits = counted.credits;
        rules = ReadRuleValues(block);
        PlaySound(kPageSound);
      } else if (column == 5) {
        page = kOptionTopPage;
        PlaySound(kPageSound);
      }
      break;
    case kOptionGraphicsPage:
      if (column == 4) {
        // Changes the working copy only; the display and the option block stay as they are until
        // the apply button is used.
        graphics = DefaultGraphicsValues();
        PlaySound(kPageSound);
      } else if (column == 5 && apply_step == kApplyIdle) {
        // RunApplySequence takes over from the next frame, and the page's cursor is not updated
        // again until the step returns to idle.
        apply_step = 1;
      }
      break;
    default:
      break;
  }
  return true;
}

// Edited values stay in their members, so cancelling leaves a page without undoing its changes.
bool OptionCtrlTask::OnPageCancel() {
  page = kOptionTopPage;
  return true;
}

bool OptionCtrlTask::AltF2Pressed() const {
  const bool alt = KeyHeld(platform::dik::kLeftAlt) || KeyHeld(platform::dik::kRightAlt);
  return alt && KeyPressed(platform::dik::kF2);
}

// Skips the fade that the exit button goes through. A saved player slot returns to the player mode
// select, any other to the main menu.
void OptionCtrlTask::LeaveAtOnce() {
  if (IsSavedSlot(GetPlayerSlot())) {
    GetMenuCursorContext().return_to_player_mode_select();
  } else {
    GetMenuCursorContext().return_to_main_menu();
  }
}

void OptionCtrlTask::Ctrl() {
  if (AltF2Pressed()) {
    if (page != kOptionGraphicsPage) {
      LeaveAtOnce();
      return;
    }
    // On the graphics page the shortcut is refused and the page is stepped as usual, so it cannot
    // cut the apply sequence short between a display change and the question about keeping it.
    PlaySound(kRefusalSound);
  }
  switch (page) {
    case kOptionTopPage:
      StepTopPage();
      break;
    case kOptionGraphicsPage:
      StepGraphicsPage();
      break;
    default:
      StepSettingPage();
      // The page is tested again because StepSettingPage may just have returned to the top page.
      if (page == kOptionSoundPage) StepSoundVolumes();
      break;
  }
}

void OptionCtrlTask::StepTopPage() {
  // Once leaving, the cursor is no longer updated, so the choice cannot be changed during the
  // fade.
  if (leaving != 0) {
    if (fade_level >= 1.0f) {
      RequestScene(GetGameVar(kModeSelectEntryVar) == kGameVarAbsent ? kMainMenuScene
                                                                     : kPlayerModeSelectScene);
    }
    return;
  }
  // The cursor waits until the running fade reaches its end: 0 when fading in, 1 when fading out.
  const bool fade_done = (fade_in != 0 && fade_level <= 0.0f) || (fade_in == 0 && fade_level >= 1.0f);
  if (!fade_done) return;
  MenuCursor& cursor = cursors[kTopCursor];
  cursor.Update();
  highlighted[kOptionTopPage] = cursor.column;
}

// Returns a pointer into the working copies, or null for the page's buttons and for the top page.
// Callers use the null to tell buttons from settings.
int* OptionCtrlTask::EntryValue(std::int32_t entry) {
  switch (page) {
    case kOptionGeneralPage: {
      int* values[] = {&general.input_method, &general.distance, &general.layout};
      return entry >= 0 && entry < 3 ? values[entry] : nullptr;
    }
    case kOptionRulesPage: {
      int* values[] = {&rules.difficulty, &rules.lives, &rules.credits, &rules.support};
      return entry >= 0 && entry < 4 ? values[entry] : nullptr;
    }
    case kOptionSoundPage: {
      int* values[] = {&sound.bgm, &sound.effects, &sound.voice};
      return entry >= 0 && entry < 3 ? values[entry] : nullptr;
    }
    case kOptionGraphicsPage: {
      int* values[] = {&graphics.resolution, &graphics.screen_mode, &graphics.texture,
                       &graphics.antialiasing};
      return entry >= 0 && entry < 4 ? values[entry] : nullptr;
    }
    default:
      return nullptr;
  }
}

// The fixed counts match the text tables that ValueText reads; a larger count would let the cursor
// reach a value with no text to draw. The sound page gets 0, as its values do not follow rows.
int OptionCtrlTask::EntryChoices(std::int32_t entry) const {
  switch (page) {
    case kOptionGeneralPage: {
      const int choices[] = {offers.input_methods, 5, 2};
      return entry >= 0 && entry < 3 ? choices[entry] : 0;
    }
    case kOptionRulesPage: {
      const int choices[] = {5, offers.lives, offers.credits, 2};
      return entry >= 0 && entry < 4 ? choices[entry] : 0;
    }
    case kOptionGraphicsPage: {
      const int choices[] = {5, 2, 3, 4};
      return entry >= 0 && entry < 4 ? choices[entry] : 0;
    }
    default:
      return 0;
  }
}

// Update may run OnPageDecide or OnPageCancel and so change the page. The value pointer is
// therefore looked up only afterwards, and the step ends if the page is no longer the one it began
// with.
void OptionCtrlTask::StepSettingPage() {
  MenuCursor& cursor = PageCursor(page);
  const std::int32_t shown_page = page;
  cursor.Update();
  if (page != shown_page) return;  // the cursor went back to the top page
  const std::int32_t entry = cursor.column;
  int* value = EntryValue(entry);
  // The volumes move by the held arrows, not by the cursor's row.
  const bool row_value = value != nullptr && page != kOptionSoundPage;
  if (entry != highlighted[page]) {
    highlighted[page] = entry;
    cursor.rowCount = row_value ? EntryChoices(entry) : 0;
    // On a move the row is loaded from the new entry's value before any copying back. Going from
    // input method 1 to a distance of 3 sets the row to 3; without this the distance would become
    // 1 on the next frame. It also makes the rows pick up values changed by the reset button.
    if (row_value) cursor.row = *value;
  } else if (row_value) {
    *value = cursor.row;
  }
  if (value == nullptr) cursor.rowCount = 0;
}

// Moves the highlighted volume by 1 for each frame an arrow is held, within 0 to 255. On the two
// buttons EntryValue is null and nothing moves.
void OptionCtrlTask::StepSoundVolumes() {
  int* value = EntryValue(highlighted[kOptionSoundPage]);
  if (value == nullptr) return;
  int changed = *value;
  if (KeyHeld(platform::dik::kLeft)) changed = changed > 0 ? changed - 1 : 0;
  if (KeyHeld(platform::dik::kRight)) changed = changed < kMaxVolume ? changed + 1 : kMaxVolume;
  if (changed == *value) return;
  *value = changed;
  // Passed on at every change and not only in WriteBack; the check above skips this when a volume
  // is already at its limit.
  WriteSoundValues(sound);
}

void OptionCtrlTask::StepGraphicsPage() {
  // The question opened by OnTopDecide has to be answered before the page takes input, and Put
  // does not draw the page until then.
  if (graphics_question != 0) {
    if (question_window == nullptr) {
      question_window = SpawnTask<YnOptionWindowClass>();
      // If no window could be made the pointer stays null, so the next frame tries again.
      if (question_window == nullptr) return;
      question_window->SetPos(kQuestionX, kQuestionY);
      question_window->Open();
      return;
    }
    const std::int16_t answer = question_window->GetResult();
    // A negative result means no answer yet. 0 goes on to the page and any other answer returns to
    // the top page.
    if (answer < 0) return;
    CloseWindow(question_window);
    graphics_question = 0;
    if (answer != 0) page = kOptionTopPage;
    return;
  }
  if (apply_step == kApplyIdle) {
    StepSettingPage();
    return;
  }
  RunApplySequence();
}

// The resolution is set first, so that the mode change or device reset that follows picks it up.
// ToggleDisplayMode only flips between the modes and is therefore called just when the wanted mode
// differs from the current one.
void OptionCtrlTask::ApplyDisplay(const GraphicsValues& values) {
  SetDisplayResolution(values.resolution);
  const bool windowed = values.screen_mode == 1;
  if (windowed != IsDisplayWindowed()) {
    ToggleDisplayMode();
  } else {
    ResetDisplayDevice();
  }
  // Asks for the mode actually in force after the change. The window keeps its position and takes
  // the back buffer's size.
  if (IsDisplayWindowed()) {
    platform::WindowRect rect = GetGameWindowRect();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    GetDisplayBackBufferSize(&width, &height);
    rect.width = static_cast<int>(width);
    rect.height = static_cast<int>(height);
    SetGameWindowRect(rect);
  }
  ShowGameCursor(IsDisplayWindowed());
}

// Advances at most one step a frame. Step 1 compares, 2 waits for the first answer, 3 applies,
// kApplyKeepAsked opens the second question and 5 waits for its answer. Yes goes to kApplyFinish,
// no passes through kApplyRevert first. A step whose window could not be made is left unchanged
// and runs again on the next frame.
void OptionCtrlTask::RunApplySequence() {
  static const char* const kResolutionLines[] = {kResolutionQuestion};
  static const char* const kKeepLines[] = {kKeepSettingsQuestion};
  switch (apply_step) {
    case 1: {
      const GraphicsValues stored = ReadGraphicsValues(GetOptionSettingsBlock());
      // Only resolution and screen mode call for a question. If just the texture setting changed,
      // for example, it is written at once and the sequence goes straight to kApplyFinish.
      if (graphics.resolution == stored.resolution && graphics.screen_mode == stored.screen_mode) {
        WriteGraphicsValues(graphics);
        apply_step = kApplyFinish;
        return;
      }
      apply_window = SpawnTask<YnNormalWindow2Class>(kResolutionLines, 1);
      if (apply_window == nullptr) return;
      apply_window->Open();
      apply_step = 2;
      return;
    }
    case 2: {
      const std::int16_t answer = apply_window->GetResult();
      if (answer < 0) return;
      platform::LogInfo("options: the resolution question answered %s", answer == 0 ? "yes" : "no");
      CloseWindow(apply_window);
      // A no skips the write, so kApplyFinish reads the old block back and every unapplied
      // graphics edit is lost, texture and antialiasing included.
      apply_step = answer == 0 ? 3 : kApplyFinish;
      return;
    }
    case 3:
      // The old values, mode and window must be saved before the next two calls replace them;
      // kApplyRevert depends on all three.
      saved_graphics = ReadGraphicsValues(GetOptionSettingsBlock());
      saved_windowed = IsDisplayWindowed();
      saved_window = GetGameWindowRect();
      WriteGraphicsValues(graphics);
      ApplyDisplay(graphics);
      platform::LogInfo("options: the display is now resolution %d, %s; the window was at %d,%d %dx%d",
                        graphics.resolution, graphics.screen_mode == 1 ? "windowed" : "full screen",
                        saved_window.x, saved_window.y, saved_window.width, saved_window.height);
      apply_step = kApplyKeepAsked;
      return;
    case kApplyKeepAsked:
      keep_window = SpawnTask<YnNormalWindow2Class>(kKeepLines, 1);
      if (keep_window == nullptr) return;
      keep_window->Open();
      apply_step = 5;
      return;
    case 5: {
      const std::int16_t answer = keep_window->GetResult();
      if (answer < 0) return;
      CloseWindow(keep_window);
      apply_step = answer == 0 ? kApplyFinish : kApplyRevert;
      return;
    }
    case kApplyRevert:
      WriteGraphicsValues(saved_graphics);
      ApplyDisplay(saved_graphics);
      // ApplyDisplay has just fitted the window to the back buffer, so the saved rectangle goes in
      // last to restore the old place and size. It has no use if either the old or the present
      // mode is full screen.
      if (saved_windowed && IsDisplayWindowed()) SetGameWindowRect(saved_window);
      {
        const platform::WindowRect rect = GetGameWindowRect();
        platform::LogInfo("options: the display goes back to resolution %d; the window is at %d,%d %dx%d",
                          saved_graphics.resolution, rect.x, rect.y, rect.width, rect.height);
      }
      apply_step = kApplyFinish;
      return;
    case kApplyFinish: {
      const OptionBlock& block = GetOptionSettingsBlock();
      // The block is the reference whichever way the sequence came here, so the page shows what is
      // stored after a yes, a no or a revert.
      graphics = ReadGraphicsValues(block);
      for (int slot = 0; slot < kSavedProfileCount; ++slot) {
        PlayerData& profile = GetPlayerData(slot);
        if (profile.in_use == 0) continue;
        // The display settings are copied into every saved profile in use, so they stay the same
        // whichever player is chosen.
        for (int i = 0; i < 4; ++i) profile.options.display[i] = block.display[i];
      }
      if (IsDisplayWindowed()) {
        platform::WindowRect rect = GetGameWindowRect();
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        GetDisplayBackBufferSize(&width, &height);
        // A zero back buffer size is ignored, so the window is not shrunk to nothing.
        if (width != 0 && height != 0) {
          rect.width = static_cast<int>(width);
          rect.height = static_cast<int>(height);
          SetGameWindowRect(rect);
        }
      }
      PlaySound(kPageSound);
      page = kOptionTopPage;
      apply_step = kApplyIdle;
      return;
    }
    default:
      // An unknown step falls back to idle; otherwise the graphics page would keep coming here and
      // its cursor would not be updated again.
      apply_step = kApplyIdle;
      return;
  }
}

}  // namespace kwal
