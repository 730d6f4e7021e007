#pragma once
// `GameSprDispClass`: the in-game display, the 2D layer of a stage over the
// 3D picture. The stage build makes one per stage. Every frame it decides
// which display parts each side may show (the part masks), draws the fixed
// per-side panels (function keys, combo counter, rank, score, score bar,
// survival multiplier, drill banners) and turns the queued requests into
// pop-up tasks.

#include <cstdint>

#include "engine/task_system.h"
#include "stage/display/hud_part_masks.h"

namespace kwal {

// What the display shows of the running game mode: the mode's knock-down
// tally per side, and the drill mode's total and final flag.
struct HudModeView {
  bool running = false;
  std::int32_t tally_net[2] = {0, 0};
  bool drill = false;
  std::int32_t drill_total_net = 0;
  bool drill_final = false;
};
using HudModeSource = HudModeView (*)();
// The shell installs the source (the modes sit above the display); null:
// no mode runs.
void SetHudModeSource(HudModeSource source);

class GameSprDispClass : public virtual SystemTask2 {
 public:
  GameSprDispClass();
  ~GameSprDispClass() override;
  void Ctrl();

  std::uint32_t screen_tint = 0x00ffffff;
  // The drill progress slide.
  std::int32_t slide_phase = 0;
  std::int32_t slide_count = 0;
  // A side showing an item-get window.
  bool item_get_shown[2] = {false, false};
  // The turn of the shown item models (65536 to a turn): it grows with every
  // slot model drawn.
  std::uint16_t item_spin = 0;

 private:
  void UseItemsByFunctionKeys();
  void DrawPanels(const HudModeView& mode);
  void DrawSidePanels(int side, const HudModeView& mode);
  void DrawSlotItemModels(int side);
  void DrawDrillSlide(std::int32_t total_net);
  void ServeRequests();
};

// `CreateGameSprDispClass`: at the end of the stage's task list.
void CreateGameSprDispClass(SYSTEM_TASK* list);
// The one display, or null.
GameSprDispClass* GetGameSprDisp();

// `GetHudPartMask`: the side's part mask of this frame (0 for a side other
// than 0 or 1).
std::uint32_t GetHudPartMask(int side);
// Whether the display is on this frame.
bool IsHudDisplayOn();
// Both sides' part masks empty and the display off: at the game's start.
void ResetHudPartMasks();
// `GetItemDisplayAngle`: the display's turn of its item models (0 without
// the display).
std::int32_t GetItemDisplayAngle();

// `SetHudScreenTint` (no effect without the display) and `DrawHudScreenTint`
// (a full-screen rectangle in the tint, unless its alpha is 0).
void SetHudScreenTint(std::uint32_t argb);
void DrawHudScreenTint();
// `DrawHudModelLayer`: the 3D preview image, where the item models were
// drawn this frame, as a full-screen layer (not in the lesson scene, and
// only on frames that draw), drawn at once with the keyboard guide's
// viewport switched off around it (`guide_viewport`(0), then (1)).
void DrawHudModelLayer(void (*guide_viewport)(int on));

}  // namespace kwal
