/*
 * Draws the message box and its text, and runs a figure board beside it. The constructor takes the
 * two sheets and creates the board; SetText, SetPos and StandBoardAt store their values and lay
 * the board out again through LayOutBoard. Open and Close set the flags that Ctrl reads before
 * drawing. The board may be null, so its uses are guarded and the text works without it.
 */
#include "stage/navi/navi_window_task.h"

#include <algorithm>

#include "engine/task_state.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_identity.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/status_sheet.h"
#include "stage/npc/npc_menu_board.h"
#include "stage/npc/npc_menu_presets.h"

namespace kwal {
namespace {

// The two navigators' figures: model set, model bank, motion bank, a spare
// and the idle motion the window keeps playing.
constexpr NpcMenuPreset kNavigatorFigures[2] = {
    {49, 101, 175, 12, 721},
    {52, 103, 175, 12, 153},
};
constexpr float kBoardDepth = 10.0f;
// The board's screen rectangle and the part of the rendered figure shown.
constexpr std::int32_t kBoardSize = 340;
constexpr std::int32_t kBoardSourceX = 64;
constexpr std::int32_t kBoardSourceWidth = 384;
// Beside a window with text: left of the screen (kNaviBoardX), above the window.
constexpr float kBoardTextRise = 166.0f;

constexpr float kNaviTextDepth = 0.00008f;
constexpr int kGlyphSize = 20;
constexpr std::uint8_t kSecondNavigatorSexCode = 1;

}  // namespace

bool UsesSecondNavigator() {
  const std::uint8_t slot = GetPlayerSlot();
  // The slot is tested first, so profile data is not read for a slot that is not a saved one.
  return IsSavedSlot(slot) && GetProfileSexCode(GetPlayerData(slot)) == kSecondNavigatorSexCode;
}

NaviWindowTask* CreateNaviWindowTask() { return SpawnTask<NaviWindowTask>(); }

NaviWindowTask::NaviWindowTask() {
  AcquireStatusSheet();
  AcquireMenuSheet();
  // Chosen once and kept, because Ctrl later looks up the idle motion of the same preset by this
  // index.
  navigator = UsesSecondNavigator() ? 1 : 0;
  board = CreateNpcMenuDispTask2(kNavigatorFigures[navigator]);
  if (board != nullptr) {
    board->SetVisible(false, false);
    board->SetBoardDepth(kBoardDepth);
  }
  LayOutBoard();
  AddState(this, &NaviWindowTask::Ctrl, 0, "&NaviWindowTask::Ctrl", this);
}

NaviWindowTask::~NaviWindowTask() {
  ReleaseLines();
  if (board != nullptr) {
    board->SetVisible(false, false);
    board->Kill();
    board = nullptr;
  }
  ReleaseMenuSheet();
  ReleaseStatusSheet();
}

void NaviWindowTask::ReleaseLines() {
  // Released with the same font index and text that SetText cached, so this must come before the
  // strings are cleared.
  for (const std::string& line : lines) FontReleaseString(0, line.c_str());
  lines.clear();
}

void NaviWindowTask::SetText(const char* const* new_lines, int count) {
  ReleaseLines();
  // Set before LayOutBoard runs below, which then moves the board from the window's own position
  // to its place beside the text.
  box_style = 1;
  std::size_t longest = 0;
  for (int i = 0; i < count && new_lines != nullptr; ++i) {
    // A null entry becomes an empty line, so the number of lines still matches count.
    lines.emplace_back(new_lines[i] != nullptr ? new_lines[i] : "");
    longest = std::max(longest, lines.back().size());
    FontCacheString(0, lines.back().c_str(), false);
  }
  FontUpdateTexture(0);
  // The longest line counts in bytes, 8 units each plus 16: 20 bytes give a width of 176. Width
  // and height start at their presets, so a caller must zero them to get a computed size.
  if (width == 0.0f) width = static_cast<float>(longest * 8 + 16);
  if (height == 0.0f) height = lines.size() == 1 ? 48.0f : 32.0f * static_cast<float>(lines.size());
  LayOutBoard();
}

void NaviWindowTask::SetPos(float new_x, float new_y, float new_depth, bool use_preset) {
  x = use_preset ? kNaviPresetX : new_x;
  y = use_preset ? kNaviPresetY : new_y;
  depth = new_depth;
  LayOutBoard();
}

void NaviWindowTask::SetPresetSize() {
  // No new board layout is needed, since LayOutBoard uses neither width nor height.
  width = kNaviPresetWidth;
  height = kNaviPresetSizeHeight;
}

void NaviWindowTask::Open() {
  open = text_shown = board_shown = 1;
  if (board != nullptr) board->SetVisible(true, false);
}

void NaviWindowTask::Close() {
  open = text_shown = board_shown = 0;
  if (board != nullptr) board->SetVisible(false, false);
}

void NaviWindowTask::SetBoardShown(bool on) {
  board_shown = on ? 1 : 0;
  if (board != nullptr) board->SetVisible(on, false);
}

void NaviWindowTask::StandBoardAt(std::int32_t board_x, std::int32_t board_y) {
  board_stand = std::array<std::int32_t, 2>{board_x, board_y};
  LayOutBoard();
}

void NaviWindowTask::LayOutBoard() {
  if (board == nullptr) return;
  const bool beside_text = box_style == 1;
  auto board_x = beside_text ? kNaviBoardX : static_cast<std::int32_t>(x);
  // With the preset y of 350 the board's top comes to 184.
  auto board_y = static_cast<std::int32_t>(beside_text ? y - kBoardTextRise : y);
  // A place given through StandBoardAt overrides both coordinates, whatever the box style, and
  // lasts through later SetPos and SetText calls.
  if (board_stand) {
    board_x = (*board_stand)[0];
    board_y = (*board_stand)[1];
  }
  board->SetScreenRect(board_x, board_y, kBoardSize, kBoardSize, true);
  board->SetSourceSpan(kBoardSourceX, kBoardSourceWidth);
  board->SetPos(0.0f, 0.0f, 0.0f);
}

void NaviWindowTask::Ctrl() {
  if (open != 0 && text_shown != 0) {
    DrawMenuNaviBox(box_style, x, y, width, depth, 1.0f);
    // The text centre lies 24 to the left of the box's middle: x 188 and width 480 give 404, not
    // 428.
    const int centre_x = static_cast<int>(x + (width - 48.0f) / 2.0f);
    // Two lines whose second is empty are centred as one. With no lines at all this is false, so
    // lines[0] is not touched and the loop below draws nothing.
    const bool one_line = lines.size() == 1 || (lines.size() == 2 && lines[1].empty());
    if (one_line) {
      FontDrawStringCentered(0xffffffffu, centre_x, static_cast<int>(y + height / 2.0f - 10.0f), kNaviTextDepth,
                             kGlyphSize, kGlyphSize, lines[0].c_str());
    } else {
      // Lines are a third of the height apart. With y 350 and height 84 they start at 368, 396 and
      // 424.
      float line_y = y + height / 3.0f - 10.0f;
      for (const std::string& line : lines) {
        FontDrawStringCentered(0xffffffffu, centre_x, static_cast<int>(line_y), kNaviTextDepth, kGlyphSize,
                               kGlyphSize, line.c_str());
        line_y += height / 3.0f;
      }
    }
  }
  // Outside the open test, so the figure's motion keeps going while the window is closed.
  if (board != nullptr && board->IsMotionEnded()) {
    board->PlayMotion(kNavigatorFigures[navigator].first_motion, 0.0f);
  }
}

// Takes the caller's pointer by reference so that it is null afterwards, and a second call does
// nothing.
void DismissNaviWindow(NaviWindowTask*& window) {
  if (window == nullptr) return;
  window->Close();
  window->Kill();
  window = nullptr;
}

}  // namespace kwal
