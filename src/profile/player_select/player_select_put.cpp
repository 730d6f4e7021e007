// The profile selection's drawing: the backdrop, the list of the four slots
// with the current one in the second row, the slide between two positions
// (drawn through the preview target so that the rows fade as one picture),
// and the screen fade.
#include <cstdint>

#include "frontend/network_jobs.h"
#include "gamestate/pulse_values.h"
#include "profile/player_select/player_select_list.h"
#include "profile/player_select/player_select_scene.h"
#include "profile/player_select/player_select_texts.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/player_select_sheet.h"
#include "render2d/preview_target.h"
#include "render2d/sheet_lerp.h"
#include "render2d/sprite_put.h"
#include "render2d/system_sheet.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

constexpr int kBackgroundSprite = 360;
constexpr float kBackDepth = 100.0f;
// The title plate and the list's frame lie in front of the stage background
// that the scene draws in 3D (whose near walls come closer than depth 100),
// behind the rows.
constexpr float kFrameDepth = 60.0f;
constexpr float kListDepth = 50.0f;
constexpr float kFadeDepth = 0.00002f;
constexpr float kFadeStep = 0.05f;
constexpr float kRowX = 224.0f;
constexpr float kRowY[4] = {67.0f, 166.0f, 259.0f, 355.0f};
// The slide's keys: the five places a row passes, from above the list to
// below it; a row is see-through at the ends and at the current row's place.
constexpr float kSlideY[6] = {-29.0f, 67.0f, 166.0f, 259.0f, 355.0f, 451.0f};
constexpr std::uint32_t kCurrentName = 0xFFD0FCB0;
constexpr std::uint32_t kCurrentPoint = 0xFFB0EBDA;
constexpr std::uint32_t kOtherName = 0xFF8FBE84;
constexpr std::uint32_t kOtherPoint = 0xFF86C7B4;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr float kDataFrameWidth = 368.0f;

std::uint32_t WithAlpha(std::uint32_t argb, float alpha) {
  const auto a = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * alpha);
  return (a << 24) | (argb & 0x00FFFFFF);
}

bool SeeThroughAt(float y) { return y == kSlideY[0] || y == kSlideY[2] || y == kSlideY[5]; }

}  // namespace

// One row of the list. The current row (`centre`) shows without a frame and
// in larger type.
void PlayerSelectCtrlTask::DrawRow(int entry_index, float x, float y, float alpha, bool centre) {
  const PlayerSelectEntry& entry = PlayerSelectEntries()[static_cast<std::size_t>(entry_index)];
  const std::string& points = point_texts[static_cast<std::size_t>(entry_index)];
  const auto ix = static_cast<int>(x);
  const auto iy = static_cast<int>(y);
  if (centre) {
    if (entry.in_use == 0) {
      FontDrawStringSized(WithAlpha(kCurrentName, alpha), ix + 86, iy + 27, kListDepth, 24, 24, kNewDataText);
      return;
    }
    FontDrawStringSized(WithAlpha(kCurrentName, alpha), ix + 26, iy + 18, kListDepth, 24, 24, entry.name);
    FontDrawStringSized(WithAlpha(kCurrentPoint, alpha), ix + 40, iy + 51, kListDepth, 16, 16,
                        points.c_str());
    DrawPlayerSelectScore(entry.typing_score, x + 280.0f, y + 53.0f, kListDepth, WithAlpha(kWhite, alpha));
    return;
  }
  if (entry.in_use == 0) {
    DrawPlayerSelectNoDataFrame(x, y, kListDepth, WithAlpha(kWhite, alpha));
    return;
  }
  DrawPlayerSelectDataFrame(WithAlpha(kWhite, alpha), x, y, kListDepth, kDataFrameWidth);
  FontDrawStringSized(WithAlpha(kOtherName, alpha), ix + 26, iy + 25, kListDepth, 20, 20, entry.name);
  FontDrawStringSized(WithAlpha(kOtherPoint, alpha), ix + 40, iy + 53, kListDepth, 16, 16, points.c_str());
  DrawPlayerSelectScore(entry.typing_score, x + 280.0f, y + 56.0f, kListDepth, WithAlpha(kWhite, alpha));
}

