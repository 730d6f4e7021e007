#include "stage/display/game_spr_disp.h"

#include <optional>

#include "app/input/keyboard_channels.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/frame_pacer.h"
#include "engine/task_state.h"
#include "gamestate/clone_slots.h"
#include "gamestate/items.h"
#include "gamestate/model_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/input/dik_codes.h"
#include "platform/input/key_event.h"
#include "render2d/game_sheet.h"
#include "render2d/preview_target.h"
#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"
#include "render3d/render_core_switches.h"
#include "stage/display/hud_item_preview.h"
#include "stage/display/hud_popups.h"
#include "stage/display/hud_requests.h"
#include "stage/event/event_script_state.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_placement.h"
#include "typing/word_list_slots.h"

namespace kwal {
namespace {

constexpr int kLessonScene = 30;
constexpr float kPanelDepth = 0.0001f;
constexpr float kTintDepth = 0.00001f;
constexpr std::uint32_t kWhite = 0xffffffffu;
// Play flags that keep the fixed panels away.
constexpr std::uint32_t kNoPanelsFlag = 0x200;
constexpr std::uint32_t kNoPanelsFlags = 0x44;
// The stage whose status the fixed rank panel shows.
constexpr int kFirstStatusStage = 0;

// Game-sheet rows of the panels.
constexpr int kScoreDigitRow = 347;
constexpr int kDrillSlideFirstRow = 369;
constexpr int kDrillFinalRow = 444;
constexpr int kBossAdviceRow = 446;

// The slot models' places in the preview camera's view space, per side.
constexpr float kSlotModelX[2][4] = {{-70.0f, -58.0f, -45.0f, -33.0f}, {33.0f, 45.0f, 58.0f, 70.0f}};
constexpr float kSlotModelY = -52.0f;
constexpr float kSlotModelZ = -80.0f;
constexpr float kSlotModelScale = 1.5f;
constexpr std::uint16_t kSpinPerModel = 64;

constexpr std::uint8_t kItemKeys[4] = {platform::dik::kF1, platform::dik::kF2, platform::dik::kF3,
                                       platform::dik::kF4};

GameSprDispClass* g_display = nullptr;
HudMasks g_masks;
HudModeSource g_mode_source = nullptr;

HudModeView ModeView() { return g_mode_source != nullptr ? g_mode_source() : HudModeView{}; }

bool IsSide(int side) { return side == 0 || side == 1; }

void DrawBanner(int row, float x, float y, float width) {
  DrawGameSpriteCropped(width, 64.0f, row, x, y, kPanelDepth, width, 64.0f, kWhite, kAnchorTopLeft);
}

// The stage's opening event scene of stage 2 shows no panels.
bool PanelsHiddenByScript() {
  const std::uint32_t flags = GameFlags;
  if ((flags & kNoPanelsFlag) != 0 || (flags & kNoPanelsFlags) != 0) return true;
  return GetStageNumber() == 2 && GetStagePosition().event_scene == 16;
}

// The combo counter's place at its full size: its label, 92 wide and 25
// high, hangs from its point and its number, up to 64 high, stands on it.
constexpr float kComboCounterX[2] = {65.0f, 577.0f};
constexpr float kComboCounterY = 124.0f;

WordBoxRect ComboCounterArea(int side) {
  const auto x = static_cast<std::int32_t>(kComboCounterX[side]);
  const auto y = static_cast<std::int32_t>(kComboCounterY);
  return {x - 46, y - 64, x + 46, y + 25};
}

// The word boxes keep the combo counters in sight while they show.
void KeepComboCountersClear(bool panels_drawn) {
  for (int side = 0; side < 2; ++side) {
    const bool shown = panels_drawn && (g_masks.side[side] & kHudPartCombo) != 0;
    SetWordBoxHudArea(side, shown ? std::optional<WordBoxRect>(ComboCounterArea(side)) : std::nullopt);
  }
}

}  // namespace

void SetHudModeSource(HudModeSource source) { g_mode_source = source; }

GameSprDispClass::GameSprDispClass() {
  AcquireGameSheet();
  g_display = this;
  SetHudRequestsOpen(true);
  AddState(this, &GameSprDispClass::Ctrl, 0, "&GameSprDispClass::Ctrl", this);
}

GameSprDispClass::~GameSprDispClass() {
  if (g_display == this) g_display = nullptr;
  g_masks.display_on = false;
  KeepComboCountersClear(false);
  SetHudRequestsOpen(false);
  DropGameSheet();
}

void GameSprDispClass::Ctrl() {
  HudMaskInputs inputs;
  inputs.play_style = GetSideGlobals().play_style;
  inputs.play_flags = GameFlags;
  inputs.stage = GetStageNumber();
  inputs.scene = GetCurrentScene();
  inputs.clone = IsCloneEnabled();
  UpdateHudMasks(g_masks, inputs);
  UseItemsByFunctionKeys();

  bool panels_drawn = false;
  if (GetStagePlayGlobals().screen_state == kScreenLetterbox) {
    g_masks.display_on = false;
  } else if (g_masks.display_on && !PanelsHiddenByScript() && inputs.scene != kLessonScene) {
    const PointSampled2D unfiltered;
    DrawPanels(ModeView());
    panels_drawn = true;
  }
  KeepComboCountersClear(panels_drawn);
  ServeRequests();
}

// A side with item slots uses slot 0 to 3 with F1 to F4 of its own
// keyboard (side 1's is the network keyboard), unless Alt is held there.
void GameSprDispClass::UseItemsByFunctionKeys() {
  for (int side = 0; side < 2; ++side) {
    if ((g_masks.side[side] & kHudPartItems) == 0) continue;
    const std::uint32_t alt =
        GetKeyHeld(side, platform::dik::kLeftAlt) | GetKeyHeld(side, platform::dik::kRightAlt);
    if ((alt & platform::kKeyDownBit) != 0) continue;
    for (int slot = 0; slot < 4; ++slot) {
      if ((GetKeyPressed(side, kItemKeys[slot]) & platform::kKeyDownBit) == 0) continue;
      UseSlotItem(side, slot);
      break;
    }
  }
}

void GameSprDispClass::DrawPanels(const HudModeView& mode) {
  for (int side = 0; side < 2; ++side) {
    if (g_masks.side[side] != 0) DrawSidePanels(side, mode);
  }
  const int list = GetGeneralWordListIndex();
  if (list >= 48 && list <= 52) DrawBanner(kBossAdviceRow, 64.0f, 120.0f, 512.0f);
  if ((g_masks.side[0] & kHudPartDrillProgress) != 0 && mode.drill) DrawDrillSlide(mode.drill_total_net);
  if ((g_masks.side[0] & kHudPartDrillFinal) != 0 && mode.drill && mode.drill_final) {
    DrawBanner(kDrillFinalRow, 192.0f, 150.0f, 256.0f);
  }
}

void GameSprDispClass::DrawSidePanels(int side, const HudModeView& mode) {
  const std::uint32_t mask = g_masks.side[side];
  const bool left = side == 0;
  const PlayerTypingStats& stats = GetPlayerTypingStats(side);
  // A side waiting to continue shows its credit prompt where its function
  // keys stand (the prompt's count row runs across their tops); the keys
  // stay away until the side is back in play.
  const bool waiting_to_continue = GetSidePlayState(side) == kPlayerContinueCountdown;
  if ((mask & kHudPartItems) != 0 && !waiting_to_continue) {
    for (int slot = 0; slot < 4; ++slot) {
      const float x = (left ? 20.0f : 430.0f) + 50.0f * static_cast<float>(slot);
      DrawGameFunctionKey(slot, x, 430.0f, kPanelDepth, stats.item_slots[slot] == 0);
    }
    DrawSlotItemModels(side);
  }
  if ((mask & kHudPartCombo) != 0) {
    // A combo pop-up draws its number in the counter's place: the counter's
    // own number would stand under it, a second number of another size.
    const int streak = static_cast<int>(stats.perfect_streak);
    if (ComboPopupShowing(side)) {
      DrawGameComboLabel(streak, kComboCounterX[side], kComboCounterY, kPanelDepth);
    } else {
      DrawGameCombo(streak, kComboCounterX[side], kComboCounterY, kPanelDepth);
    }
  }
  // The fixed rank is the first stage's outcome, written by that stage's
  // result and kept for the player rank at the story's end. It is this play's
  // own only while the first stage is the one played; in the chapters after
  // it the big letter would name an earlier stage over the play.
  if ((mask & kHudPartRank) != 0 && GetStageNumber() == kFirstStatusStage) {
    DrawGameRank(GetSideRecord(0).stage_statuses[kFirstStatusStage], kWhite, 198.0f, 180.0f, kPanelDepth,
                 1.0f, 1.0f);
  }
  if ((mask & kHudPartScore) != 0) {
    DrawGameDigits(stats.score, 8, false, kScoreDigitRow, 32.0f, 22.0f, left ? 88.0f : 432.0f, 6.0f,
                   kPanelDepth, 1.0f, kWhite);
  }
  if ((mask & kHudPartScoreBar) != 0) {
    const float fill = stats.gauge_limit != 0.0f ? stats.gauge / stats.gauge_limit : 0.0f;
    DrawGameScoreBar(fill, left ? 20.0f : 364.0f, 37.0f, kPanelDepth);
  }
  if ((mask & kHudPartSurvivalMultiplier) != 0 && mode.running)
    DrawGameZombieCount(side, mode.tally_net[side]);
}

// The models of the side's filled slots turn above their function keys.
void GameSprDispClass::DrawSlotItemModels(int side) {
  const PlayerTypingStats& stats = GetPlayerTypingStats(side);
  bool any = false;
  for (std::uint16_t item : stats.item_slots) any = any || item != 0;
  if (!any) return;
  HudItemPreview preview(kHudItemLight);
  if (!preview.IsOpen()) return;
  for (int slot = 0; slot < 4; ++slot) {
    const std::uint16_t item = stats.item_slots[slot];
    if (item == 0) continue;
    DrawHudItemModel({GetItemModelId(item), kSlotModelX[side][slot], kSlotModelY, kSlotModelZ, item_spin,
                      kSlotModelScale, false});
    item_spin = static_cast<std::uint16_t>(item_spin + kSpinPerModel);
  }
}

// The drill's banner for every twentieth knock-down slides in from the
// right, stands five seconds and slides out to the left, once per total.
void GameSprDispClass::DrawDrillSlide(std::int32_t total_net) {
  const bool banner_total = total_net >= 20 && total_net <= 100 && total_net % 20 == 0;
  if (!banner_total) {
    slide_phase = 0;
    slide_count = 0;
    return;
  }
  const int row = kDrillSlideFirstRow + total_net / 20 - 1;
  float x = 0.0f;
  switch (slide_phase) {
    case 0:
      x = 640.0f - 10.0f * static_cast<float>(slide_count);
      ++slide_count;
      if (x <= 0.0f) {
        slide_phase = 1;
        slide_count = 0;
      }
      break;
    case 1:
      ++slide_count;
      if (slide_count > 5 * FrameRate) {
        slide_phase = 2;
        slide_count = 0;
      }
      break;
    case 2:
      x = -10.0f * static_cast<float>(slide_count);
      ++slide_count;
      if (x < -640.0f) slide_phase = 3;
      break;
    default:
      return;
  }
  DrawBanner(row, x + 64.0f, 150.0f, 512.0f);
}

void GameSprDispClass::ServeRequests() {
  std::vector<HudRequest>& queue = HudRequestQueue();
  for (std::size_t i = 0; i < queue.size();) {
    HudRequest& request = queue[i];
    if (request.delay > 0) {
      --request.delay;
      ++i;
      continue;
    }
    // An item-get request waits while its side shows an item-get window.
    if (request.type == kHudItemGet && IsSide(request.side) && item_get_shown[request.side]) {
      ++i;
      continue;
    }
    const HudRequest served = request;
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    if (!g_masks.display_on || !IsSide(served.side)) continue;
    if ((g_masks.side[served.side] & HudPartOfPopup(served.type)) != 0) SpawnHudPopup(served);
  }
}

void CreateGameSprDispClass(SYSTEM_TASK* list) { CreateTask<GameSprDispClass>(list, list->prev, list); }

GameSprDispClass* GetGameSprDisp() { return g_display; }

std::uint32_t GetHudPartMask(int side) { return IsSide(side) ? g_masks.side[side] : 0; }

bool IsHudDisplayOn() { return g_masks.display_on; }

void ResetHudPartMasks() { g_masks = HudMasks{}; }

std::int32_t GetItemDisplayAngle() { return g_display != nullptr ? g_display->item_spin : 0; }

void SetHudScreenTint(std::uint32_t argb) {
  if (g_display != nullptr) g_display->screen_tint = argb;
}

void DrawHudScreenTint() {
  if (g_display == nullptr || (g_display->screen_tint >> 24) == 0) return;
  DrawSystemMaskRect(g_display->screen_tint, 0.0f, 0.0f, kTintDepth, 640.0f, 480.0f);
}

void DrawHudModelLayer(void (*guide_viewport)(int on)) {
  if (g_display == nullptr || GetCurrentScene() == kLessonScene || !IsDrawFrame()) return;
  if (guide_viewport != nullptr) guide_viewport(0);
  const std::uint8_t overlay = KzOverlayDraw;
  KzOverlayDraw = 1;
  DrawPreviewImage(0.0f, 0.0f, 640.0f, 480.0f, kTintDepth, kAnchorTopLeft);
  KzOverlayDraw = overlay;
  if (guide_viewport != nullptr) guide_viewport(1);
}

}  // namespace kwal
