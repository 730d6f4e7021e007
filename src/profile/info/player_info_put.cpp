// The personal information hub's drawing: the header, the main menu with
// the player board, the drums of the status and record pages, and the
// drums' rotation drawn through the preview target so that the panels
// entering and leaving are cut at the drum's edges.
#include <cmath>
#include <cstdint>

#include "profile/info/player_info_scene.h"
#include "profile/info/player_info_texts.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/preview_target.h"
#include "render2d/sheet_lerp.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0002f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kDimmed = 0xFF999999;
constexpr float kMainPanelX = 392.0f;
constexpr float kMainPanelY[3] = {130.0f, 195.0f, 260.0f};
// The middle entry stands larger whichever is highlighted.
constexpr float kMainPanelScale[3] = {0.8f, 1.0f, 0.8f};
constexpr float kDrumX = 320.0f;
constexpr float kSlotY[5] = {134.0f, 174.0f, 230.0f, 286.0f, 326.0f};
constexpr float kSlotScale[5] = {0.66f, 0.8f, 1.0f, 0.8f, 0.66f};
constexpr float kDrumTop = 100.0f;
constexpr float kDrumBottom = 350.0f;
constexpr float kOffDrumScale = 0.5f;
// The rotation is drawn into the preview target shifted by the place of
// its image on the screen, so that the picture lands where the drum stands.
constexpr float kPreviewX = 100.0f;
constexpr float kPreviewY = 100.0f;
constexpr float kPreviewWidth = 400.0f;
constexpr float kPreviewHeight = 250.0f;
// Behind the header: a panel that enters at the drum's top edge passes
// under the subtitle, which reaches below that edge.
constexpr float kPreviewDepth = 0.00021f;
constexpr int kArrowUp = 1;
constexpr int kArrowDown = 3;
constexpr std::uint32_t kArrowAnchor = 5;

int StatusPanel(int index, int offset) { return 3 + (index + offset) % kInfoStatusPages; }
int RecordPanel(int index, int offset) { return 7 + (index + offset) % kInfoRecordPages; }

float Pulse(std::int32_t counter) {
  const auto angle = static_cast<std::uint16_t>(counter * 1024);
  return (std::sin(static_cast<float>(angle) * 6.2831853f / 65536.0f) + 1.0f) / 2.0f;
}

}  // namespace

void playerInfoCtrlTask::DrawStep() {
  switch (step) {
    case kInfoMainMenu:
      DrawMainMenu();
      break;
    case kInfoStatusMenu:
      DrawDrumMenu(true);
      break;
    case kInfoRecordMenu:
      DrawDrumMenu(false);
      break;
    case kInfoStatusBack:
    case kInfoStatusOn:
      DrawHeader(true);
      DrawRotation(true);
      break;
    case kInfoRecordBack:
    case kInfoRecordOn:
      DrawHeader(true);
      DrawRotation(false);
      break;
    case kInfoCloneStart:
    case kInfoCloneRunning:
      DrawHeader(true);
      break;
    default:
      break;
  }
}

void playerInfoCtrlTask::DrawHeader(bool subtitle) {
  DrawMenuTitleBaseB(168.0f, 24.0f, 304.0f, kDepth, 1.0f);
  FontDrawStringCentered(kWhite, 320, 38, kDepth, 24, 24, kInfoTitle);
  if (subtitle) DrawPersonalSubtitle(mainIndex, 192.0f, 77.0f, kDepth);
  DrawKeyInfoBar(0, 1.0f, 0.0f, 449.0f);
}

void playerInfoCtrlTask::DrawMainMenu() {
  DrawHeader(false);
  for (int entry = 0; entry < 3; ++entry) {
    const bool lit = entry == mainIndex;
    DrawPersonalMainPanel(entry, kMainPanelX, kMainPanelY[entry], kDepth, kMainPanelScale[entry],
                          lit ? kWhite : kDimmed);
  }
  DrawMenuPlayerBoard(25.0f, 35.0f, 272.0f, kDepth);
}

void playerInfoCtrlTask::DrawDrumMenu(bool status) {
  DrawHeader(true);
  DrawMenuMesBox(64.0f, 358.0f, 512.0f, 80.0f, kDepth, 1.0f, false);
  const char* line = status ? kInfoStatusLines[statusIndex] : kInfoRecordLine;
  FontDrawStringCentered(kWhite, 320, 388, kDepth, 16, 16, line);
  for (int slot = 0; slot < 5; ++slot) {
    const int panel = status ? StatusPanel(statusIndex, slot + 2) : RecordPanel(recordIndex, slot + 3);
    DrawPersonalMainPanel(panel, kDrumX, kSlotY[slot], kDepth, kSlotScale[slot], kWhite);
  }
  std::int32_t& counter = status ? statusPulse_ : recordPulse_;
  ++counter;
  const float pulse = Pulse(counter);
  DrawMenuCursorArrow(kArrowUp, 306.0f, 186.0f, pulse, kDepth, kArrowAnchor);
  DrawMenuCursorArrow(kArrowDown, 306.0f, 242.0f, pulse, kDepth, kArrowAnchor);
}

// Six panels move one slot each: down for the previous page (the top one
// entering from the drum's upper edge), up for the next.
void playerInfoCtrlTask::DrawRotation(bool status) {
  if (!HasPreviewTarget() || BeginPreviewRender() == 0) return;
  const bool back = step == kInfoStatusBack || step == kInfoRecordBack;
  const float t = static_cast<float>(frameCount) / static_cast<float>(kInfoRotationFrames);
  for (int i = 0; i < 6; ++i) {
    // Slot -1 is off the drum's top, slot 5 off its bottom.
    const int from = back ? i - 1 : i;
    const int to = back ? i : i - 1;
    SpriteKey keys[2];
    for (int k = 0; k < 2; ++k) {
      const int slot = k == 0 ? from : to;
      keys[k].x = kDrumX - kPreviewX;
      keys[k].y = (slot < 0 ? kDrumTop : slot > 4 ? kDrumBottom : kSlotY[slot]) - kPreviewY;
      keys[k].z = kDepth;
      keys[k].extra[0] = slot < 0 || slot > 4 ? kOffDrumScale : kSlotScale[slot];
      keys[k].argb = kWhite;
    }
    SpriteKey now;
    LerpSpriteKeys(keys, t, &now);
    const int offset = back ? i + 1 : i + 2;
    const int panel = status ? StatusPanel(statusIndex, offset) : RecordPanel(recordIndex, offset + 1);
    DrawPersonalMainPanel(panel, now.x, now.y, kDepth, now.extra[0], kWhite);
  }
  EndPreviewRender();
  DrawPreviewImage(kPreviewX, kPreviewY, kPreviewWidth, kPreviewHeight, kPreviewDepth, 0);
}

}  // namespace kwal