void PlayerSelectCtrlTask::DrawList() {
  for (int row = 0; row < 4; ++row) {
    const int entry = (current_row + row - 1 + 4) % 4;
    DrawRow(entry, kRowX, kRowY[row], 1.0f, row == 1);
  }
  for (int slot = 0; slot < 4; ++slot) {
    NpcMenuDispTask2* board = boards[static_cast<std::size_t>(slot)];
    if (board != nullptr) board->SetVisible(slot == current_row, false);
  }
}

void PlayerSelectCtrlTask::DrawSlide() {
  for (NpcMenuDispTask2* board : boards) {
    if (board != nullptr) board->SetVisible(false, false);
  }
  const float t = 1.0f - static_cast<float>(slide_frames) / static_cast<float>(kPlayerSelectSlideFrames);
  const bool rendered = BeginPreviewRender() != 0;
  for (int k = 0; k < 5; ++k) {
    const int entry = (previous_row + k + (slide_up != 0 ? 2 : 3)) % 4;
    const float from = slide_up != 0 ? kSlideY[k] : kSlideY[k + 1];
    const float to = slide_up != 0 ? kSlideY[k + 1] : kSlideY[k];
    SpriteKey keys[2];
    keys[0].x = keys[1].x = kRowX;
    keys[0].y = from;
    keys[1].y = to;
    keys[0].z = keys[1].z = kListDepth;
    keys[0].argb = SeeThroughAt(from) ? 0x00FFFFFF : 0xFFFFFFFF;
    keys[1].argb = SeeThroughAt(to) ? 0x00FFFFFF : 0xFFFFFFFF;
    SpriteKey now;
    LerpSpriteKeys(keys, t, &now);
    const float alpha = static_cast<float>(now.argb >> 24) / 255.0f;
    // The row nearest the current row's place is drawn as the current row.
    const bool centre = now.y > (kSlideY[1] + kSlideY[2]) / 2.0f && now.y <= (kSlideY[2] + kSlideY[3]) / 2.0f;
    DrawRow(entry, now.x, now.y, alpha, centre);
  }
  if (rendered) {
    EndPreviewRender();
    // The rows went into the target where they stand on the screen: the
    // list's part of it is shown in place.
    DrawPreviewImageInPlace(215.0f, 65.0f, 400.0f, 350.0f, kListDepth, 0);
  }
}

void PlayerSelectCtrlTask::DrawFade() { DrawSystemShadeRect(0, 0, kFadeDepth, 640, 480, fade_level); }

void PlayerSelectCtrlTask::Put() {
  PutSprite(0, 0, kBackgroundSprite, 0.0f, 0.0f, kBackDepth, 1.0f, 1.0f, 1.0f);
  DrawPlayerSelectTitle(216.0f, 31.0f, kFrameDepth);
  DrawPlayerSelectPanel(45.0f, 70.0f, kFrameDepth);
  DrawKeyInfoBar(13, 1.0f, 0.0f, 449.0f);
  if (NetJobsOffline()) DrawSystemOfflineIcon(241.0f, 430.0f, kFadeDepth, GetBlinkLevel());
  if (slide_frames > 0) {
    DrawSlide();
  } else {
    DrawList();
  }
  if (brightening != 0) {
    fade_level = fade_level > kFadeStep ? fade_level - kFadeStep : 0.0f;
    DrawFade();
  } else {
    DrawFade();
    fade_level = fade_level < 1.0f - kFadeStep ? fade_level + kFadeStep : 1.0f;
  }
  if (slide_frames > 0) --slide_frames;
}

}  // namespace kwal
