#pragma once
// `NaviWindowTask`: the navigator's message window, one to a few lines of
// text in the menu sheet's talk box, with the navigator character beside it
// on a figure board. The screens that explain themselves (mode selections,
// profile screens, the tutorial) create it, give it text, open and close it.
//
//   NaviWindowTask* navi = CreateNaviWindowTask();
//   const char* lines[] = {line};
//   navi->SetText(lines, 1);
//   navi->Open();

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/task_system.h"

namespace kwal {

class NpcMenuDispTask2;

// Where and how large the window stands unless told otherwise.
inline constexpr float kNaviPresetX = 188.0f;
inline constexpr float kNaviPresetY = 350.0f;
inline constexpr float kNaviPresetDepth = 0.0001f;
inline constexpr float kNaviPresetWidth = 480.0f;
inline constexpr float kNaviPresetHeight = 84.0f;
// `SetPresetSize` cuts the height to a multiple of 8.
inline constexpr float kNaviPresetSizeHeight = 80.0f;
// The left edge of the figure's board beside a window with text, partly off
// the screen; pages that stand the board elsewhere keep it.
inline constexpr std::int32_t kNaviBoardX = -60;

// `UsesSecondNavigator`: the current saved profile chose the second
// navigator; the guest never does.
bool UsesSecondNavigator();

class NaviWindowTask : public virtual SystemTask2 {
 public:
  NaviWindowTask();
  ~NaviWindowTask() override;

  // "&NaviWindowTask::Ctrl": the window while open with its text shown, and
  // the figure's idle motion started again whenever it ends.
  void Ctrl();

  // The lines are copied (Shift-JIS); the window's size is computed only
  // where it is 0.
  void SetText(const char* const* lines, int count);
  void SetPos(float new_x, float new_y, float new_depth, bool use_preset);
  void SetPresetSize();
  // Window, text and figure shown (or hidden) at once.
  void Open();
  void Close();
  void SetTextShown(bool on) { text_shown = on ? 1 : 0; }
  void SetBoardShown(bool on);
  // From now on the figure's board has its top-left corner here, wherever
  // the window stands: for a page whose window leaves no room above it.
  void StandBoardAt(std::int32_t board_x, std::int32_t board_y);

  NpcMenuDispTask2* board = nullptr;
  float x = kNaviPresetX;
  float y = kNaviPresetY;
  float depth = kNaviPresetDepth;
  float width = kNaviPresetWidth;
  float height = kNaviPresetHeight;
  std::uint8_t open = 0;
  std::uint8_t text_shown = 0;
  std::uint8_t board_shown = 0;
  std::vector<std::string> lines;
  // 0 until text is set, then 1: the talk box's style and the board's place.
  std::int16_t box_style = 0;
  // 0 or 1: which navigator stands beside the window.
  std::uint8_t navigator = 0;
  // The board's own place, once a page has given one.
  std::optional<std::array<std::int32_t, 2>> board_stand;

 private:
  void LayOutBoard();
  void ReleaseLines();
};

// The window as a child of the current task; null when the task heap is full.
NaviWindowTask* CreateNaviWindowTask();
// Closes and ends the window, and forgets it; nothing when there is none.
void DismissNaviWindow(NaviWindowTask*& window);

}  // namespace kwal
